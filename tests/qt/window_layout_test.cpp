// The main window at any size: the demonstration portfolio's Fidelity screen is
// painted from its layout at several client sizes (every value whole, inside
// the window, clear of its neighbours and under its heading), a click lands on
// the cell the user sees, and a value typed while the window is being resized
// still reaches the holdings file.
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

#include "base/version.h"
#include "platform/qt/dialog_builder.h"
#include "platform/qt/painting.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program.h"
#include "resources/dialog_numbers.h"
#include "shell/application.h"
#include "storage/account_files.h"

using namespace tallowmere;

namespace {

// The same set code selects the screen shown and the account file that storedPrice reads back.
constexpr SetCode kFidelity = FundGroupSet(2);

// One program per test with its home inside a temporary folder, removed afterwards. The folder is
// declared first so its path exists when program is built, and backend comes before program, which
// takes backend.ports().
struct Run {
    QTemporaryDir folder;
    QtBackend backend;
    Application program{backend.ports(), {{}, {}, (folder.path() + "/home").toStdString()}};

    ScreenWidget& client() { return backend.window.screenWidget(); }

    // Resizes the outer window by the difference between the wanted and the current client size,
    // so the menus, frame and status bar keep theirs. For example, a 1040x780 window with a
    // 1024x714 client, asked for 800x600, becomes 816x666. QTRY_COMPARE then waits for the layout
    // to settle.
    void setClientSize(QSize size)
    {
        backend.window.resize(backend.window.size() + size - client().size());
        QTRY_COMPARE(client().size(), size);
    }
};

// The text item of the display list that reads `text` (blanks around it ignored)
// in the given colour, or null.
const TextItem* findText(const DisplayList& list, const QString& text, Colour colour = kBlack)
{
    // The loop keeps going after a match, so when several items qualify the last one wins. The
    // colour filter tells the normal black value from the red one shown while a value is being
    // picked.
    const TextItem* found = nullptr;
    for (const auto& item : list.items()) {
        if (item.kind == DisplayItem::Kind::Text && item.text.colour == colour
            && FromProgramText(item.text.text).trimmed() == text)
            found = &item.text;
    }
    return found;
}

// Where a word of a text is painted now, as the window paints it.
QRect wordRect(const TextItem& item, const QWidget& client, int word = 0)
{
    // Uses the same PlaceText placement the window paints with, at the client's current rectangle
    // and DPI, so the rectangle follows every resize. at() throws if the word index is past the
    // text's last word.
    const PlacedText placed = PlaceText(item, client.rect(), client.logicalDpiY());
    const PlacedWord& w = placed.words.at(static_cast<size_t>(word));
    const QFontMetrics metrics(placed.font);
    return QRect(w.topLeft, QSize(metrics.horizontalAdvance(w.text), metrics.height()));
}

// Handles the next modal dialog the program opens, from inside its event loop.
void whenDialogOpens(std::function<void(QWidget*)> handle)
{
    // A parentless timer polls every 20 ms, because the program blocks in the dialog's own event
    // loop. It stops and schedules its own deletion before calling the handler, so the handler
    // runs once even if it spins the event loop itself.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            handle(modal);
        }
    });
    timer->start();
}

// The demonstration portfolio's Fidelity account screen, laid out on a large
// screen, as a user gets there: File, Include demo data, Mutual funds, a click
// on the group.
void openFidelity(Run& run)
{
    // Goes through the same startup path as the program, with a home that is new on every run.
    run.program.start();
    // A program configured before: the first opening shows no configuration.
    run.program.context().home().configuration().configurationState = 2;
    ConnectWindows(run.backend, run.program);
    run.backend.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.backend.window));
    // The screen is laid out at 1024x714 first, the proportion that theWindowOpensWithinTheScreen
    // checks against.
    run.setClientSize({1024, 714});
    QVERIFY(run.program.command(910));
    QVERIFY(run.program.command(20));
    QVERIFY(run.program.command(110));
    const TextItem* group = findText(run.client().displayList(), "Fidelity");
    QVERIFY(group);
    // Clicks the centre of where the group name is painted now, the way a user would pick it.
    QTest::mouseClick(&run.client(), Qt::LeftButton, {}, wordRect(*group, run.client()).center());
    QCOMPARE(run.program.context().shell.screenState, kFundAccountScreen);
}

