/*
 * Maps the program's help keywords to anchors in an HTML help text compiled in as a resource, and
 * shows that text in one reusable window. QtHelp::showTopic turns a keyword into an anchor through
 * a fixed table, falling back to the contents section when the keyword has none. open() creates
 * the window on first use, matches its modality to any running modal dialog, and asks it to show
 * the anchor. HelpWindow loads the resource with the anchor as the URL fragment, and retitles
 * itself from the heading of the block that holds that anchor.
 */
#include "platform/qt/qt_help.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <string_view>

namespace tallowmere {

namespace {

constexpr const char* kHelpSource = "qrc:/help/tallowmere_help.html";
constexpr const char* kTitle = "Tallowmere Help";

// A keyword as the screens spell it, compared exactly (case, spaces and dots count), with the
// fragment that names its section.
struct TopicAnchor {
    std::string_view keyword;
    const char* anchor;
};

// Every keyword the program asks for, spelt as the screens ask for it, with the
// anchor of its section in the help text.
constexpr std::array<TopicAnchor, 30> kTopicAnchors{{
    {"calculations", "calculations"},
    {"transactions", "transactions"},
    {"starting the program", "starting-the-program"},
    {"gains", "gains"},
    {"yield", "yield"},
    {"customized dialing", "customized-dialing"},
    {"mutual funds", "mutual-funds"},
    {"configuration", "configuration"},
    {"utilities", "utilities"},
    {"Brokerage_accounts", "brokerage-accounts"},
    {"Other investments", "other-investments"},
    {"demo. data", "demo-data"},
    {"analysis of investments", "analysis-of-investments"},
    {"budgets", "budgets"},
    {"financial calculations", "financial-calculations"},
    {"modem", "modem"},
    {"display", "display"},
    // The topics of commands (F1 on a menu item).
    {"quotes-listing", "quotes-listing"},
    {"log-clean-up", "log-clean-up"},
    {"account-maintenance", "account-maintenance"},
    {"transactions-listing", "transactions-listing"},
    {"annual-income", "annual-income"},
    {"plots-charts", "plots-charts"},
    {"plots-transactions", "plots-transactions"},
    {"system-analysis", "system-analysis"},
    {"bank-balances", "bank-balances"},
    {"view-data-files", "view-data-files"},
    {"delete-data-files", "delete-data-files"},
    {"archive-data-files", "archive-data-files"},
    {"statements", "statements"},
}};

// The text of the block that holds a named anchor: the heading of its section.
QString HeadingOf(const QTextDocument& document, const QString& anchor)
{
    // A source with no fragment names no section, so the window keeps its plain title.
    if (anchor.isEmpty())
        return {};
    // Every fragment of every block is checked, because an anchor name sits on the character
    // format of the text it marks; the first block holding the name wins.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return block.text();
        }
    }
    return {};
}

}  // namespace

QString HelpAnchor(const std::string& keyword)
{
    // An exact match over the table, so "Demo. data" or "gains " finds nothing and yields an empty
    // anchor.
    for (const auto& topic : kTopicAnchors) {
        if (topic.keyword == keyword)
            return QString::fromLatin1(topic.anchor);
    }
    return {};
}

HelpWindow::HelpWindow()
    : m_browser(new QTextBrowser(this))
    , m_find(new QLineEdit(this))
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents = bar->addAction(tr("Contents"));
    QAction* back = bar->addAction(tr("Back"));
    QAction* forward = bar->addAction(tr("Forward"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled; the browser's backwardAvailable and forwardAvailable signals turn them
    // on as history builds up.
    back->setEnabled(false);
    forward->setEnabled(false);
    bar->addSeparator();
    bar->addWidget(new QLabel(tr("Find: "), this));
    m_find->setPlaceholderText(tr("word, then Enter"));
    m_find->setClearButtonEnabled(true);
    m_find->setMaximumWidth(220);
    bar->addWidget(m_find);

    // These actions have no button; added to the window itself, the Find shortcut and Escape work
    // wherever the focus sits inside it.
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    addAction(focusFind);
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcut(Qt::Key_Escape);
    addAction(closeWindow);

    connect(contents, &QAction::triggered, this, [this] { showAnchor(kHelpContentsAnchor); });
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Link clicks and Back or Forward change the source too, so the title follows every move, not
    // only showAnchor.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    connect(m_find, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(focusFind, &QAction::triggered, this, [this] {
        m_find->setFocus();
        m_find->selectAll();
    });
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);

    setWindowTitle(kTitle);
    setWindowIcon(QIcon(":/icons/my_icon.png"));
    resize(680, 620);
}

void HelpWindow::showAnchor(const QString& anchor)
{
    QUrl url(kHelpSource);
    url.setFragment(anchor);
    m_browser->setSource(url);
    // The title is also set directly, so it follows the anchor even when setSource does not signal
    // a change.
    updateTitle();
}

void HelpWindow::findNext()
{
    const QString text = m_find->text();
    if (text.isEmpty())
        return;
    // find() searches forward from the cursor and selects the match; on success the browser
    // scrolls to it.
    if (m_browser->find(text))
        return;
    // Past the last occurrence: start again from the top.
    QTextCursor cursor = m_browser->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    // A word that appears nowhere leaves the cursor at the top with nothing selected.
    m_browser->find(text);
}

void HelpWindow::updateTitle()
{
    const QString heading = HeadingOf(*m_browser->document(), m_browser->source().fragment());
    // A section whose heading block reads Gains gives the title "Tallowmere Help - Gains".
    setWindowTitle(heading.isEmpty() ? QString(kTitle) : QString(kTitle) + " - " + heading);
}

QtHelp::QtHelp() = default;

QtHelp::~QtHelp() = default;

void QtHelp::showTopic(const std::string& keyword)
{
    const QString anchor = HelpAnchor(keyword);
    // An unknown keyword still opens the help, at its contents.
    open(anchor.isEmpty() ? QString(kHelpContentsAnchor) : anchor);
}

void QtHelp::showContents()
{
    open(kHelpContentsAnchor);
}

void QtHelp::showHelpOnHelp()
{
    open(kHelpOnHelpAnchor);
}

void QtHelp::quit()
{
    // Closing only hides the window; m_window keeps it, so the next request reuses it.
    if (m_window)
        m_window->close();
}

void QtHelp::open(const QString& anchor)
{
    if (!m_window)
        m_window = std::make_unique<HelpWindow>();
    // A window that is not modal cannot be used while a modal dialog runs.
    QWidget* modal = QApplication::activeModalWidget();
    // When the help window is itself the active modal widget, it counts as no dialog and goes back
    // to non-modal.
    const Qt::WindowModality modality =
        modal != nullptr && modal != m_window.get() ? Qt::ApplicationModal : Qt::NonModal;
    if (m_window->windowModality() != modality) {
        // Qt applies a new modality only to a hidden window, so it is hidden before the change and
        // shown again below.
        m_window->hide();
        m_window->setWindowModality(modality);
    }
    m_window->show();
    // The anchor is set after show(), and the window is then raised and activated, so a reused
    // window lying behind others comes forward.
    m_window->showAnchor(anchor);
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace tallowmere
