// The help window on the offscreen platform: every keyword the program asks
// for opens a section of its own with real text, at its heading; unknown
// keywords, Search and Help on help open their pages; the window is reused,
// usable from a modal dialog, and closed by quit().
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/qt_help.h"
#include "shell/command_registry.h"
#include "view/help_commands.h"

using namespace tallowmere;

namespace {

// Every keyword the program can ask for: the screens' topics, the topic of a
// click between the rows of the gain/loss summary, and every command's topic
// (F1 on a menu item).
std::vector<std::string> ProgramKeywords()
{
    std::vector<std::string> keywords;
    for (int state = 1; state <= 20; ++state)
        keywords.push_back(HelpTopicForScreen(static_cast<ScreenState>(state)));
    keywords.push_back("display");
    SubsystemStates states;
    const CommandTable table = BuildCommandTable(states);
    for (int number : table.numbers()) {
        const std::string topic = table.helpTopic(number);
        if (!topic.empty() && std::find(keywords.begin(), keywords.end(), topic) == keywords.end())
            keywords.push_back(topic);
    }
    return keywords;
}

// Walks every block and every fragment in document order and returns the first block whose
// character format names the anchor; a default-constructed QTextBlock is invalid, so callers test
// the result with isValid() to learn that no such anchor exists.
QTextBlock BlockOfAnchor(const QTextDocument& document, const QString& anchor)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return block;
        }
    }
    return {};
}

// The text from a section's heading to the next heading of the same size.
QString SectionText(const QTextBlock& heading)
{
    QString text;
    const int level = heading.blockFormat().headingLevel();
    for (QTextBlock block = heading.next(); block.isValid(); block = block.next()) {
        const int blockLevel = block.blockFormat().headingLevel();
        if (blockLevel != 0 && blockLevel <= level)
            break;
        text += block.text() + "\n";
    }
    return text;
}

// The heading counts as in view only when its whole layout rectangle fits the viewport; the scroll
// bar value is the document y at the viewport's top, so with value 300 and a 400-pixel viewport
// the box must lie between 300 and 700.
bool HeadingIsInView(QTextBrowser& browser, const QTextBlock& heading)
{
    const QRectF box = browser.document()->documentLayout()->blockBoundingRect(heading);
    const int top = browser.verticalScrollBar()->value();
    return box.top() >= top && box.bottom() <= top + browser.viewport()->height();
}

