// The habits of the main window: its title and status bar name the open
// portfolio and say when an operation left another one open; while an operation
// waits in the text window the menus are greyed but help and exit, a click
// brings the question forward and Exit abandons it; the arrow keys and Enter
// pick list rows; F1 opens the help of what is shown; the printer switch shows
// as a checked item.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QScreen>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program.h"
#include "platform/qt/window_geometry.h"
#include "resources/command_numbers.h"
#include "shell/application.h"

using namespace tallowmere;

namespace {

struct Run {
    QTemporaryDir folder;
    QtBackend backend;
    Application program{backend.ports(), {{}, {}, (folder.path() + "/home").toStdString()}};

    Run()
    {
        program.start();
        // A program configured before: the first opening shows no configuration.
        program.context().home().configuration().configurationState = 2;
        ConnectWindows(backend, program);
        backend.window.show();
    }

    ScreenWidget& client() { return backend.window.screenWidget(); }
    QAction* action(int command) { return backend.menu.actions().at(command); }
};

// Runs `handle` from inside the event loop that the program waits in, once
// `ready` holds.
void whenReady(std::function<bool()> ready, std::function<void()> handle)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, handle] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        handle();
    });
    timer->start();
}

void answerNextBox(QMessageBox::StandardButton button)
{
    whenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [button] { qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(button)->click(); });
}

}  // namespace

class WindowHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void theTitleAndStatusBarNameWhatIsOpen()
    {
        Run run;
        QCOMPARE(run.backend.window.windowTitle(), QString("Tallowmere Program"));
        QCOMPARE(run.backend.window.portfolioText(), QString("No portfolio opened yet"));
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kOpenPortfolio2Command));
        QCOMPARE(run.backend.window.windowTitle(), QString("Tallowmere \u2014 Portfolio 2"));
        QCOMPARE(run.backend.window.portfolioText(), QString("Portfolio 2"));
        QCOMPARE(run.backend.window.printerText(), QString("Printer off"));

        // The summary of all portfolios works in portfolio 1 and leaves it open.
        answerNextBox(QMessageBox::No);
        QVERIFY(run.program.command(kAllPortfoliosSummaryCommand));
        QCOMPARE(run.backend.window.windowTitle(), QString("Tallowmere \u2014 Portfolio 1"));
        QCOMPARE(run.backend.window.activityText(), QString("Portfolio 1 is open now (was Portfolio 2)"));
        QVERIFY(run.program.command(kIncludeDemonstrationCommand));
        QCOMPARE(run.backend.window.windowTitle(), QString("Tallowmere \u2014 Demonstration"));
    }

    void thePrinterSwitchShowsAsACheckedItem()
    {
        Run run;
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.action(kPrinterOffCommand)->isChecked());
        QVERIFY(!run.action(kPrinterOnCommand)->isChecked());
        qputenv("TALLOWMERE_PRN", (run.folder.path() + "/printed.txt").toLocal8Bit());
        answerNextBox(QMessageBox::Yes);
        run.action(kPrinterOnCommand)->trigger();
        qunsetenv("TALLOWMERE_PRN");
        QVERIFY(run.action(kPrinterOnCommand)->isChecked());
        QVERIFY(!run.action(kPrinterOffCommand)->isChecked());
        QCOMPARE(run.backend.window.printerText(), QString("Printer on"));
        // Turned off, and a question answered No leaves the switch, and the
        // check, as it was.
        run.action(kPrinterOffCommand)->trigger();
        QVERIFY(run.action(kPrinterOffCommand)->isChecked());
        answerNextBox(QMessageBox::No);
        run.action(kPrinterOnCommand)->trigger();
        QVERIFY(!run.action(kPrinterOnCommand)->isChecked());
        QVERIFY(run.action(kPrinterOffCommand)->isChecked());
    }

    void aWaitingQuestionHoldsTheMenusAndAClickBringsItForward()
    {
        Run run;
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kIncludeDemonstrationCommand));
        struct Seen {
            bool asked = false;
            bool fundsHeld = false;
            bool aboutHeld = false;
            bool helpOpen = false;
            bool exitOpen = false;
            QString activity;
            bool questionForward = false;
        } seen;
        // Change securities' symbols asks about each account in the text window.
        whenReady([&] { return run.backend.textWidget.waiting(); }, [&] {
            seen.asked = true;
            seen.fundsHeld = !run.action(kMutualFundsCommand)->isEnabled();
            seen.aboutHeld = !run.action(kAboutCommand)->isEnabled();
            seen.helpOpen = run.action(kHelpContentsCommand)->isEnabled();
            seen.exitOpen = run.action(kExitCommand)->isEnabled();
            seen.activity = run.backend.window.activityText();
            run.backend.window.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&run.backend.window));
            QTest::mouseClick(&run.client(), Qt::LeftButton, {}, QPoint(500, 300));
            seen.questionForward = QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == static_cast<QWidget*>(&run.backend.textWidget); });
            // Escape ends the walk through the accounts; Enter the page after it.
            QTest::keyClick(&run.backend.textWidget, Qt::Key_Escape);
            QTest::keyClick(&run.backend.textWidget, Qt::Key_Return);
        });
        run.action(kChangeSymbolsCommand)->trigger();
        QVERIFY(seen.asked);
        QVERIFY(seen.fundsHeld);
        QVERIFY(seen.aboutHeld);
        QVERIFY(seen.helpOpen);
        QVERIFY(seen.exitOpen);
        QCOMPARE(seen.activity, QString("Change securities' symbols under way"));
        QVERIFY(seen.questionForward);
        // The operation has ended: the program's own choice of items is back.
        QVERIFY(run.action(kMutualFundsCommand)->isEnabled());
        QVERIFY(run.action(kAboutCommand)->isEnabled());
        QCOMPARE(run.backend.window.activityText(), QString());
    }

    void arrowKeysAndEnterPickListRows()
    {
        Run run;
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kIncludeDemonstrationCommand));
        QVERIFY(run.program.command(kMutualFundsCommand));
        run.client().setFocus();
        QVERIFY2(!run.client().markRect().isValid(), "no row marked before a key");
        QTest::keyClick(&run.client(), Qt::Key_Down);
        QTest::keyClick(&run.client(), Qt::Key_Down);
        QCOMPARE(run.client().markedRow(), 2);
        QVERIFY(run.client().markRect().isValid());
        QTest::keyClick(&run.client(), Qt::Key_Return);
        QCOMPARE(run.program.context().shell.screenState, kFundAccountScreen);
        // A new list starts unmarked.
        QCOMPARE(run.client().markedRow(), 0);

        // On an account screen the left and right keys choose the value.
        QTest::keyClick(&run.client(), Qt::Key_Down);
        QCOMPARE(run.client().markedColumn(), 1);
        QTest::keyClick(&run.client(), Qt::Key_Right);
        QTest::keyClick(&run.client(), Qt::Key_Right);
        QTest::keyClick(&run.client(), Qt::Key_Right);
        QCOMPARE(run.client().markedColumn(), 3);
        QString caption;
        whenReady([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
            caption = QApplication::activeModalWidget()->windowTitle();
            static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        });
        QTest::keyClick(&run.client(), Qt::Key_Enter);
        QCOMPARE(caption, QString("ENTER NEW DATA"));
    }

    void f1OpensTheHelpOfWhatIsShown()
    {
        Run run;
        QVERIFY(QTest::qWaitForWindowActive(&run.backend.window));
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kMutualFundsCommand));
        QTest::keyClick(&run.backend.window, Qt::Key_F1);
        QVERIFY(run.backend.help.window());
        QTRY_VERIFY(run.backend.help.window()->isVisible());
        QVERIFY(!run.program.ended());
    }

    // F1 on a highlighted menu item opens that command's section instead of
    // the contents, and runs nothing.
    void f1OnAMenuItemOpensItsCommandsHelp()
    {
        Run run;
        QVERIFY(QTest::qWaitForWindowActive(&run.backend.window));
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QAction* item = run.action(kDeleteDividendRecordsCommand);
        QVERIFY(item->isEnabled());
        QMenu* menu = nullptr;
        for (QMenu* candidate : run.backend.window.menuBar()->findChildren<QMenu*>()) {
            if (candidate->actions().contains(item))
                menu = candidate;
        }
        QVERIFY(menu);
        menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        QVERIFY(run.backend.help.window());
        QTRY_VERIFY(run.backend.help.window()->isVisible());
        QCOMPARE(run.backend.help.window()->browser().source().fragment(), QString("log-clean-up"));
        QVERIFY(!menu->isVisible());
        QCOMPARE(run.program.context().shell.screenState, kPortfolioOpenedScreen);
    }

    void theWindowsPlaceIsKeptAndRestoredOnAScreenThatExists()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget window;
            window.setGeometry(QRect(available.topLeft() + QPoint(30, 40), QSize(500, 300)));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            SaveWindowGeometry(window, "habits-test");
        }
        QWidget again;
        QVERIFY(RestoreWindowGeometry(again, "habits-test"));
        QCOMPARE(again.size(), QSize(500, 300));
        QCOMPARE(again.pos(), available.topLeft() + QPoint(30, 40));

        // A place on a screen far to the right, no longer attached.
        {
            QWidget window;
            window.setGeometry(QRect(available.topLeft() + QPoint(30, 40), QSize(500, 300)));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(available.right() + 3000, available.top() + 40);
            SaveWindowGeometry(window, "habits-test");
        }
        QWidget moved;
        QVERIFY(RestoreWindowGeometry(moved, "habits-test"));
        moved.show();
        QVERIFY(QTest::qWaitForWindowExposed(&moved));
        QVERIFY2(available.intersects(moved.frameGeometry()),
                 qPrintable(QString("at %1,%2").arg(moved.x()).arg(moved.y())));
    }

    // Last: the end of the program ends every event loop of the test as well.
    void ctrlQWhileAQuestionWaitsAbandonsItAndEnds()
    {
        Run run;
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kIncludeDemonstrationCommand));
        bool keyed = false;
        whenReady([&] { return run.backend.textWidget.waiting(); }, [&] {
            run.backend.window.activateWindow();
            keyed = QTest::qWaitFor([&] { return QApplication::activeWindow() == &run.backend.window; });
            QTest::keyClick(&run.backend.window, Qt::Key_Q, Qt::ControlModifier);
            // Without the key's effect the question would wait for ever.
            if (!run.program.ended())
                run.backend.textWidget.abortInput();
        });
        run.action(kChangeSymbolsCommand)->trigger();
        QVERIFY(keyed);
        QVERIFY(run.program.ended());
        QVERIFY(!run.backend.textWidget.waiting());
    }
};

QTEST_MAIN(WindowHabitsTest)
#include "window_habits_test.moc"
