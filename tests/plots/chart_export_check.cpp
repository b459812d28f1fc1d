// The plots program run as funds or a script runs it: on a data home with
// funds.cfg and one portfolio, exporting charts without a display.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "accounts/accounts_fixture.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::FundAccount;

class PlotsExport : public AccountsTest {
protected:
    PlotsExport()
    {
        selectGroups({1});
        ctx.home().configuration().plotPortfolio = 1;
        saveConfiguration();
        writeSet(FundGroupSet(1), {FundAccount("21", "Growth", 122.5, 1, 16.00)});
        const auto log = [this](const char* date, double shares, double price, int cash) {
            AppendTransaction(ctx.portfolio(), {FundGroupSet(1), "Growth", date, shares, price, cash, shares}, TransactionLayout::Rewrite);
        };
        log("01-02-96", 100, 10.00, 0);
        log("03-01-96", 50, 12.00, 1);
        log("06-03-96", -30, 15.00, 1);
        log("09-02-96", 2.5, 16.00, 0);
        for (int month = 1; month <= 11; ++month)
            AppendPriceHistory(ctx.portfolio(), PriceHistoryEntry{FundGroupSet(1), 10.0 + month * 0.6, "Growth",
                                                      (month < 10 ? "0" : "") + std::to_string(month) + "-15-96"});
    }

    int plots(const std::string& arguments)
    {
        const std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + TALLOWMERE_BINARY_DIR +
                                    "/bin/plots --home '" + home + "' " + arguments + " 2>" + home + "/stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string out(const std::string& name) const { return home + "/" + name; }
};

// The pixels of the value line's blue, which only a drawn value series has.
int valueLinePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (std::abs(colour.red() - 20) < 30 && std::abs(colour.green() - 60) < 30 &&
                std::abs(colour.blue() - 160) < 30)
                ++count;
        }
    }
    return count;
}

TEST_F(PlotsExport, AnAccountsChartAsPngIsDrawnNotBlank)
{
    ASSERT_EQ(plots("--account Growth --export " + out("growth.png")), 0) << readFile(out("stderr.txt"));
    QImage image(QString::fromStdString(out("growth.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1200, 750));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(valueLinePixels(image), 300);
}

TEST_F(PlotsExport, ARangeWithoutTradesStillDrawsTheValueHeldThen)
{
    ASSERT_EQ(plots("--account Growth --from 04-01-96 --to 05-31-96 --export " + out("spring.png")), 0)
        << readFile(out("stderr.txt"));
    EXPECT_GT(valueLinePixels(QImage(QString::fromStdString(out("spring.png")))), 300);
}

TEST_F(PlotsExport, TheGroupAndThePortfolioExportAsPdf)
{
    for (const std::string& choice : {std::string("--set 1"), std::string("")}) {
        SCOPED_TRACE(choice);
        const std::string file = out("chart.pdf");
        std::filesystem::remove(file);
        ASSERT_EQ(plots(choice + " --export " + file), 0) << readFile(out("stderr.txt"));
        const std::string pdf = readFile(file);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_GT(pdf.size(), 2000u);
    }
}

TEST_F(PlotsExport, RefusalsNameTheirCauseAndWriteNoFile)
{
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"unknown account", "--account Nothing --export " + out("x.png"), 1, "has no account \"Nothing\""},
        {"portfolio without data", "--portfolio 2 --export " + out("x.png"), 1, "nothing to plot"},
        {"bad date", "--account Growth --to 2-30 --export " + out("x.png"), 2, "is no date"},
        {"portfolio that is none", "--portfolio 5 --export " + out("x.png"), 1, "no portfolio 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plots(c.arguments), c.status);
        EXPECT_NE(readFile(out("stderr.txt")).find(c.says), std::string::npos) << readFile(out("stderr.txt"));
        EXPECT_FALSE(exists(out("x.png")));
    }
}

}  // namespace
}  // namespace tallowmere
