// The statements window on the offscreen platform: an OFX statement's
// securities and transactions shown with what the import will do, imported
// with one click and shown as duplicates afterwards; a CSV file asks for its
// columns once and is known the next time; a security without an account is
// matched by the user's choice.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <sstream>

#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "statements/statements_session.h"
#include "statements/statements_window.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "view/context.h"

namespace tallowmere {

namespace {

// Sample statement files, as a QString for StatementsWindow::load.
const QString kFixtures = TALLOWMERE_SOURCE_DIR "/tests/statements/fixtures/";

// Returns the texts of one table column, top to bottom; each row is expected to hold an item in
// that column.
QStringList column(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

}  // namespace

// QtTest calls init before each private slot, so every test gets a fresh temporary home with the
// accounts rewritten.
class StatementsWindowWidget : public QObject {
    Q_OBJECT

private slots:
    void init();
    void anOfxStatementIsImportedWithOneClick();
    void aCsvFileAsksForItsColumnsOnce();
    void anUnmatchedSecurityIsMatchedByTheUsersChoice();

private:
    // Writes the configuration and both account sets of portfolio 1 into the current temporary
    // home.
    void writeAccounts(const std::string& indexDescription, const std::string& indexSymbol);
    std::string home() const { return m_home->path().toStdString(); }
    std::string log() const
    {
        const std::string path = home() + "/share.log";
        return FileMissing(path) ? std::string() : LoadDataFile(path);
    }

