#include "platform/qt/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/painting.h"
#include "resources/dialog_numbers.h"

namespace tallowmere {

namespace {

// The transfer record carries the program's UTF-8 texts both ways.
QString toQString(const std::string& text)
{
    return FromProgramText(text);
}

std::string toStd(const QString& text)
{
    return ToProgramText(text);
}

}  // namespace

namespace {

// Room in a dialog for its caption: the title bar's font is the window
// manager's, so room for a bolder one and for the buttons beside the title.
int captionRoom(const QWidget& dialog, const QString& caption)
{
    return QFontMetrics(dialog.font()).horizontalAdvance(caption) * 13 / 10 + 120;
}

// Positions closer than this (in dialog units) are one row or one column.
constexpr int kSnap = 5;

// The starts of the rows (or columns) of a grid: the distinct tops (or lefts)
// of the controls, those within kSnap of each other taken as one.
std::vector<int> gridStarts(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    std::vector<int> starts;
    for (int position : positions) {
        if (starts.empty() || position - starts.back() >= kSnap)
            starts.push_back(position);
    }
    return starts;
}

// The cells [first, last] of a grid that a control from `from` over `extent`
// covers: every start inside it.
std::pair<int, int> cellSpan(const std::vector<int>& starts, int from, int extent)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        if (starts[static_cast<size_t>(i)] > from - kSnap && starts[static_cast<size_t>(i)] < from + std::max(extent, 1) - 1) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        // A control smaller than the snap: the start nearest its own.
        first = last = 0;
        for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
            if (std::abs(starts[static_cast<size_t>(i)] - from) < std::abs(starts[static_cast<size_t>(first)] - from))
                first = last = i;
        }
    }
    return {first, last};
}

bool isButton(const ControlTemplate& control)
{
    return control.kind == ControlKind::PushButton || control.kind == ControlKind::DefaultButton;
}

bool inside(const ControlTemplate& box, const ControlTemplate& control)
{
    return &box != &control && control.x >= box.x && control.y >= box.y && control.x + control.width <= box.x + box.width + 2
        && control.y + control.height <= box.y + box.height + 2;
}

