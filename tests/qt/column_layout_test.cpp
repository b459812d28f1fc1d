// The columns of the classic screens at the sizes people run them: for each
// screen with values (funds, gain/loss, banks, stocks, bonds, the bond
// calendar, the summaries), opened in a window of that size, the values that
// a screen writes at one place of the grid end within a pixel of each other,
// however many blanks fill their fields.
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include "platform/qt/painting.h"
#include "platform/scripted/scripted_backend.h"
#include "resources/command_numbers.h"
#include "shell/application.h"

using namespace tallowmere;

namespace {

struct Size {
    const char* name;
    QSize client;
};

// The main window's client area filling each screen: 800 x 600, 1024 x 768,
// 1920 x 1080 (also a 4K screen at scale 2, whose windows work in the same
// logical pixels), and a 4K screen at scale 1, the widest of all.
const Size kSizes[] = {
    {"800x600", {798, 540}},
    {"1024x768", {1022, 708}},
    {"1920x1080", {1918, 1020}},
    {"3840x2160", {3838, 2100}},
};

// A menu command, or with no command a left click on the logical grid.
struct Step {
    int command = 0;
    QPoint click;
};

struct ScreenCase {
    const char* name;
    std::vector<Step> steps;
};

const QPoint kFidelityRow(200, 175);
// The summary asks for the Swiss franc's rate by a click.
const QPoint kExchangeRate(500, 400);

const ScreenCase kScreens[] = {
    {"Fidelity funds", {{kMutualFundsCommand, {}}, {0, kFidelityRow}}},
    {"gain/loss", {{kMutualFundsCommand, {}}, {0, kFidelityRow}, {kGainLossScreenCommand, {}}}},
    {"banks", {{kBanksCommand, {}}}},
    {"stocks", {{kStocksCommand, {}}}},
    {"bonds", {{kBondsCommand, {}}}},
    {"bond calendar", {{kBondsCommand, {}}, {kGainLossScreenCommand, {}}}},
    {"summary", {{kPortfolioSummaryCommand, {}}, {0, kExchangeRate}}},
    {"summary of all portfolios", {{kAllPortfoliosSummaryCommand, {}}}},
};

struct Run {
    QTemporaryDir folder;
    ScriptedBackend backend;
    Application program{backend.ports(), {{}, {}, (folder.path() + "/home").toStdString()}};
};

}  // namespace

class ColumnLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void valuesOfAColumnEndTogether_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("screen");
        for (int size = 0; size < static_cast<int>(std::size(kSizes)); ++size) {
            for (int screen = 0; screen < static_cast<int>(std::size(kScreens)); ++screen)
                QTest::addRow("%s %s", kScreens[screen].name, kSizes[size].name) << size << screen;
        }
    }

    void valuesOfAColumnEndTogether()
    {
        QFETCH(int, size);
        QFETCH(int, screen);
        const Size& at = kSizes[size];
        const ScreenCase& shown = kScreens[screen];
        Run run;
        run.backend.clock.set(1996, 12, 10, 10, 0, 0);
        run.backend.screen.setClientSize({at.client.width(), at.client.height()});
        run.program.start();
        run.program.context().home().configuration().configurationState = 2;
        QVERIFY(run.program.command(kOpenPortfolio1Command));
        QVERIFY(run.program.command(kIncludeDemonstrationCommand));
        // The summary of all portfolios asks whether to value the bonds to
        // their maturity; the summary of one the rate of the Swiss franc.
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "no", true, {}, {}});
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, {}, true, {}, "1.6"});
        for (const Step& step : shown.steps) {
            if (step.command != 0)
                QVERIFY(run.program.command(step.command));
            else
                run.program.leftClick(step.click.x() * at.client.width() / 1024,
                                      step.click.y() * at.client.height() / 714);
        }

        constexpr int kDpi = 96;
        // Column: where the values' fields end on the grid (the text's place
        // and the characters up to the value's end), in their size class.
        std::map<std::pair<int, int>, std::vector<std::pair<QString, int>>> columns;
        int values = 0;
        for (const auto& item : run.backend.screen.displayList().items()) {
            if (item.kind != DisplayItem::Kind::Text)
                continue;
            const PlacedText placed = PlaceText(item.text, QRect(QPoint(0, 0), at.client), kDpi);
            const QFontMetrics metrics(placed.font);
            if (placed.words.empty() || !IsValueWord(placed.words.back().text))
                continue;
            const PlacedWord& value = placed.words.back();
            const QString text = FromProgramText(item.text.text);
            const int fieldEnd = static_cast<int>(text.lastIndexOf(value.text) + value.text.size());
            columns[{item.text.logicalX * 1000 + fieldEnd, item.text.sizeClass}].emplace_back(
                value.text, value.topLeft.x() + metrics.horizontalAdvance(value.text));
            ++values;
            QVERIFY2(value.topLeft.x() + metrics.horizontalAdvance(value.text) <= at.client.width(),
                     qPrintable(value.text + " leaves the window"));
        }
        QVERIFY2(values >= 4, "the screen shows no values");
        for (const auto& [place, cells] : columns) {
            for (const auto& [text, right] : cells) {
                QVERIFY2(std::abs(right - cells.front().second) <= 1,
                         qPrintable(QString("x=%1 + %2 characters: %3 ends at %4, %5 at %6")
                                        .arg(place.first / 1000)
                                        .arg(place.first % 1000)
                                        .arg(text)
                                        .arg(right)
                                        .arg(cells.front().first)
                                        .arg(cells.front().second)));
            }
        }
    }

    void wordsThatAreValues_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("value");
        QTest::newRow("shares") << "14306.92" << true;
        QTest::newRow("money") << "$10,710.58" << true;
        QTest::newRow("negative money") << "($1,234.50)" << true;
        QTest::newRow("Swiss francs") << "SFr15,492.60" << true;
        QTest::newRow("percentage") << "4.65%" << true;
        QTest::newRow("share of a total") << "( 9.11%)" << true;
        QTest::newRow("negative") << "-0.80" << true;
        QTest::newRow("a value marker") << "********" << true;
        QTest::newRow("a date") << "01-01-96" << false;
        QTest::newRow("a fund number") << "55" << false;
        QTest::newRow("an account number") << "T11-223344" << false;
        QTest::newRow("a name with a dot") << "Intermed. Bond" << false;
        QTest::newRow("a heading") << "Ann.%" << false;
    }

    void wordsThatAreValues()
    {
        QFETCH(QString, word);
        QFETCH(bool, value);
        QCOMPARE(IsValueWord(word), value);
    }

    void figuresAreTabularInEveryScreenFont()
    {
        for (const char* face : {"Courier New", "Helvetica"}) {
            const QFontMetricsF metrics(FontFor({face, 12, 800}, 96));
            for (char digit = '1'; digit <= '9'; ++digit)
                QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)), metrics.horizontalAdvance(QLatin1Char('0')));
        }
    }
};

QTEST_MAIN(ColumnLayoutTest)
#include "column_layout_test.moc"
