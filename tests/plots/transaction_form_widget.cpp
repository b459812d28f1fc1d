// The plots window on the offscreen platform: started with the transaction
// launch code it shows the form, records a purchase typed into it, lists the
// record, refuses an oversold sale without writing, and charts the result.
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "view/context.h"
#include "companions/launch_codes.h"
#include "config/configuration_file.h"
#include "accounts/transaction_entry.h"
#include "platform/scripted/scripted_backend.h"
#include "plots/chart_builder.h"
#include "plots/chart_panel.h"
#include "plots/plots_session.h"
#include "plots/plots_window.h"
#include "plots/transaction_form.h"
#include "platform/qt/window_geometry.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"

namespace tallowmere {

// Qt Test object whose private slots run as separate test functions; `init` runs before each of
// them, so every test gets its own empty temporary home.
class TransactionFormWidget : public QObject {
    Q_OBJECT

private slots:
    // Called by QtTest before every test function, so no test sees files written by another.
    void init();
    void recordsAPurchaseAndRefusesAnOversoldSale();
    void theChartsLaunchCodeOpensTheCharts();
    void chartAxesGroupTheirDigitsAndPricesArePoints();
    void theWindowOpensWithinTheScreen();

private:
    // Seeds the home: a configuration whose launch code picks the window's start view, portfolio 2
    // with one account, and the log entry for its opening holding.
    void writeHome(double launchCode);
    std::string logText() const;

