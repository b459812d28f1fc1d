// The quotes window on the offscreen platform: exports as brokers write them
// (their price headings, footers, number groupings and encodings) show the
// right new prices; a price file whose table is framed by a title, a blank
// line and a total lists those lines as skipped; a price that reads two ways
// is offered as a choice and written as N/A until the user picks a reading;
// Cancel writes nothing.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "companions/quote_list.h"
#include "companions/quote_report.h"
#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "quotes/quotes_session.h"
#include "quotes/quotes_window.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "view/context.h"

namespace tallowmere {

class QuotesWindowWidget : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exportsAsBrokersWriteThemShowTheRightPrices_data();
    void exportsAsBrokersWriteThemShowTheRightPrices();
    void anAmbiguousPriceWaitsForTheUsersReading();
    void cancelWritesNothing();

private:
    // Joins a name onto the per-test temporary home with a slash; every file the tests write or
    // read lives there.
    std::string path(const std::string& name) const { return m_home->path().toStdString() + "/" + name; }
    void writeFile(const std::string& name, const std::string& text) const
    {
        // Binary mode writes the text byte for byte, so the CR LF, CR-only and UTF-16 samples
        // reach the window unchanged on any platform.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::vector<QuoteLine> report() const
    {
        // Parses the quote.dat that an import wrote into the home; the tests use it to see what a
        // click on the import button stored.
        return ParseQuoteReport("quote.dat", LoadDataFile(path("quote.dat")));
    }

    // Replaced in init, so each test function starts from a fresh, empty home directory.
    std::unique_ptr<QTemporaryDir> m_home;
};

void QuotesWindowWidget::init()
{
    // Qt Test calls init before every test function, so the portfolio, quote list and price file
    // are rebuilt each time and nothing an earlier import wrote survives.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // The backend and context only write the portfolio files; they go out of scope when init
    // returns, and the window later reads those files from disk.
    ScriptedBackend backend;
    Context ctx(backend.ports());
    ctx.useHome(m_home->path().toStdString());
    WriteConfigurationFile(ctx.home().configurationPath(), ShippedConfiguration());
    OpenPortfolioFiles(ctx, 1);
    AccountSet set;
    set.code = SetCode::Stocks;
    set.files = ctx.portfolio().setPaths(SetCode::Stocks);
    set.lastUpdate = " 12-01-96";
    // Every stock has quantity 10 and the same date; only letter, symbol, name and price differ,
    // and the symbol doubles as the identification.
    const auto stock = [](const char* letter, const char* symbol, const char* name, double price) {
        Account account;
        account.letter = letter;
        account.identification = symbol;
        account.description = name;
        account.symbol = symbol;
        account.quantity = 10;
        account.price = price;
        account.date = "06-01-96";
        return account;
    };
    // IBM becomes row 0 and XYZ row 1 of the window's table, the order the tests check.
    set.accounts = {stock("A", "IBM", "Intl Bus Machines", 150.0), stock("B", "XYZ", "Xyz Corp", 12.5)};
    WriteAccountFile(ctx.home(), set);
    WriteHoldingsFile(ctx.home(), set);
    // Pairs each account's description with its symbol.
    writeFile("quote.log", FormatQuoteList({{"Intl Bus Machines", "IBM"}, {"Xyz Corp", "XYZ"}}));
    // XYZ is held at 12.50: neither 612.345 nor 612345 is near it, and the
    // file's other prices have no mark that would tell.
    writeFile("prices.csv", "Positions of 12/12/1996\r\n\r\nSymbol,Last Price\r\nIBM,158\r\nXYZ,\"612,345\"\r\n"
                            "Total,\r\n");
}

void QuotesWindowWidget::exportsAsBrokersWriteThemShowTheRightPrices_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("ibm");
    QTest::addColumn<QString>("xyz");
    // Builds UTF-16 little-endian text: the FF FE byte order mark, then each ASCII byte of a
    // tab-separated table followed by a zero byte.
    QByteArray unicode("\xFF\xFE", 2);
    for (const char c : std::string("Symbol\tPrice\r\nIBM\t158.50\r\nXYZ\t13.25\r\n"))
        unicode += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("Last Price") << QByteArray("Symbol,Quantity,Last Price\nIBM,10,158.50\nXYZ,20,13.25\n") << "158.50"
                                << "13.25";
    // The purchase price column comes first, and the expected 158.50 is the current price, so the
    // purchase price must be passed over.
    QTest::newRow("Current Price beside Purchase Price")
        << QByteArray("Symbol,Purchase Price,Current Price\nIBM,100,158.50\nXYZ,9,13.25\n") << "158.50" << "13.25";
    // Only the Last Sale column holds 158.50 and 13.25, so of these three headings Last Sale must
    // be the one read as the price.
    QTest::newRow("Share Price, Last Sale, Closing Price")
        << QByteArray("Symbol,Closing Price,Last Sale,Share Price\nIBM,1,158.50,2\nXYZ,3,13.25,4\n") << "158.50"
        << "13.25";
    QTest::newRow("Close Price") << QByteArray("Symbol,Close Price\nIBM,158.50\nXYZ,13.25\n") << "158.50" << "13.25";
    // Each account section repeats its heading and holds one symbol; both prices must still be
    // found, and the trailing download note must not become a row.
    QTest::newRow("a disclaimer, an account title and a second section")
        << QByteArray("Account X-1\nSymbol,Last Price\nIBM,158.50\n\nAccount X-2\nSymbol,Last Price\nXYZ,13.25\n\n"
                      "Date downloaded 12/05/1996 10:15 AM ET\n")
        << "158.50" << "13.25";
    // A blank or an apostrophe groups thousands: 1 031,25 reads as 1031.25 with the comma as
    // decimal mark, and 1'031.50 as 1031.50.
    QTest::newRow("blank and apostrophe grouping")
        << QByteArray("Symbol;Price\nIBM;1 031,25\nXYZ;1'031.50\n") << "1031.25" << "1031.50";
    // The literal is split after \xA0 so the hex escape does not swallow the digits that follow;
    // two dots in 1.031.250 can only be grouping, giving 1031250.00.
    QTest::newRow("no-break space and repeated marks")
        << QByteArray("Symbol;Price\nIBM;1\xC2\xA0" "031,25\nXYZ;1.031.250\n") << "1031.25" << "1031250.00";
    // Byte 0x80 stands after the amount for IBM and before it for XYZ; both amounts use a decimal
    // comma.
    QTest::newRow("Windows-1252 euro sign") << QByteArray("Symbol;Price\nIBM;158,50 \x80\nXYZ;\x80 13,25\n")
                                            << "158.50" << "13.25";
    QTest::newRow("CR only") << QByteArray("Symbol,Price\rIBM,158.50\rXYZ,13.25\r") << "158.50" << "13.25";
    QTest::newRow("UTF-16 with byte order mark") << unicode << "158.50" << "13.25";
}