// A static text as it is shown. Long runs of blanks laid a text out in two
// parts on the lines of a two-line field ("MODEM", then "Communication port
// #"): the parts go on lines of their own, each kept whole.
QString shownStatic(const ControlTemplate& control, const QString& text)
{
    if (control.height < 18)
        return text;
    QString shown = text;
    static const QRegularExpression kGap(" {3,}");
    shown.replace(kGap, "\n");
    return shown;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent, std::function<void()> help)
    : QDialog(parent)
    , m_template(dialog)
{
    setWindowTitle(toQString(dialog.caption));
    // Dialog units: a quarter of the average character width across. The
    // template's places give the order of rows and columns; the sizes come
    // from the texts, so that no word is cut in any font.
    const QFontMetrics metrics(font());
    const double unitX = metrics.averageCharWidth() / 4.0;
    std::map<int, QButtonGroup*> radioGroups;
    std::map<const ControlTemplate*, QWidget*> widgets;
    for (const auto& control : dialog.controls) {
        QWidget* widget = nullptr;
        const QString text = toQString(control.text);
        switch (control.kind) {
        case ControlKind::Static: {
            const QString shown = shownStatic(control, text);
            auto* label = new QLabel(shown, this);
            // A two-line field of running text wraps at about its width; one
            // that was laid out in parts, or one line, is shown whole.
            if (control.height >= 18 && shown == text) {
                label->setWordWrap(true);
                label->setMinimumWidth(static_cast<int>(control.width * unitX));
            }
            widget = label;
            break;
        }
        case ControlKind::Edit:
        case ControlKind::PasswordEdit: {
            auto* edit = new QLineEdit(text, this);
            if (control.maxLength > 0)
                edit->setMaxLength(control.maxLength);
            if (control.kind == ControlKind::PasswordEdit)
                edit->setEchoMode(QLineEdit::Password);
            // As wide as the template made it: the width tells how much is typed.
            edit->setFixedWidth(static_cast<int>(control.width * unitX));
            widget = edit;
            break;
        }
        case ControlKind::MultiLineEdit:
            widget = new QPlainTextEdit(text, this);
            break;
        case ControlKind::CheckBox:
            widget = new QCheckBox(text, this);
            break;
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, this);
            auto& group = radioGroups[control.group];
            if (!group) {
                group = new QButtonGroup(this);
                group->setExclusive(true);
            }
            group->addButton(radio);
            widget = radio;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, this);
            button->setDefault(control.kind == ControlKind::DefaultButton);
            button->setAutoDefault(control.kind == ControlKind::DefaultButton);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id, help] {
                if (id == kHelpButton) {
                    if (help)
                        help();
                    return;
                }
                m_pressed = id;
                if (id == kCancelButton)
                    reject();
                else
                    accept();
            });
            widget = button;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(this);
            if (!control.text.empty())
                list->addItems(text.split('\n'));
            list->setFixedSize(static_cast<int>(control.width * unitX),
                               std::max(metrics.height() * 3, static_cast<int>(control.height * metrics.height() / 8.0)));
            widget = list;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, this);
            break;
        case ControlKind::FolderButton: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(false);
            const int target = control.target;
            connect(button, &QPushButton::clicked, this, [this, target] {
                auto* edit = qobject_cast<QLineEdit*>(this->control(target));
                if (!edit)
                    return;
                // The folder typed so far, else the user's home: never the
                // folder the program happened to be started in.
                const QString typed = edit->text().trimmed();
                const QString start = !typed.isEmpty() && QDir(typed).exists() ? typed : QDir::homePath();
                const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), start);
                if (!folder.isEmpty())
                    edit->setText(folder);
            });
            widget = button;
            break;
        }
        }
        widget->setEnabled(!control.disabled);
        widgets[&control] = widget;
        if (control.id >= 0)
            m_controls[control.id] = widget;
    }

    // Each group box holds the controls inside its frame in a grid of its own;
    // the rest go into the dialog's grid, and a row of push buttons alone goes
    // below it, centred.
    const auto layOut = [&](QGridLayout& grid, const std::vector<const ControlTemplate*>& controls) {
        std::vector<int> tops;
        std::vector<int> lefts;
        for (const ControlTemplate* control : controls) {
            tops.push_back(control->y);
            lefts.push_back(control->x);
        }
        const std::vector<int> rows = gridStarts(tops);
        const std::vector<int> columns = gridStarts(lefts);
        for (const ControlTemplate* control : controls) {
            const auto [row, lastRow] = cellSpan(rows, control->y, control->height);
            const auto [column, lastColumn] = cellSpan(columns, control->x, control->width);
            // Edits and lists keep their width at the left of their cells.
            const bool sized = control->kind == ControlKind::Edit || control->kind == ControlKind::PasswordEdit
                || control->kind == ControlKind::ListBox;
            grid.addWidget(widgets[control], row, column, lastRow - row + 1, lastColumn - column + 1,
                           sized ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
        }
    };
    std::vector<const ControlTemplate*> top;
    std::vector<const ControlTemplate*> buttons;
    std::vector<const ControlTemplate*> boxes;
    for (const auto& control : dialog.controls) {
        if (control.kind == ControlKind::GroupBox)
            boxes.push_back(&control);
    }
    // The buttons of the last row, when that row holds nothing else.
    int lastRowTop = -1;
    for (const auto& control : dialog.controls)
        lastRowTop = std::max(lastRowTop, control.y);
    const bool buttonRow = std::all_of(dialog.controls.begin(), dialog.controls.end(), [&](const ControlTemplate& c) {
        return c.y < lastRowTop - kSnap || isButton(c);
    });
    for (const auto& control : dialog.controls) {
        if (control.kind == ControlKind::GroupBox)
            continue;
        const bool boxed = std::any_of(boxes.begin(), boxes.end(), [&](const ControlTemplate* box) { return inside(*box, control); });
        if (boxed)
            continue;
        if (buttonRow && isButton(control) && control.y >= lastRowTop - kSnap)
            buttons.push_back(&control);
        else
            top.push_back(&control);
    }
    for (const ControlTemplate* box : boxes) {
        std::vector<const ControlTemplate*> held;
        for (const auto& control : dialog.controls) {
            if (control.kind != ControlKind::GroupBox && inside(*box, control))
                held.push_back(&control);
        }
        auto* boxGrid = new QGridLayout(widgets[box]);
        layOut(*boxGrid, held);
        top.push_back(box);
    }
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layOut(*grid, top);
    outer->addLayout(grid);
    outer->addStretch(1);
    if (!buttons.empty()) {
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x < b->x; });
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        for (const ControlTemplate* button : buttons)
            row->addWidget(widgets[button]);
        row->addStretch(1);
        outer->addLayout(row);
    }
    // The dialog takes the size its texts need, and follows them when the
    // program fills them; its caption is never cut either.
    m_captionRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    outer->addItem(m_captionRoom);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    setCaption(windowTitle());
}

