// Portfolio directories, the path table, the fund-group file names and the
// creation of missing account sets.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "base/errors.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"
#include "storage_fixture.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

namespace fs = std::filesystem;

using PortfolioFiles = StorageTest;

// The headers of a freshly created fund-group pair: the holdings header ends in
// two blanks and the single blank that stands for "no update yet".
const std::string kFreshAccountFile = "  0.000000     0     0\r\n";
const std::string kFreshFundHoldings = "     0  0.000000     0   \r\n";
const std::string kFreshFixedHoldings = "     0  0.000000     0\r\n";

// Portfolio 1 lives in the program directory itself, portfolios 2 and 3 and the demonstration
// portfolio each get a subdirectory with a trailing slash, and any other number is refused with a
// CommandError.
TEST_F(PortfolioFiles, EachPortfolioHasItsOwnDirectory)
{
    EXPECT_EQ(PortfolioDirectory(ctx.home().directory(), 1), home + "/");
    EXPECT_EQ(PortfolioDirectory(ctx.home().directory(), 2), home + "/folio2/");
    EXPECT_EQ(PortfolioDirectory(ctx.home().directory(), 3), home + "/folio3/");
    EXPECT_EQ(PortfolioDirectory(ctx.home().directory(), kDemonstrationPortfolio), home + "/demo/");
    EXPECT_THROW(PortfolioDirectory(ctx.home().directory(), 4), CommandError);
}