// Compares the full action text, so any mnemonic ampersand must be part of the given text; the
// first match in findChildren order wins, and null means there is none.
QAction* ToolBarAction(QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    // Checks that the window shows the section of `anchor` at its heading and
    // names it in the title; returns the heading's text.
    static QString CheckShowsSection(QtHelp& help, const QString& anchor)
    {
        // An empty string is the result of every failed check, in this order: the window exists
        // and is shown, the anchor's heading exists and lies fully in view, and the title is the
        // fixed prefix plus the heading's text.
        HelpWindow* window = help.window();
        if (!window || !window->isVisible())
            return {};
        QTextBrowser& browser = window->browser();
        const QTextBlock heading = BlockOfAnchor(*browser.document(), anchor);
        if (!heading.isValid() || !HeadingIsInView(browser, heading))
            return {};
        if (window->windowTitle() != "Tallowmere Help - " + heading.text())
            return {};
        return heading.text();
    }

private slots:
    void everyKeywordOpensASectionOfItsOwnAtItsHeading()
    {
        QtHelp help;
        QSet<QString> anchors;
        QSet<QString> keywords;
        // Screen topics and "display" are pushed without a duplicate check, so a keyword may come
        // twice; the QSets below absorb repeats.
        for (const std::string& keyword : ProgramKeywords()) {
            const QString name = QString::fromStdString(keyword);
            QVERIFY2(!keyword.empty(), "a screen state asks for an empty keyword");
            keywords.insert(name);
            // An empty anchor means the help has no section for this keyword.
            const QString anchor = HelpAnchor(keyword);
            QVERIFY2(!anchor.isEmpty(), qPrintable("no section for \"" + name + "\""));
            anchors.insert(anchor);

            help.showTopic(keyword);
            const QString heading = CheckShowsSection(help, anchor);
            QVERIFY2(!heading.isEmpty(), qPrintable("\"" + name + "\" does not show its section"));
            const QTextBlock block = BlockOfAnchor(*help.window()->browser().document(), anchor);
            // The size includes the newline added for each block, so the 800 counts characters
            // plus lines.
            QVERIFY2(SectionText(block).size() > 800, qPrintable("the section of \"" + name + "\" is too short"));
        }
        // Equal set sizes prove that no two distinct keywords share an anchor: five keywords
        // mapped onto four anchors would fail here.
        QCOMPARE(anchors.size(), keywords.size());
        // No keyword may fall back to the contents page or the help-on-help page, which are where
        // unknown keywords and Help on help go.
        QVERIFY(!anchors.contains(kHelpContentsAnchor));
        QVERIFY(!anchors.contains(kHelpOnHelpAnchor));
    }

    void askingAgainAfterScrollingAwayReturnsToTheHeading()
    {
        QtHelp help;
        help.showTopic("gains");
        QTextBrowser& browser = help.window()->browser();
        // Scrolling to the top moves away from the heading, so the second request must scroll back
        // even though the same topic is already shown; the check that the value is above zero
        // assumes the gains heading is not at the document's top.
        browser.verticalScrollBar()->setValue(0);
        help.showTopic("gains");
        QVERIFY(!CheckShowsSection(help, "gains").isEmpty());
        QVERIFY(browser.verticalScrollBar()->value() > 0);
    }

    void unknownKeywordsSearchAndHelpOnHelpOpenTheirPages()
    {
        QtHelp help;
        // An unknown keyword falls back to the contents page, whose heading text is exactly
        // "Contents".
        help.showTopic("no such topic");
        QCOMPARE(CheckShowsSection(help, kHelpContentsAnchor), QString("Contents"));

        help.showHelpOnHelp();
        QCOMPARE(CheckShowsSection(help, kHelpOnHelpAnchor), QString("Using Help"));

        help.showContents();
        QCOMPARE(CheckShowsSection(help, kHelpContentsAnchor), QString("Contents"));
    }

    void contentsLinkToEveryTopic()
    {
        QtHelp help;
        help.showContents();
        const QTextDocument& document = *help.window()->browser().document();
        QSet<QString> links;
        const QTextBlock contents = BlockOfAnchor(document, kHelpContentsAnchor);
        const QTextBlock end = BlockOfAnchor(document, kHelpOnHelpAnchor);
        QVERIFY(contents.isValid() && end.isValid());
        // The contents run from the contents heading up to, but not including, the help-on-help
        // heading; only in-document links starting with '#' are kept, with the '#' stripped so
        // they compare with anchor names.
        for (QTextBlock block = contents; block.isValid() && block != end; block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QString href = fragment.fragment().charFormat().anchorHref();
                if (href.startsWith('#'))
                    links.insert(href.mid(1));
            }
        }
        QVERIFY(links.contains(kHelpOnHelpAnchor));
        for (const std::string& keyword : ProgramKeywords())
            QVERIFY2(links.contains(HelpAnchor(keyword)), keyword.c_str());
        // Each collected link must resolve to an anchor, so a contents entry pointing at a renamed
        // section fails here.
        for (const QString& link : links)
            QVERIFY2(BlockOfAnchor(document, link).isValid(), qPrintable("broken link #" + link));
    }

    void toolBarGoesBackForwardAndToTheContents()
    {
        QtHelp help;
        // Two topics make a history of two pages, so Back is enabled; after going back, Forward is
        // too.
        help.showTopic("gains");
        help.showTopic("yield");
        HelpWindow& window = *help.window();
        QAction* back = ToolBarAction(window, "Back");
        QAction* forward = ToolBarAction(window, "Forward");
        QAction* contents = ToolBarAction(window, "Contents");
        QVERIFY(back && forward && contents);

        QVERIFY(back->isEnabled());
        back->trigger();
        QVERIFY(!CheckShowsSection(help, "gains").isEmpty());
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QVERIFY(!CheckShowsSection(help, "yield").isEmpty());
        contents->trigger();
        QVERIFY(!CheckShowsSection(help, kHelpContentsAnchor).isEmpty());
    }

    void findBoxSelectsEachOccurrenceInTurnAndWraps()
    {
        QtHelp help;
        help.showContents();
        QTextBrowser& browser = help.window()->browser();
        auto* find = help.window()->findChild<QLineEdit*>();
        QVERIFY(find);
        const QString word = "Coffermill";
        // Finding ignores case, as a reader expects.
        const int count = browser.toPlainText().count(word, Qt::CaseInsensitive);
        // At least two occurrences are needed for the rising-position check to mean anything.
        QVERIFY(count >= 2);

        find->setText(word);
        QList<int> positions;
        // Return is pressed count + 1 times: the first count presses must select each occurrence
        // in rising order, and the extra press must wrap to the first, so with occurrences at 10,
        // 50 and 90 the positions are 10, 50, 90, 10.
        for (int i = 0; i <= count; ++i) {
            QTest::keyClick(find, Qt::Key_Return);
            QCOMPARE(browser.textCursor().selectedText().toLower(), word.toLower());
            positions << browser.textCursor().selectionStart();
        }
        for (int i = 1; i < count; ++i)
            QVERIFY(positions[i] > positions[i - 1]);
        QCOMPARE(positions[count], positions[0]);
    }

    void windowIsReusedAndQuitClosesIt()
    {
        QtHelp help;
        // quit() before any window exists must leave window() null rather than create one.
        help.quit();
        QVERIFY(help.window() == nullptr);

        help.showTopic("modem");
        HelpWindow* first = help.window();
        help.showContents();
        QCOMPARE(help.window(), first);
        QCOMPARE(first->windowModality(), Qt::NonModal);

        // After quit() the window is no longer visible but is kept, so the next request shows the
        // same object again.
        help.quit();
        QVERIFY(!first->isVisible());
        help.showTopic("budgets");
        QCOMPARE(help.window(), first);
        QVERIFY(!CheckShowsSection(help, "budgets").isEmpty());
    }

    void helpFromAModalDialogCanBeUsedAndIsModelessAgainAfterwards()
    {
        QtHelp help;
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        // While a modal dialog is active, the help window becomes the active modal widget so that
        // it still takes input.
        help.showTopic("configuration");
        QCOMPARE(QApplication::activeModalWidget(), help.window());
        help.quit();
        dialog.close();

        // With the dialog closed, showing help again must set the window back to NonModal.
        help.showContents();
        QCOMPARE(help.window()->windowModality(), Qt::NonModal);
        QVERIFY(help.window()->isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