// Reads the account file rather than the screen, so it shows what was actually written. It returns
// -1 when no account has the description, which compares unequal to any expected price.
double storedPrice(Run& run, const std::string& description)
{
    const AccountSet set = ReadAccountSet(run.program.context().portfolio(), kFidelity);
    for (const Account& account : set.accounts) {
        if (account.description == description)
            return account.price;
    }
    return -1;
}

// Four client sizes, one smaller and one larger than the starting layout. Each loop resizes from
// whatever the previous size left.
const QSize kSizes[] = {{800, 600}, {1024, 714}, {1920, 1080}, {600, 400}};

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyValueIsWholeInsideAndUnderItsHeading()
    {
        Run run;
        openFidelity(run);
        // One PNG per size is kept in the build folder for inspection; whether the save succeeds
        // is not checked.
        QDir snapshots(QString(TALLOWMERE_BINARY_DIR) + "/snapshots");
        snapshots.mkpath(".");
        for (const QSize size : kSizes) {
            const QString label = QString("%1x%2").arg(size.width()).arg(size.height());
            run.setClientSize(size);
            // Converted to RGB32, the same format as the single-word images built below, so the
            // pixel comparison compares like with like.
            const QImage image = run.client().grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(image.size(), size);
            image.save(snapshots.filePath("fidelity-" + label + ".png"));

            const int dpi = run.client().logicalDpiY();
            std::vector<std::pair<const TextItem*, PlacedText>> texts;
            for (const auto& item : run.client().displayList().items()) {
                if (item.kind == DisplayItem::Kind::Text)
                    texts.emplace_back(&item.text, PlaceText(item.text, image.rect(), dpi));
            }
            // Guards against an empty or partly drawn screen, which would pass every check below
            // without testing anything.
            QVERIFY(texts.size() > 40);
            for (size_t i = 0; i < texts.size(); ++i) {
                const auto& [item, placed] = texts[i];
                const QString what = label + " \"" + FromProgramText(item->text) + "\"";
                // Every text must lie wholly inside the window, and no two text boxes may overlap.
                // Each pair is checked once, with j running past i.
                QVERIFY2(image.rect().contains(placed.box), qPrintable(what + " leaves the window"));
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    QVERIFY2(!placed.box.intersects(texts[j].second.box),
                             qPrintable(what + " overlaps \"" + FromProgramText(texts[j].first->text) + "\""));
                }
                // Each word on the screen is exactly the word painted alone: nothing
                // covers or cuts any of it.
                const QFontMetrics metrics(placed.font);
                // Each word is painted alone in the item's colours, with its top at topLeft and
                // its baseline at the font's ascent. It must match the grabbed area pixel for
                // pixel, so any clipping, covering or different font shows as a mismatch.
                for (const PlacedWord& word : placed.words) {
                    const QRect area(word.topLeft, QSize(metrics.horizontalAdvance(word.text), metrics.height()));
                    QImage alone(area.size(), QImage::Format_RGB32);
                    alone.fill(ToQColor(item->background));
                    {
                        QPainter painter(&alone);
                        painter.setFont(placed.font);
                        painter.setPen(ToQColor(item->colour));
                        painter.drawText(QPoint(0, metrics.ascent()), word.text);
                    }
                    QVERIFY2(image.copy(area) == alone, qPrintable(what + ": \"" + word.text + "\" is not whole"));
                }
            }
            // The prices, shares, yields and values of every row stand under their headings.
            struct Column {
                const char* heading;
                QStringList values;
            };
            // The demonstration portfolio's values as the Fidelity screen shows them, grouped by
            // the heading each must stand under.
            const Column columns[] = {
                {"Shares", {"8200.00", "125.40", "60.12", "1500.25"}},
                {"Yield", {"4.95", "0.00", "6.20"}},
                {"Price", {"1.00", "85.41", "10.12"}},
                {"Value", {"$8,200.00", "$10,710.58", "$5,134.68", "$15,182.53"}},
            };
            for (const Column& column : columns) {
                const TextItem* heading = findText(run.client().displayList(), column.heading);
                QVERIFY(heading);
                const QRect headingRect = wordRect(*heading, run.client());
                for (const QString& value : column.values) {
                    const TextItem* cell = findText(run.client().displayList(), value);
                    QVERIFY2(cell, qPrintable(value));
                    const QRect cellRect = wordRect(*cell, run.client());
                    // The cell's word must overlap the heading's word horizontally and start below
                    // the heading's bottom edge.
                    QVERIFY2(cellRect.left() < headingRect.right() && headingRect.left() < cellRect.right(),
                             qPrintable(label + ": " + value + " is not under " + column.heading));
                    QVERIFY2(cellRect.top() > headingRect.bottom(), qPrintable(value));
                }
            }
        }
    }

    void aClickHitsTheCellTheUserSees()
    {
        Run run;
        openFidelity(run);
        for (const QSize size : kSizes) {
            const QString label = QString("%1x%2").arg(size.width()).arg(size.height());
            run.setClientSize(size);
            // The price of Magellan (row B) where it is painted now.
            const TextItem* price = findText(run.client().displayList(), "85.41");
            QVERIFY(price);
            QString caption;
            QString startText;
            std::optional<std::pair<int, int>> picked;
            // Runs inside the input box's event loop. It records what the box shows and which
            // value is marked red, then cancels.
            whenDialogOpens([&](QWidget* dialog) {
                caption = dialog->windowTitle();
                if (auto* edit = qobject_cast<QLineEdit*>(static_cast<TemplateDialog*>(dialog)->control(kInputBoxEdit)))
                    startText = edit->text();
                // While the box is open, the value picked is shown in red where
                // it stands: the price column.
                if (const TextItem* red = findText(run.client().displayList(), "85.41", kRed))
                    picked = {red->logicalX, red->logicalY};
                static_cast<QDialog*>(dialog)->reject();
            });
            QTest::mouseClick(&run.client(), Qt::LeftButton, {}, wordRect(*price, run.client()).center());
            QVERIFY2(caption == "ENTER NEW DATA", qPrintable(label + ": the click opened no input box"));
            QVERIFY2(picked, qPrintable(label + ": the price was not the cell picked"));
            // The red item sits at the same logical position as the clicked black price, so the
            // click chose the cell that was painted under the pointer.
            QCOMPARE(picked->first, price->logicalX);
            QCOMPARE(picked->second, price->logicalY);
            // The input box starts with the value currently held.
            QCOMPARE(startText, QString("85.41"));
            QVERIFY2(!findText(run.client().displayList(), "85.41", kRed), "Cancel leaves no red value");
            // Back to the group list and into Fidelity again, so the next size starts from a fresh
            // account screen.
            QVERIFY(run.program.command(110));
            const TextItem* group = findText(run.client().displayList(), "Fidelity");
            QVERIFY(group);
            QTest::mouseClick(&run.client(), Qt::LeftButton, {}, wordRect(*group, run.client()).center());
            QCOMPARE(run.program.context().shell.screenState, kFundAccountScreen);
        }
    }

    void aPriceTypedWhileTheWindowIsResizedIsStored()
    {
        Run run;
        openFidelity(run);
        const TextItem* price = findText(run.client().displayList(), "85.41");
        QVERIFY(price);
        bool typed = false;
        whenDialogOpens([&](QWidget* dialog) {
            // The window changes size under the open input box, twice.
            run.backend.window.resize(run.backend.window.size() - QSize(224, 114));
            // The short waits let the resize and paint events run before typing starts.
            QTest::qWait(50);
            run.backend.window.resize(run.backend.window.size() + QSize(500, 300));
            QTest::qWait(50);
            auto* edit = qobject_cast<QLineEdit*>(static_cast<TemplateDialog*>(dialog)->control(kInputBoxEdit));
            QVERIFY(edit);
            QTest::keyClicks(edit, "90");
            QTest::keyClick(edit, Qt::Key_Return);
            typed = true;
        });
        QTest::mouseClick(&run.client(), Qt::LeftButton, {}, wordRect(*price, run.client()).center());
        QVERIFY(typed);
        // Both accounts of fund 21 take the new price; the others keep theirs.
        QCOMPARE(storedPrice(run, "Magellan"), 90.0);
        QCOMPARE(storedPrice(run, "Magellan IRA"), 90.0);
        QCOMPARE(storedPrice(run, "Intermed. Bond"), 10.12);
        // The screen redraws with the new price in two decimals.
        QVERIFY(findText(run.client().displayList(), "90.00"));
    }

    void theWindowOpensWithinTheScreen()
    {
        Run run;
        run.program.start();
        ConnectWindows(run.backend, run.program);
        run.backend.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run.backend.window));
        const QRect available = run.backend.window.screen()->availableGeometry();
        // The window that opens by default must fit inside the screen's available area; the
        // message gives both sizes.
        QTRY_VERIFY2(available.contains(run.backend.window.frameGeometry()),
                     qPrintable(QString("window %1x%2 on a screen of %3x%4")
                                    .arg(run.backend.window.frameGeometry().width())
                                    .arg(run.backend.window.frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
        QVERIFY(run.client().width() >= kMinimumClientSize.width());
        QVERIFY(run.client().height() >= kMinimumClientSize.height());
        // The client keeps the proportions of the screens it shows.
        QVERIFY(std::abs(run.client().width() * 714.0 / run.client().height() - 1024) < 16);
    }

    // Each row pairs stored bytes with the text they must show as. The last row holds a byte that
    // its name calls Latin-1, so text conversion must also accept bytes from old files.
    void textsAreUtf8EndToEnd_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("euro signs") << QByteArray("a\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC") << QString("a€€€");
        QTest::newRow("accents") << QByteArray("Caf\xC3\xA9 Z\xC3\xBCrich") << QString("Café Zürich");
        QTest::newRow("a Latin-1 byte of an old file") << QByteArray("Caf\xE9") << QString("Café");
    }

    void textsAreUtf8EndToEnd()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        TextItem item;
        item.text = stored.toStdString();
        item.font = {"Courier New", 11, 800};
        const PlacedText placed = PlaceText(item, QRect(0, 0, 1024, 714), 96);
        // PlaceText may split the text at its space. Only the first two words are joined back for
        // the comparison, which covers the two-word accents row.
        QCOMPARE(placed.words.size() == 1 ? placed.words[0].text : placed.words[0].text + " " + placed.words[1].text,
                 shown);

        // What a dialog shows and hands back.
        const DialogTemplate* input = FindDialogTemplate(kInputBoxDialog);
        QVERIFY(input);
        // The input box is built from its template with no parent and filled with the stored
        // bytes, as the program does.
        TemplateDialog dialog(*input, nullptr, {});
        dialog.load({{kInputBoxEdit, stored.toStdString()}});
        auto* edit = qobject_cast<QLineEdit*>(dialog.control(kInputBoxEdit));
        QCOMPARE(edit->text(), shown);
        edit->setText(shown);
        TransferRecord transfer;
        dialog.store(transfer);
        // What the box hands back is the UTF-8 of the shown text. For the Latin-1 row this means
        // the bytes written differ from the bytes read.
        QCOMPARE(QByteArray::fromStdString(transfer[kInputBoxEdit]), shown.toUtf8());
    }

    void aStartupProblemIsShownInABoxTheUserCloses()
    {
        QTemporaryDir folder;
        // A plain file where the home folder should be makes the program's startup fail.
        const QString homeThatIsAFile = folder.path() + "/home";
        QFile file(homeThatIsAFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString shown;
        // Registered before RunProgram, which blocks while the message box is open. The handler
        // reads the message and closes the box.
        whenDialogOpens([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });
        ProgramOptions options{homeThatIsAFile.toStdString(), {}, false, {}};
        // QTEST_MAIN creates a QApplication for a widget test, so the cast finds one.
        const int status = RunProgram(*qobject_cast<QApplication*>(QCoreApplication::instance()), options);
        QCOMPARE(status, 1);
        // The message must name the configuration file path under the home that could not be used.
        QVERIFY2(shown.contains(homeThatIsAFile + "/funds.cfg"), qPrintable("box: " + shown));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order. The .moc include
// supplies the meta-object code that Q_OBJECT needs.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