TEST_F(PortfolioFiles, ThePathTableNamesEveryFileOfThePortfolio)
{
    openPortfolio(3);
    const std::string folio = home + "/folio3/";
    // Each case pairs a pointer to a PortfolioPaths member with its expected path, so one loop
    // checks every entry of the table; `.*` applies the pointer to the open portfolio's paths.
    const struct {
        std::string PortfolioPaths::*member;
        std::string path;
    } cases[] = {
        {&PortfolioPaths::shareLog, folio + "share.log"},     {&PortfolioPaths::optionalStk, folio + "optional.stk"},
        {&PortfolioPaths::shareArc, folio + "share.arc"},     {&PortfolioPaths::salesLog, folio + "sales.log"},
        {&PortfolioPaths::stockAct, folio + "stock.act"},     {&PortfolioPaths::stockStk, folio + "stock.stk"},
        {&PortfolioPaths::bondsAct, folio + "bonds.act"},     {&PortfolioPaths::bondsStk, folio + "bonds.stk"},
        {&PortfolioPaths::banksAct, folio + "banks.act"},     {&PortfolioPaths::banksStk, folio + "banks.stk"},
        {&PortfolioPaths::copyDat, folio + "copy.dat"},       {&PortfolioPaths::historyDat, folio + "history.dat"},
        {&PortfolioPaths::plotterDat, folio + "plotter.dat"}, {&PortfolioPaths::budgetDat, folio + "budget.dat"},
        {&PortfolioPaths::incomeDat, folio + "income.dat"},   {&PortfolioPaths::quoteDat, home + "/quote.dat"},
        {&PortfolioPaths::quoteLog, home + "/quote.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ctx.portfolio().paths().*c.member, c.path);
    }
    EXPECT_EQ(ctx.portfolio().directory(), folio);
    // The bond payment log is found from the home alone, so it lies in the program directory
    // whichever portfolio is open.
    EXPECT_EQ(BondPaymentLogPath(ctx.home()), home + "/bonds.log");
}

TEST_F(PortfolioFiles, FundGroupsKeepTheirAccountsUnderFixedBaseNames)
{
    // The base names of the group table of the fund groups; user groups keep
    // "File1".."File5" whatever the user calls them.
    ctx.home().groupTable()[13] = "My Own Fund";
    // Slot 0 is an empty pad so that a group number indexes the table directly.
    const char* const expected[] = {"",         "Vanguard", "Fidelity", "Rowe",    "Scudder", "Capitol", "Oppenhmr",
                                    "Franklin", "Century",  "Keystone", "Merrill", "Benham",  "Value",   "File1",
                                    "File2",    "File3",    "Fbroker",  "Fidcash", "Vbroker", "File4",   "File5"};
    for (int group = 1; group <= kGroupCount; ++group) {
        SCOPED_TRACE(group);
        EXPECT_EQ(GroupBaseName(ctx.home().groupTable(), group), expected[group]);
    }
    openPortfolio(1);
    // Portfolio 1 keeps its set files directly in the program directory, named by base name plus
    // ".act" or ".stk".
    EXPECT_EQ(ctx.portfolio().setPaths(FundGroupSet(3)).accountFile, home + "/Rowe.act");
    EXPECT_EQ(ctx.portfolio().setPaths(FundGroupSet(3)).holdingsFile, home + "/Rowe.stk");
    EXPECT_EQ(ctx.portfolio().setPaths(FundGroupSet(1)).holdingsFile, home + "/Vanguard.stk");
    EXPECT_EQ(ctx.portfolio().setPaths(SetCode::Stocks).accountFile, home + "/stock.act");
    EXPECT_EQ(ctx.portfolio().setPaths(SetCode::Banks).holdingsFile, home + "/banks.stk");
    EXPECT_EQ(ctx.portfolio().setPaths(SetCode::Bonds).accountFile, home + "/bonds.act");
    // 21 and 93 fall outside both the fund groups and the fixed sets, so asking for their paths is
    // a command error.
    EXPECT_THROW(ctx.portfolio().setPaths(SetCodeFromNumber(21)), CommandError);
    EXPECT_THROW(ctx.portfolio().setPaths(SetCodeFromNumber(93)), CommandError);
}

TEST(SetCodes, OnlyTheFundGroupsAndTheThreeFixedSetsHaveCodes)
{
    // The numbers a log can hold, at the edges of each range.
    const struct {
        int number;
        bool setCode;
        bool fundGroup;
    } cases[] = {{-1, false, false}, {0, false, false},  {1, true, true},    {20, true, true},  {21, false, false},
                 {93, false, false}, {94, true, false}, {95, true, false}, {96, true, false}, {97, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // SetCodeFromNumber accepts any number, so CodeNumber gives it back unchanged even for
        // invalid codes; validity is checked separately by IsSetCode.
        const SetCode code = SetCodeFromNumber(c.number);
        EXPECT_EQ(CodeNumber(code), c.number);
        EXPECT_EQ(IsSetCode(code), c.setCode);
        EXPECT_EQ(IsFundGroupSet(code), c.fundGroup);
        if (!c.setCode) {
            // Only the kind of a real set can be asked for; any other code throws.
            EXPECT_THROW(KindOfSet(code), CommandError);
        }
    }
    EXPECT_EQ(KindOfSet(FundGroupSet(20)), SetKind::FundGroup);
    EXPECT_EQ(KindOfSet(SetCode::Stocks), SetKind::Stocks);
    EXPECT_EQ(KindOfSet(SetCode::Banks), SetKind::Banks);
    EXPECT_EQ(KindOfSet(SetCode::Bonds), SetKind::Bonds);
    // GroupNumber gives back the number a fund-group code was built from.
    EXPECT_EQ(GroupNumber(FundGroupSet(7)), 7);
    // Only the two brokerage groups keep no account set.
    EXPECT_TRUE(IsBrokerageSet(FundGroupSet(kFidelityBrokerageGroup)));
    EXPECT_TRUE(IsBrokerageSet(FundGroupSet(kVanguardBrokerageGroup)));
    EXPECT_FALSE(IsBrokerageSet(FundGroupSet(17)));
    EXPECT_FALSE(IsBrokerageSet(SetCode::Stocks));
}

TEST_F(PortfolioFiles, SetNamesAreTheGroupNameOrTheKindOfSet)
{
    // A Portfolio built directly, without opening the portfolio files, can still name its sets:
    // group 2 takes its name from the group table, and the fixed sets take the name of their kind.
    const Portfolio portfolio(ctx.home(), 2);
    EXPECT_EQ(portfolio.setName(FundGroupSet(2)), "Fidelity");
    EXPECT_EQ(portfolio.setName(SetCode::Stocks), "Stocks");
    EXPECT_EQ(portfolio.setName(SetCode::Banks), "Banks");
    EXPECT_EQ(portfolio.setName(SetCode::Bonds), "Bonds");
}

TEST_F(PortfolioFiles, OpeningPortfolioTwoTheFirstTimeCreatesItsSelectedGroups)
{
    // Groups 16 and 18 are the two brokerage groups, so of the six selected groups only four get a
    // file pair.
    selectGroups({1, 2, 3, 16, 17, 18});
    openPortfolio(2);
    const std::string folio = home + "/folio2/";
    EXPECT_TRUE(fs::is_directory(folio));
    for (const char* base : {"Vanguard", "Fidelity", "Rowe", "Fidcash"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(readFile(folio + base + ".act"), kFreshAccountFile);
        EXPECT_EQ(readFile(folio + base + ".stk"), kFreshFundHoldings);
    }
    // Group 4 (Scudder) was not selected, and the stock set is a fixed set, not a group, so
    // opening creates neither.
    EXPECT_FALSE(exists(folio + "Scudder.stk"));
    EXPECT_FALSE(exists(folio + "Scudder.act"));
    EXPECT_FALSE(exists(folio + "stock.stk"));
    // The brokerage groups' account files hold the brokerage details, not
    // accounts; no holdings file ever goes with them.
    for (const char* base : {"Fbroker", "Vbroker"}) {
        SCOPED_TRACE(base);
        EXPECT_FALSE(exists(folio + base + ".act"));
        EXPECT_FALSE(exists(folio + base + ".stk"));
    }
}

// Each non-default portfolio with existing brokerage details must come through opening and an
// explicit preparation with both files byte for byte unchanged.
TEST_F(PortfolioFiles, TheBrokerageDetailsAreNeverEmptied)
{
    selectGroups({16, 18});
    const std::string details = kFreshAccountFile + "Fidelity Brokerage\r\n555-1234\r\n";
    for (int portfolio : {2, 3, kDemonstrationPortfolio}) {
        SCOPED_TRACE(portfolio);
        const std::string folder = PortfolioDirectory(ctx.home().directory(), portfolio);
        fs::create_directories(folder);
        writeFile(folder + "Fbroker.act", details);
        writeFile(folder + "Vbroker.act", details);
        openPortfolio(portfolio);
        // PrepareAccountSet returns false when it creates nothing, which is always the case for a
        // brokerage set.
        EXPECT_FALSE(PrepareAccountSet(ctx.portfolio(), FundGroupSet(16)));
        EXPECT_FALSE(PrepareAccountSet(ctx.portfolio(), FundGroupSet(18)));
        EXPECT_EQ(readFile(folder + "Fbroker.act"), details);
        EXPECT_EQ(readFile(folder + "Vbroker.act"), details);
        EXPECT_FALSE(exists(folder + "Fbroker.stk"));
        // Not even a backup is made, because nothing was replaced.
        EXPECT_FALSE(exists(folder + "Vbroker.act.bak"));
    }
}

TEST_F(PortfolioFiles, TheSelectionIsReadAgainFromTheConfigurationFile)
{
    // selectGroups stores the selection in the configuration file; the in-memory selection is then
    // changed to group 2 only, to show that opening ignores it.
    selectGroups({3});
    ctx.home().configuration().selection.fill(0);
    ctx.home().configuration().selection[2] = 2;
    // Opening reads the selection again from the file, so Rowe (group 3) is created, Fidelity is
    // not, and entry 3 of the in-memory selection holds 3 again.
    openPortfolio(2);
    EXPECT_TRUE(exists(home + "/folio2/Rowe.stk"));
    EXPECT_FALSE(exists(home + "/folio2/Fidelity.stk"));
    EXPECT_EQ(ctx.home().configuration().selection[3], 3);
}

TEST_F(PortfolioFiles, OpeningPortfolioOneCreatesNoGroupFiles)
{
    selectGroups({1, 2});
    // Even with groups selected, opening portfolio 1 writes no group files; its sets are created
    // only when a screen prepares them.
    openPortfolio(1);
    EXPECT_FALSE(exists(home + "/Vanguard.stk"));
    EXPECT_FALSE(exists(home + "/Fidelity.act"));
    EXPECT_EQ(ctx.portfolio().directory(), home + "/");
}

TEST_F(PortfolioFiles, TheDemonstrationPortfolioSetsAFlagThatANumberedPortfolioKeeps)
{
    selectGroups({2});
    // Opening the demonstration portfolio creates its directory and the selected groups there,
    // just as for a numbered portfolio.
    openPortfolio(kDemonstrationPortfolio);
    EXPECT_TRUE(fs::is_directory(home + "/demo"));
    EXPECT_TRUE(ctx.portfolio().isDemonstration());
    EXPECT_EQ(readFile(home + "/demo/Fidelity.stk"), kFreshFundHoldings);
    // Switching to portfolio 2 afterwards must clear the flag, not carry it over.
    openPortfolio(2);
    EXPECT_FALSE(ctx.portfolio().isDemonstration());
    EXPECT_EQ(ctx.portfolio().directory(), home + "/folio2/");
}

TEST_F(PortfolioFiles, OpeningAPortfolioClearsTheListThatCouldBePicked)
{
    auto list = std::make_shared<ChoiceListScreen>(kChooseFundGroup, 150, 2, nullptr);
    // A pending choice list belongs to the previous portfolio, so opening any portfolio, even
    // portfolio 1, must drop it.
    SetListScreen(ctx, list);
    openPortfolio(1);
    EXPECT_EQ(ctx.shell.listScreen, nullptr);
}

TEST_F(PortfolioFiles, AnExistingHoldingsFileKeepsItsSet)
{
    selectGroups({2});
    fs::create_directories(home + "/folio2");
    const std::string accounts = kFreshAccountFile + "A\r\n123\r\n456\r\nMagellan\r\n\r\n\r\nFMAGX\r\n";
    const std::string holdings = kFreshFundHoldings + "  -587.12500000   0.000   12.50\r\n01-05-96\r\n";
    // Both files of the set already exist and hold an account, so opening must leave them
    // untouched instead of writing fresh headers.
    writeFile(home + "/folio2/Fidelity.act", accounts);
    writeFile(home + "/folio2/Fidelity.stk", holdings);
    openPortfolio(2);
    EXPECT_EQ(readFile(home + "/folio2/Fidelity.act"), accounts);
    EXPECT_EQ(readFile(home + "/folio2/Fidelity.stk"), holdings);
}

TEST_F(PortfolioFiles, RecreatingASetWhoseHoldingsFileIsGoneKeepsItsAccountsAsABackupAndSaysSo)
{
    // The holdings file was deleted; the pair is recreated and the account file
    // emptied, but its accounts survive in Fidelity.act.bak, and the user is
    // told which files and how to restore them, whether the portfolio was being
    // opened or a screen was about to show the set.
    const std::string accounts = kFreshAccountFile + "A\r\n123\r\n456\r\nMagellan\r\n\r\nPWOE\r\nFMAGX\r\n";
    // The same loss is checked on two paths: opening portfolio 2 prepares group 2 itself, while
    // portfolio 1 creates no group files on opening, so there a screen's PrepareAccountSet call is
    // what finds the missing holdings file.
    const struct {
        const char* name;
        int portfolio;
        bool byScreen;
    } cases[] = {{"opening portfolio 2", 2, false}, {"the fund screen of portfolio 1", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup is removed each time so the check after the call proves this run wrote it.
        selectGroups({2, 3});
        const std::string folder = PortfolioDirectory(ctx.home().directory(), c.portfolio);
        fs::create_directories(folder);
        writeFile(folder + "Fidelity.act", accounts);
        fs::remove(folder + "Fidelity.stk");
        fs::remove(folder + "Fidelity.act.bak");
        std::string message;
        try {
            openPortfolio(c.portfolio);
            if (c.byScreen)
                PrepareAccountSet(ctx.portfolio(), FundGroupSet(2));
        } catch (const CommandError& error) {
            message = error.what();
        }
        EXPECT_EQ(readFile(folder + "Fidelity.act"), kFreshAccountFile);
        EXPECT_EQ(readFile(folder + "Fidelity.stk"), kFreshFundHoldings);
        EXPECT_EQ(readFile(folder + "Fidelity.act.bak"), accounts);
        // The message must name the missing holdings file, the emptied account file and the
        // backup, and say how to restore from a backup copy.
        for (const std::string& named : {folder + "Fidelity.stk", folder + "Fidelity.act", folder + "Fidelity.act.bak",
                                         std::string("from a backup copy")}) {
            EXPECT_NE(message.find(named), std::string::npos) << named << " not in: " << message;
        }
        // The portfolio is open all the same, with its other groups prepared.
        EXPECT_EQ(ctx.portfolio().directory(), folder);
        // Rowe is checked only for portfolio 2, since opening portfolio 1 creates no group files.
        if (c.portfolio != 1) {
            EXPECT_TRUE(exists(folder + "Rowe.stk"));
        }
    }
}

TEST_F(PortfolioFiles, AHoldingsFileThatIsThereButCannotBeReadIsNamedAndNothingIsWritten)
{
    // A folder, or a file without read permission, where stock.stk belongs is
    // no missing file: the account file must not be started again empty.
    const std::string accounts = kFreshAccountFile + "A\r\n123\r\n456\r\nAcme\r\n\r\n\r\nACME\r\n";
    const std::string holdings = kFreshFixedHoldings + "  10.00000000   0.000   12.50\r\n01-05-96\r\n";
    const struct {
        const char* name;
        bool folder;
    } cases[] = {{"a folder", true}, {"a file it may not read", false}};
    openPortfolio(1);
    // A root process ignores the permission bits and could read the file anyway, so the
    // unreadable-file case is skipped there.
    for (const auto& c : cases) {
        if (!c.folder && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(c.name);
        writeFile(home + "/stock.act", accounts);
        fs::remove_all(home + "/stock.stk");
        if (c.folder) {
            // A directory stands where stock.stk belongs, so the file exists but cannot be read as
            // a holdings file.
            fs::create_directory(home + "/stock.stk");
        } else {
            writeFile(home + "/stock.stk", holdings);
            fs::permissions(home + "/stock.stk", fs::perms::none);
        }
        try {
            // The failure is a DataFileError naming stock.stk, and the set must not be rebuilt as
            // if the file were missing.
            PrepareAccountSet(ctx.portfolio(), SetCode::Stocks);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), home + "/stock.stk");
        }
        // Read permission is given back so the holdings file can be compared and removed on the
        // next pass.
        if (!c.folder)
            fs::permissions(home + "/stock.stk", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(home + "/stock.act"), accounts);
        // No backup means the account file was never treated as a set to be recreated.
        EXPECT_FALSE(exists(home + "/stock.act.bak"));
        if (!c.folder) {
            EXPECT_EQ(readFile(home + "/stock.stk"), holdings);
        }
    }
}

TEST_F(PortfolioFiles, AnAccountFileHoldingOnlyItsHeaderIsRecreatedWithoutBackup)
{
    selectGroups({2});
    fs::create_directories(home + "/folio2");
    // The account file holds only its header and one blank line, so no accounts are lost and
    // recreating the set needs no backup.
    writeFile(home + "/folio2/Fidelity.act", kFreshAccountFile + "\r\n");
    openPortfolio(2);
    EXPECT_EQ(readFile(home + "/folio2/Fidelity.act"), kFreshAccountFile);
    EXPECT_FALSE(exists(home + "/folio2/Fidelity.act.bak"));
}

TEST_F(PortfolioFiles, ScreensCreateTheirSetOnFirstUseWithTheHeaderOfTheirKind)
{
    openPortfolio(1);
    // PrepareAccountSet returns true when it created the set; the fixed stock set gets the
    // holdings header without the update field.
    EXPECT_TRUE(PrepareAccountSet(ctx.portfolio(), SetCode::Stocks));
    EXPECT_EQ(readFile(home + "/stock.act"), kFreshAccountFile);
    EXPECT_EQ(readFile(home + "/stock.stk"), kFreshFixedHoldings);
    // A fund group gets the fund header, ending in the blank that stands for no update.
    EXPECT_TRUE(PrepareAccountSet(ctx.portfolio(), FundGroupSet(3)));
    EXPECT_EQ(readFile(home + "/Rowe.stk"), kFreshFundHoldings);
    // The set now exists, so preparing it a second time creates nothing and returns false.
    EXPECT_FALSE(PrepareAccountSet(ctx.portfolio(), FundGroupSet(3)));

    // A freshly created set holds no accounts and has no update date yet.
    for (SetCode code : {FundGroupSet(3), SetCode::Stocks}) {
        SCOPED_TRACE(CodeNumber(code));
        const AccountSet set = ReadAccountSet(ctx.portfolio(), code);
        EXPECT_TRUE(set.accounts.empty());
        // Both kinds read back a lastUpdate of a single blank, even though only the fund header
        // ends in one.
        EXPECT_EQ(set.lastUpdate, " ");
    }
}

TEST_F(PortfolioFiles, ACreatedHeaderCarriesTheLastUpdateTextMostRecentlyRead)
{
    openPortfolio(1);
    writeFile(home + "/Vanguard.act", kFreshAccountFile);
    writeFile(home + "/Vanguard.stk", "     0  0.000000     0  12-10-96\r\n");
    // Reading Vanguard's holdings records its update text, " 12-10-96", in the home.
    ReadAccountSet(ctx.portfolio(), FundGroupSet(1));
    EXPECT_EQ(ctx.home().lastUpdateText(), " 12-10-96");
    PrepareAccountSet(ctx.portfolio(), FundGroupSet(3));
    // The new Rowe header is the fixed prefix, two blanks, and then that text: "     0  0.000000
    // 0  " plus " 12-10-96". With nothing read yet, the text is the single blank of
    // kFreshFundHoldings.
    EXPECT_EQ(readFile(home + "/Rowe.stk"), "     0  0.000000     0   12-10-96\r\n");
}

TEST_F(PortfolioFiles, NothingIsLookedForOutsideAPortfolioDirectory)
{
    // Before any portfolio is opened there is no directory, so set paths cannot be built.
    EXPECT_THROW(ctx.portfolio().setPaths(FundGroupSet(1)), CommandError);
    EXPECT_THROW(Portfolio(ctx.home(), 4), CommandError);
    testing::ScriptedContext homeless;
    // A context whose home is empty cannot open even portfolio 1.
    homeless.ctx.useHome("");
    EXPECT_THROW(OpenPortfolioFiles(homeless.ctx, 1), CommandError);
}

}  // namespace
}  // namespace tallowmere::testing