void QuotesWindowWidget::exportsAsBrokersWriteThemShowTheRightPrices()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, ibm);
    QFETCH(QString, xyz);
    writeFile("export.csv", file.toStdString());
    QuotesSession session(m_home->path().toStdString());
    QuotesWindow window(session);
    window.load(QString::fromStdString(path("export.csv")));
    QCOMPARE(window.table()->rowCount(), 2);
    // Column 3 holds the new price; if the IBM cell is missing, the status label's text is printed
    // to show why.
    QVERIFY2(window.table()->item(0, 3) != nullptr, qPrintable(window.statusLabel()->text()));
    QCOMPARE(window.table()->item(0, 3)->text(), ibm);
    QCOMPARE(window.table()->item(1, 3)->text(), xyz);
    QVERIFY(window.importButton()->isEnabled());
}

void QuotesWindowWidget::anAmbiguousPriceWaitsForTheUsersReading()
{
    // One session serves both windows, so the second load runs after the first import has written
    // quote.dat.
    QuotesSession session(m_home->path().toStdString());
    {
        // The inner block ends this window before a second one is built on the same session.
        QuotesWindow window(session);
        window.load(QString::fromStdString(path("prices.csv")));
        QCOMPARE(window.table()->rowCount(), 2);
        QCOMPARE(window.table()->item(0, 3)->text(), QString("158.00"));
        // The XYZ price cell holds a combo box instead of text, with three entries.
        auto* choice = qobject_cast<QComboBox*>(window.table()->cellWidget(1, 3));
        QVERIFY(choice != nullptr);
        QCOMPARE(choice->count(), 3);
        QVERIFY2(window.statusLabel()->text().contains("1 ambiguous"), qPrintable(window.statusLabel()->text()));
        const QString skipped = window.skippedList()->toPlainText();
        QVERIFY2(skipped.contains("line 1 (above the heading)") && skipped.contains("line 2 (blank)")
                     && skipped.contains("line 6 (a total)"),
                 qPrintable(skipped));
        QVERIFY(window.importButton()->isEnabled());
        QTest::mouseClick(window.importButton(), Qt::LeftButton);
    }
    // XYZ's line is still written, but without a price.
    auto lines = report();
    QCOMPARE(lines.size(), std::size_t{2});
    QCOMPARE(lines[0].price, std::optional<double>(158.0));
    QVERIFY2(!lines[1].price, "an ambiguous price not confirmed is not imported");

    QuotesWindow window(session);
    window.load(QString::fromStdString(path("prices.csv")));
    auto* choice = qobject_cast<QComboBox*>(window.table()->cellWidget(1, 3));
    QVERIFY(choice != nullptr);
    // Entry 2 is the reading without a decimal mark, 612345.
    QCOMPARE(choice->itemText(2), QString("612345"));
    choice->setCurrentIndex(2);
    // Picking a reading clears the ambiguous count from the status line at once, before any
    // import.
    QVERIFY2(!window.statusLabel()->text().contains("ambiguous"), qPrintable(window.statusLabel()->text()));
    QTest::mouseClick(window.importButton(), Qt::LeftButton);
    lines = report();
    QCOMPARE(lines[1].price, std::optional<double>(612345.0));
}

void QuotesWindowWidget::cancelWritesNothing()
{
    QuotesSession session(m_home->path().toStdString());
    QuotesWindow window(session);
    window.load(QString::fromStdString(path("prices.csv")));
    // A reading is picked first, so this shows that rejecting the window discards even a confirmed
    // choice.
    qobject_cast<QComboBox*>(window.table()->cellWidget(1, 3))->setCurrentIndex(1);
    window.reject();
    QVERIFY(FileMissing(path("quote.dat")));
}

}  // namespace tallowmere

QTEST_MAIN(tallowmere::QuotesWindowWidget)
#include "quotes_window_widget.moc"