    // Owns the temporary folder used as the home; `init` replaces it before each test.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TransactionFormWidget::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which by default removes its
    // folder and contents.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

void TransactionFormWidget::writeHome(double launchCode)
{
    // The scripted backend supplies the context's ports; here the context is only used to write
    // the home's files.
    ScriptedBackend backend;
    Context ctx(backend.ports());
    ctx.useHome(m_home->path().toStdString());
    ctx.home().configuration() = ShippedConfiguration();
    ctx.home().configuration().referenceDate = "01-01-96";
    // Clears every selection flag, then sets only index 1.
    ctx.home().configuration().selection.fill(0);
    ctx.home().configuration().selection[1] = 1;
    ctx.home().configuration().launchCode = launchCode;
    // Points the plots session at portfolio 2, the same number opened below; the test checks that
    // the session picks it up.
    ctx.home().configuration().plotPortfolio = 2;
    WriteConfigurationFile(ctx.home().configurationPath(), ctx.home().configuration());
    // Opens portfolio 2 so that `ctx.portfolio()` below, for the set paths and the log, refers to
    // it.
    OpenPortfolioFiles(ctx, 2);
    AccountSet set;
    set.code = FundGroupSet(1);
    set.files = ctx.portfolio().setPaths(set.code);
    set.lastUpdate = " 12-01-96";
    Account account;
    account.letter = "A";
    account.detail = "21";
    account.identification = "123-4";
    account.description = "Wellesley";
    account.symbol = "VWINX";
    // 100 shares at a price of 10 give the chart's first value, 100 × 10 = 1000, checked at the
    // end of the purchase test.
    account.quantity = 100;
    account.rate = 5.25;
    account.price = 10;
    account.date = "06-01-96";
    set.accounts.push_back(account);
    WriteAccountFile(ctx.home(), set);
    WriteHoldingsFile(ctx.home(), set);
    // The opening holding, as the new-account entry logs it.
    AppendTransaction(ctx.portfolio(), {FundGroupSet(1), "Wellesley", "06-01-96", 100, 10, 0, 100}, TransactionLayout::NewAccount);
}

std::string TransactionFormWidget::logText() const
{
    // The log of portfolio 2, under the `folio2` folder.
    const std::string path = m_home->path().toStdString() + "/folio2/share.log";
    // Gives an empty string when nothing has been logged, so before/after comparisons work even
    // without a file.
    return FileMissing(path) ? std::string() : LoadDataFile(path);
}

void TransactionFormWidget::recordsAPurchaseAndRefusesAnOversoldSale()
{
    // The transactions launch code makes the form the start view, so it is the current tab below.
    writeHome(kTransactionsLaunchCode);
    PlotsSession session(m_home->path().toStdString(), 0);
    // The session took its portfolio number from the configuration's `plotPortfolio`.
    QCOMPARE(session.portfolio().number, 2);
    PlotsWindow window(session, session.startView());
    window.show();
    auto* tabs = window.findChild<QTabWidget*>();
    QVERIFY(tabs != nullptr);
    auto* form = qobject_cast<TransactionForm*>(tabs->currentWidget());
    QVERIFY(form != nullptr);

    // Widgets are found by object name; a missing one gives null, which the check below catches.
    auto* date = form->findChild<QLineEdit*>("date");
    auto* shares = form->findChild<QLineEdit*>("shares");
    auto* price = form->findChild<QLineEdit*>("price");
    auto* record = form->findChild<QPushButton*>("record");
    auto* message = form->findChild<QLabel*>("message");
    auto* recent = form->findChild<QTableWidget*>("recent");
    QVERIFY(date && shares && price && record && message && recent);
    // The price field starts with the account's price of 10, shown with two decimals.
    QCOMPARE(price->text(), QString("10.00"));
    // One row already: the opening holding that `writeHome` logged.
    QCOMPARE(recent->rowCount(), 1);

    date->setText("11-20-96");
    shares->setText("12.5");
    price->setText("10.40");
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY2(message->text().startsWith("Recorded"), qPrintable(message->text()));
    QCOMPARE(recent->rowCount(), 2);
    // The newest entry is row 0; shares are shown with three decimals, so 12.5 appears as
    // "12.500".
    QCOMPARE(recent->item(0, 0)->text(), QString("11-20-96"));
    QCOMPARE(recent->item(0, 1)->text(), QString("Purchase"));
    QCOMPARE(recent->item(0, 2)->text(), QString("12.500"));
    const std::string afterPurchase = logText();
    QVERIFY(afterPurchase.find("11-20-96") != std::string::npos);
    // 100 shares held plus 12.5 bought gives 112.5.
    QCOMPARE(session.portfolio().find(FundGroupSet(1), "Wellesley")->quantity, 112.5);

    // The sale button's name is "kind" followed by the enum's numeric value.
    form->findChild<QRadioButton*>(QString("kind%1").arg(static_cast<int>(TransactionKind::Sale)))->setChecked(true);
    // 200 shares exceed the 112.5 held, so the sale must be refused.
    shares->setText("200");
    QTest::mouseClick(record, Qt::LeftButton);
    QCOMPARE(message->text(), QString(kOversoldMessage));
    // An unchanged log shows that the refused sale wrote nothing.
    QCOMPARE(logText(), afterPurchase);
    QCOMPARE(recent->rowCount(), 2);

    // The charts show the account just recorded, from the files read again.
    tabs->setCurrentIndex(0);
    auto* charts = qobject_cast<ChartPanel*>(tabs->currentWidget());
    QVERIFY(charts != nullptr);
    // Two value points: 100 × 10 = 1000 at the opening and 112.5 × 10.40 = 1170 after the
    // purchase; QCOMPARE on doubles compares fuzzily.
    QCOMPARE(charts->content().value.size(), std::size_t{2});
    QCOMPARE(charts->content().value.front().value, 100 * 10.0);
    QCOMPARE(charts->content().value.back().value, 112.5 * 10.40);
}

void TransactionFormWidget::theChartsLaunchCodeOpensTheCharts()
{
    writeHome(kPlottingLaunchCode);
    PlotsSession session(m_home->path().toStdString(), 0);
    PlotsWindow window(session, session.startView());
    auto* tabs = window.findChild<QTabWidget*>();
    // The window is never shown; `findChild` works on the widget tree alone.
    QVERIFY(qobject_cast<ChartPanel*>(tabs->currentWidget()) != nullptr);
}

void TransactionFormWidget::chartAxesGroupTheirDigitsAndPricesArePoints()
{
    ChartContent content;
    content.title = "Growth";
    content.prices = {{9000, 80.0}, {9030, 95.5}, {9060, 90.0}};
    content.value = {{9000, 120000.0}, {9060, 150000.0}};
    // Built from content alone, with no home; the range and the "$" are passed straight to
    // BuildChart.
    QChart* chart = BuildChart(content, {9000, 9060}, "$");
    // A fixed US English locale makes the thousands separator a comma whatever the machine's
    // locale is, so "150,000" is the expected label.
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QChartView view(chart);
    view.resize(900, 600);
    view.show();
    // The axis labels are looked up in the scene only after the view has been exposed and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStringList labels;
    // Axis labels can be either kind of text item, so both are collected.
    for (QGraphicsItem* item : view.scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            labels << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            labels << simple->text();
    }
    QVERIFY2(labels.contains("150,000"), qPrintable(labels.join(" | ")));
    // The ungrouped form must not appear anywhere, not even inside a longer label.
    QVERIFY2(labels.filter("150000").isEmpty(), qPrintable(labels.join(" | ")));
    // The prices: their points drawn, joined by straight lines.
    bool pricesAsPoints = false;
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() == "Price")
            pricesAsPoints = static_cast<QLineSeries*>(series)->pointsVisible();
    }
    QVERIFY(pricesAsPoints);
}

void TransactionFormWidget::theWindowOpensWithinTheScreen()
{
    writeHome(kPlottingLaunchCode);
    PlotsSession session(m_home->path().toStdString(), 0);
    PlotsWindow window(session, session.startView());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The offscreen screen is 800 x 600: smaller than the charts would like.
    const QRect available = window.screen()->availableGeometry();
    // The window's size plus kFrameAllowance must fit the available area in both directions; on
    // failure the message gives both sizes.
    QVERIFY2(window.width() + kFrameAllowance.width() <= available.width()
                 && window.height() + kFrameAllowance.height() <= available.height(),
             qPrintable(QString("%1x%2 on %3x%4").arg(window.width()).arg(window.height()).arg(available.width()).arg(available.height())));
}

}  // namespace tallowmere

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(tallowmere::TransactionFormWidget)
#include "transaction_form_widget.moc"