    std::unique_ptr<QTemporaryDir> m_home;
};

void StatementsWindowWidget::init()
{
    // Replacing the pointer deletes the previous QTemporaryDir, and with it the last test's home.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    writeAccounts("Example Index", "EXIDX");
}

void StatementsWindowWidget::writeAccounts(const std::string& indexDescription, const std::string& indexSymbol)
{
    ScriptedBackend backend;
    Context ctx(backend.ports());
    ctx.useHome(home());
    Configuration values = ShippedConfiguration();
    // Only fund group 1 is selected. plotPortfolio 1 is the portfolio that the window's choice
    // shows first.
    values.selection.fill(0);
    values.selection[1] = 1;
    values.plotPortfolio = 1;
    WriteConfigurationFile(ctx.home().configurationPath(), values);
    ctx.home().configuration() = values;
    OpenPortfolioFiles(ctx, 1);
    // Symbol and identification are given the same value; an empty symbol leaves the account with
    // nothing a statement can match by.
    const auto account = [](const std::string& description, const std::string& symbol, double shares, double price) {
        Account held;
        held.letter = "A";
        held.detail = "11";
        held.identification = symbol;
        held.description = description;
        held.symbol = symbol;
        held.quantity = shares;
        held.price = price;
        held.date = "06-01-96";
        return held;
    };
    for (const auto& [code, held] : {std::pair{FundGroupSet(1), account(indexDescription, indexSymbol, 100, 40)},
                                     std::pair{SetCode::Stocks, account("Example Widgets", "EXWID", 10, 28)}}) {
        AccountSet set;
        set.code = code;
        set.files = ctx.portfolio().setPaths(code);
        set.lastUpdate = " 12-01-96";
        set.accounts = {held};
        // The stock account keeps no detail, unlike the fund account's "11".
        if (code == SetCode::Stocks)
            set.accounts[0].detail.clear();
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
    }
}

// Loading only previews: two securities, six transactions with the last marked "not recorded", and
// nothing in the log. One click imports five of them, after which the same rows read "duplicate"
// and the import button is disabled.
void StatementsWindowWidget::anOfxStatementIsImportedWithOneClick()
{
    StatementsSession session(home(), 0);
    StatementsWindow window(session);
    QCOMPARE(window.portfolioChoice()->currentData().toInt(), 1);
    window.load(kFixtures + "four_kinds_sgml.ofx");
    QCOMPARE(window.securitiesTable()->rowCount(), 2);
    QCOMPARE(window.securitiesTable()->item(0, 3)->text(), QString("its symbol"));
    QCOMPARE(column(window.transactionsTable(), 7),
             (QStringList{"new", "new", "new", "new", "new", "not recorded"}));
    QCOMPARE(window.transactionsTable()->item(2, 2)->text(), QString("Split 2 for 1"));
    QVERIFY(window.importButton()->isEnabled());
    QVERIFY2(log().empty(), "the preview writes nothing");

    QTest::mouseClick(window.importButton(), Qt::LeftButton);
    QVERIFY2(window.statusLabel()->text().startsWith("Imported 5 transaction(s) into portfolio 1."),
             qPrintable(window.statusLabel()->text()));
    QVERIFY(log().find("Example Widgets") != std::string::npos);
    QCOMPARE(column(window.transactionsTable(), 7),
             (QStringList{"duplicate", "duplicate", "duplicate", "duplicate", "duplicate", "not recorded"}));
    QVERIFY(!window.importButton()->isEnabled());
}

// The column dialog is modal and opens inside load. singleShot(0) runs answer from the dialog's
// own event loop, where it fills in the broker name and accepts. If no dialog is active, answer
// returns without counting, so asked staying at 1 shows that the second load, with the first
// window already destroyed, asked nothing.
void StatementsWindowWidget::aCsvFileAsksForItsColumnsOnce()
{
    StatementsSession session(home(), 0);
    int asked = 0;
    // The mapping dialog is modal: answered from the event loop it runs.
    const auto answer = [&asked] {
        auto* dialog = qobject_cast<ColumnMapDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        ++asked;
        QVERIFY2(!dialog->okButton()->isEnabled(), "the broker's name is still needed");
        QCOMPARE(dialog->columnChoice(0)->currentText(), QString("Trade Date"));
        QCOMPARE(dialog->columnChoice(8)->currentText(), QString("Reference"));
        dialog->brokerEdit()->setText("Brokerage Example");
        QVERIFY(dialog->okButton()->isEnabled());
        dialog->accept();
    };
    {
        StatementsWindow window(session);
        QTimer::singleShot(0, answer);
        window.load(kFixtures + "four_kinds.csv");
        QCOMPARE(asked, 1);
        QCOMPARE(window.transactionsTable()->rowCount(), 6);
        QVERIFY(window.importButton()->isEnabled());
        QTest::mouseClick(window.importButton(), Qt::LeftButton);
    }
    StatementsWindow again(session);
    QTimer::singleShot(0, answer);
    again.load(kFixtures + "four_kinds.csv");
    QCOMPARE(asked, 1);
    QCOMPARE(column(again.transactionsTable(), 7).count("duplicate"), 5);
}

void StatementsWindowWidget::anUnmatchedSecurityIsMatchedByTheUsersChoice()
{
    // With no symbol and a different description, the QIF's security matches no account.
    writeAccounts("My Index", "");
    StatementsSession session(home(), 0);
    StatementsWindow window(session);
    window.load(kFixtures + "four_kinds.qif");
    QCOMPARE(window.securitiesTable()->item(0, 3)->text(), QString("not matched: choose an account"));
    QVERIFY(!window.importButton()->isEnabled());
    // The account choice is a combo box in column 2 of the securities row.
    auto* choice = qobject_cast<QComboBox*>(window.securitiesTable()->cellWidget(0, 2));
    QVERIFY(choice != nullptr);
    const int mine = choice->findText("Vanguard: My Index");
    QVERIFY(mine > 0);
    choice->setCurrentIndex(mine);
    // QTRY_COMPARE keeps processing events until the status changes, since it changes only after
    // the combo box's change is handled.
    QTRY_COMPARE(window.securitiesTable()->item(0, 3)->text(), QString("chosen"));
    QVERIFY(window.importButton()->isEnabled());
    QTest::mouseClick(window.importButton(), Qt::LeftButton);
    QVERIFY(log().find("My Index") != std::string::npos);
}

}  // namespace tallowmere

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tallowmere::StatementsWindowWidget)
#include "statements_window_widget.moc"