void TemplateDialog::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    m_captionRoom->changeSize(captionRoom(*this, caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout()->invalidate();
}

QWidget* TemplateDialog::control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void TemplateDialog::load(const TransferRecord& transfer)
{
    for (const auto& [id, value] : transfer) {
        QWidget* widget = control(id);
        const QString text = toQString(value);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setPlainText(text);
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(value == "1");
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            radio->setChecked(value == "1");
        else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            // A value with line breaks fills the list; a single line selects it.
            if (value.find('\n') != std::string::npos) {
                list->clear();
                list->addItems(text.split('\n'));
            } else {
                const auto matches = list->findItems(text, Qt::MatchExactly);
                if (!matches.isEmpty())
                    list->setCurrentItem(matches.front());
            }
        }
    }
}

void TemplateDialog::store(TransferRecord& transfer) const
{
    for (const auto& [id, widget] : m_controls) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            transfer[id] = toStd(edit->text());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            transfer[id] = toStd(plain->toPlainText());
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            transfer[id] = check->isChecked() ? "1" : "0";
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            transfer[id] = radio->isChecked() ? "1" : "0";
        else if (auto* list = qobject_cast<QListWidget*>(widget))
            transfer[id] = list->currentItem() ? toStd(list->currentItem()->text()) : std::string();
    }
}

DialogResult QtDialogs::run(int number, TransferRecord& transfer, const std::function<void()>& help)
{
    const DialogTemplate* dialog = FindDialogTemplate(number);
    if (!dialog)
        return DialogResult::Cancel;
    TemplateDialog window(*dialog, m_parent, help);
    window.load(transfer);
    if (window.exec() != QDialog::Accepted)
        return DialogResult::Cancel;
    window.store(transfer);
    return DialogResult::Ok;
}

namespace {

// A message box wide enough for its caption as well as its text ("DELETE
// RECORDS" over "Continue?").
QMessageBox::StandardButton askBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton first)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(first);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionRoom(box, caption), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

Answer QtDialogs::askYesNo(const std::string& caption, const std::string& text)
{
    const auto button = askBox(m_parent, QMessageBox::Question, toQString(caption), toQString(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::confirmRemoval(const std::string& caption, const std::string& text)
{
    const auto button = askBox(m_parent, QMessageBox::Warning, toQString(caption), toQString(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::showMessage(const std::string& caption, const std::string& text)
{
    askBox(m_parent, QMessageBox::Information, toQString(caption), toQString(text), QMessageBox::Ok, QMessageBox::Ok);
}

DialogResult QtDialogs::inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                                 int maxLength)
{
    const DialogTemplate* dialog = FindDialogTemplate(kInputBoxDialog);
    if (!dialog)
        return DialogResult::Cancel;
    TemplateDialog window(*dialog, m_parent, {});
    window.setCaption(toQString(caption));
    if (auto* edit = qobject_cast<QLineEdit*>(window.control(kInputBoxEdit)))
        edit->setMaxLength(std::max(0, maxLength - 1));
    TransferRecord transfer{{kInputBoxPrompt, prompt}, {kInputBoxEdit, text}};
    window.load(transfer);
    // The value the box starts with is selected: typing replaces it, an arrow
    // key keeps it for correcting.
    if (auto* edit = qobject_cast<QLineEdit*>(window.control(kInputBoxEdit)))
        edit->selectAll();
    if (window.exec() != QDialog::Accepted)
        return DialogResult::Cancel;
    window.store(transfer);
    text = transfer[kInputBoxEdit];
    return DialogResult::Ok;
}

}  // namespace tallowmere
