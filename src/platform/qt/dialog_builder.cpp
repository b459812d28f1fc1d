#include "platform/qt/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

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

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent, std::function<void()> help)
    : QDialog(parent)
    , m_template(dialog)
{
    setWindowTitle(toQString(dialog.caption));
    // Dialog units: a quarter of the average character width across, an eighth
    // of the character height down.
    const QFontMetrics metrics(font());
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    auto place = [&](QWidget* widget, const ControlTemplate& control) {
        widget->setGeometry(static_cast<int>(control.x * unitX), static_cast<int>(control.y * unitY),
                            static_cast<int>(control.width * unitX), static_cast<int>(control.height * unitY));
    };
    std::map<int, QButtonGroup*> radioGroups;
    for (const auto& control : dialog.controls) {
        QWidget* widget = nullptr;
        const QString text = toQString(control.text);
        switch (control.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, this);
            label->setWordWrap(true);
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
            widget = list;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, this);
            widget->lower();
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
        place(widget, control);
        widget->setEnabled(!control.disabled);
        if (control.id >= 0)
            m_controls[control.id] = widget;
    }
    setFixedSize(static_cast<int>(dialog.width * unitX), static_cast<int>(dialog.height * unitY));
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

Answer QtDialogs::askYesNo(const std::string& caption, const std::string& text)
{
    const auto button = QMessageBox::question(m_parent, toQString(caption), toQString(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtDialogs::confirmRemoval(const std::string& caption, const std::string& text)
{
    const auto button = QMessageBox::question(m_parent, toQString(caption), toQString(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::showMessage(const std::string& caption, const std::string& text)
{
    QMessageBox::information(m_parent, toQString(caption), toQString(text));
}

DialogResult QtDialogs::inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                                 int maxLength)
{
    const DialogTemplate* dialog = FindDialogTemplate(kInputBoxDialog);
    if (!dialog)
        return DialogResult::Cancel;
    TemplateDialog window(*dialog, m_parent, {});
    window.setWindowTitle(toQString(caption));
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
