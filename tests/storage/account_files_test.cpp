// The account and holdings files of all four kinds of set: exact layout, round
// trips, the read rules for markers, PINs and dates, appending, and the files
// that do not follow the layout.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "storage/account_files.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

// The header line of an account file as these tests place it; its fields are never checked by the
// tests.
const std::string kAccountHeader = "  0.000000     0     0\r\n";
const std::string kHoldingsHeader = "     0  0.000000     0   \r\n";

// Builds one seven-line account record, each line ended by CR LF: the letter, line two (markers
// and detail), line three, a fixed description, an empty line five, line six and the symbol; every
// record has letter "A" unless one is given.
std::string accountRecord(const std::string& line2, const std::string& line3 = "X1", const std::string& line6 = "",
                          const std::string& letter = "A")
{
    return letter + "\r\n" + line2 + "\r\n" + line3 + "\r\nSome account\r\n\r\n" + line6 + "\r\nSYM\r\n";
}

std::string holdingRecord(const std::string& date = "06-01-96")
{
    return "  -587.12500000   5.250   12.50\r\n" + date + "\r\n";
}

void expectSameAccount(const Account& read, const Account& written)
{
    EXPECT_EQ(read.letter, written.letter);
    EXPECT_EQ(read.iraFlag, written.iraFlag);
    EXPECT_EQ(read.detail, written.detail);
    EXPECT_EQ(read.identification, written.identification);
    EXPECT_EQ(read.description, written.description);
    EXPECT_EQ(read.line5, written.line5);
    EXPECT_EQ(read.line6, written.line6);
    EXPECT_EQ(read.symbol, written.symbol);
    EXPECT_NEAR(read.quantity, written.quantity, 1e-8);
    EXPECT_DOUBLE_EQ(read.rate, written.rate);
    EXPECT_DOUBLE_EQ(read.price, written.price);
    EXPECT_EQ(read.date, written.date);
}

// Every test in this suite starts with portfolio 1 open, and the tests that switch portfolios do
// so through ctx.
class AccountFiles : public StorageTest {
protected:
    AccountFiles() { openPortfolio(1); }

    // Puts the two texts in place as the set's files.
    AccountSetPaths place(SetCode code, const std::string& accounts, const std::string& holdings)
    {
        // The paths come from the open portfolio, so place writes into whichever portfolio ctx is
        // using at the time.
        const AccountSetPaths files = ctx.portfolio().setPaths(code);
        // The set's files are written into the portfolio directory, which is created here first.
        std::filesystem::create_directories(ctx.portfolio().directory());
        writeFile(files.accountFile, accounts);
        writeFile(files.holdingsFile, holdings);
        return files;
    }
};

TEST_F(AccountFiles, AFundGroupSetIsWrittenLineByLine)
{
    AccountSet set;
    set.code = FundGroupSet(2);
    set.files = ctx.portfolio().setPaths(FundGroupSet(2));
    // The leading blank is part of the last-update text; Rewrite puts it after the header's third
    // number, so the header ends in three blanks before the date.
    set.lastUpdate = " 12-10-96";
    Account& magellan = set.accounts.emplace_back();
    magellan = {"A", 1, "315", "T123-45", "Magellan", "123-45-6789", "1234", "FMAGX", 100, 5.25, 12.5, "06-01-96"};
    // The PIN goes through the digit table (1 -> P, 2 -> W, 3 -> O, 4 -> E), the
    // quantity through 100 / 0.25 - 987.125 = -587.125, both worked by hand.
    EXPECT_EQ(FormatAccountFile(set), kAccountHeader + "A\r\n~315\r\nT123-45\r\nMagellan\r\n123-45-6789\r\nPWOE\r\nFMAGX\r\n");
    EXPECT_EQ(FormatHoldingsFile(set, HoldingWidths::Rewrite),
              "     0  0.000000     0   12-10-96\r\n   -587.12500000   5.250   12.50\r\n06-01-96\r\n");
    EXPECT_EQ(FormatHoldingsFile(set, HoldingWidths::Typed),
              "     0  0.000000     0   12-10-96\r\n   -587.12500000    5.250   12.500\r\n06-01-96\r\n");
}

// One round-trip case; its name becomes the suffix of the test's name through the lambda in the
// instantiation.
struct RoundTripCase {
    const char* name;
    SetCode code;
    std::vector<Account> accounts;
};

class AccountSetRoundTrip : public AccountFiles, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(AccountSetRoundTrip, WhatIsWrittenReadsBackAndRewritesByteForByte)
{
    const RoundTripCase& c = GetParam();
    AccountSet set;
    set.code = c.code;
    set.files = ctx.portfolio().setPaths(c.code);
    set.lastUpdate = "Dec-10-96";
    set.accounts = c.accounts;
    // The holdings file carries the set's last update, so the set is written with both files
    // before it is read.
    WriteAccountFile(ctx.home(), set);
    WriteHoldingsFile(ctx.home(), set);
    const std::string accountText = readFile(set.files.accountFile);
    const std::string holdingsText = readFile(set.files.holdingsFile);

    const AccountSet read = ReadAccountSet(ctx.portfolio(), c.code);
    EXPECT_EQ(read.lastUpdate, "Dec-10-96");
    // After the set has been written and read, the home context holds the same last-update text as
    // the set.
    EXPECT_EQ(ctx.home().lastUpdateText(), "Dec-10-96");
    ASSERT_EQ(read.accounts.size(), c.accounts.size());
    for (std::size_t i = 0; i < c.accounts.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameAccount(read.accounts[i], c.accounts[i]);
    }
    // Writing what was read must give the same bytes as the first write, so reading drops nothing
    // that writing puts in, markers, widths and dates included.
    WriteAccountFile(ctx.home(), read);
    WriteHoldingsFile(ctx.home(), read);
    EXPECT_EQ(readFile(set.files.accountFile), accountText);
    EXPECT_EQ(readFile(set.files.holdingsFile), holdingsText);
}

// Dates lie after the reference date 01-01-96 where they are clamped (funds,
// bonds); stocks and banks keep even older dates.
INSTANTIATE_TEST_SUITE_P(
    AllKindsOfSet, AccountSetRoundTrip,
    ::testing::Values(
        RoundTripCase{"funds", FundGroupSet(2),
                      {{"A", 1, "315", "T123-45", "Magellan", "123-45-6789", "1234", "FMAGX", 100.125, 0, 85.37,
                        "06-01-96"},
                       {"B", 0, "28", "98765", "Puritan Fund Inc.X", "", "", "FPURX", 3.5, 4.5, 16.02, "12-10-96"}}},
        RoundTripCase{"stocks", SetCode::Stocks,
                      {{"A", 0, "", "IBM", "Intl Business Mach", "", "", "IBM", 50, 1.2, 160.25, "03-15-90"},
                       {"B", 1, "", "T", "AT&T", "", "", "T", 0.5, 0, 600000, "11-30-96"}}},
        RoundTripCase{"banks", SetCode::Banks,
                      {{"A", 0, "CD", "06-30-97", "First National CD", "", "", "BANK", 10000, 5.5, 0, "02-01-94"},
                       {"B", 1, "CH", "", "Zurich savings", "", "", "BANK", 2500.75, 1.25, 0, "07-04-96"}}},
        RoundTripCase{"bonds", SetCode::Bonds,
                      {{"A", 1, "", "CH", "Swiss Confed 4%", "01-15-95", "01-15-05", "BOND", 10, 4, 101.5, "05-01-96"},
                       {"B", 0, "1", "US-T", "Treasury 6 1/4", "11-20-96", "08-15-23", "BOND", 25, 6.25, 98.75,
                        "11-20-96"}}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(AccountFiles, MarkersAreTakenOffLineTwoAndTheIraMarkerIsPutBack)
{
    // Each case gives line two as stored, whether the new-issue mark is kept, the IRA flag and
    // detail expected from reading, and line two as FormatAccountFile writes it again.
    const struct {
        SetCode code;
        const char* stored;
        NewIssueMark mark;
        int iraFlag;
        const char* detail;
        const char* rewritten;
    } cases[] = {
        {FundGroupSet(2), "~315", NewIssueMark::Remove, 1, "315", "~315"},
        {SetCode::Banks, "~CD", NewIssueMark::Remove, 1, "CD", "~CD"},
        // An IRA bond bought as a new issue: the bond screen's rewrite keeps "~" alone.
        {SetCode::Bonds, "~*", NewIssueMark::Remove, 1, "", "~"},
        // The bond payment processing keeps the new-issue mark and writes it back.
        {SetCode::Bonds, "~*", NewIssueMark::Keep, 1, "*", "~*"},
        {SetCode::Bonds, "*", NewIssueMark::Remove, 0, "", ""},
        {SetCode::Bonds, "*", NewIssueMark::Keep, 0, "*", "*"},
        {SetCode::Bonds, "*~", NewIssueMark::Remove, 2, "", "~"},
        {SetCode::Bonds, "1", NewIssueMark::Remove, 0, "1", "1"},
        {SetCode::Stocks, "", NewIssueMark::Remove, 0, "", ""},
    };
    // The "*~" case shows the IRA marker after the new-issue mark still counts: it reads as flag
    // 2, and the rewrite puts a single "~" first, dropping the "*" under Remove.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case places fresh files, so no case depends on what an earlier one left.
        place(c.code, kAccountHeader + accountRecord(c.stored), kHoldingsHeader + holdingRecord());
        const AccountSet set = ReadAccountSet(ctx.portfolio(), c.code, c.mark);
        ASSERT_EQ(set.accounts.size(), 1u);
        EXPECT_EQ(set.accounts[0].iraFlag, c.iraFlag);
        EXPECT_EQ(set.accounts[0].detail, c.detail);
        // The whole file is compared, so the marker must come back in front of the detail and no
        // other line may change.
        EXPECT_EQ(FormatAccountFile(set), kAccountHeader + accountRecord(c.rewritten));
    }
}

TEST_F(AccountFiles, APinGivenWithBlanksIsStoredAndReadWithoutThem)
{
    Account account{"A", 0, "315", "123", "Magellan", "", "12 34", "FMAGX", 1, 0, 10, "06-01-96"};
    // Each append in these tests comes after PrepareAccountSet has set up the set's files.
    PrepareAccountSet(ctx.portfolio(), FundGroupSet(2));
    AppendAccount(ctx.portfolio(), FundGroupSet(2), account);
    // The blank is dropped before the digits go through the table, so "12 34" is stored like
    // "1234".
    EXPECT_NE(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).accountFile).find("\r\nPWOE\r\n"), std::string::npos);
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(2)).accounts.at(0).line6, "1234");
}

TEST_F(AccountFiles, HoldingDatesFollowTheReadRulesOfTheirSet)
{
    // Reference date 01-01-96, today 12-10-96 (the fixture's).
    const struct {
        // Each case gives the set, whether the demonstration portfolio is used, the stored date
        // and the date expected after reading.
        const char* name;
        SetCode code;
        bool demonstration;
        const char* stored;
        const char* read;
    } cases[] = {
        {"fund before the reference date", FundGroupSet(2), false, "06-01-94", "01-01-96"},
        {"fund without a date", FundGroupSet(2), false, "", "12-10-96"},
        {"fund reset by the log clean-up", FundGroupSet(2), false, "*06-01-96", "06-01-96"},
        {"fund reset to an old date", FundGroupSet(2), false, "*06-01-94", "01-01-96"},
        {"bond before the reference date", SetCode::Bonds, false, "06-01-94", "01-01-96"},
        {"stock before the reference date", SetCode::Stocks, false, "06-01-94", "06-01-94"},
        {"stock without a date", SetCode::Stocks, false, "", ""},
        {"bank before the reference date", SetCode::Banks, false, "06-01-94", "06-01-94"},
        {"bank with a mark inside the date", SetCode::Banks, false, "06*-01-94", "06-01-94"},
        {"bank with a leading mark", SetCode::Banks, false, "*06-01-94", "06-01-94"},
        {"bank with a mark after the eighth character", SetCode::Banks, false, "06-01-94*", "06-01-94*"},
        {"demonstration fund keeps its old date", FundGroupSet(2), true, "06-01-94", "06-01-94"},
        {"demonstration bond keeps its empty date", SetCode::Bonds, true, "", ""},
    };
    // The cases show the rules: funds and bonds raise a date before the reference date to that
    // date, and an empty fund date becomes today; a fund date's leading "*" is dropped before that
    // check; stocks and banks keep old and empty dates; a bank drops a "*" within its first eight
    // characters but keeps one after them; the demonstration portfolio keeps its dates as stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The portfolio is chosen per case, so a demonstration case does not leave the next case
        // reading from the demonstration portfolio.
        ctx.usePortfolio(c.demonstration ? kDemonstrationPortfolio : 1);
        place(c.code, kAccountHeader + accountRecord(""), kHoldingsHeader + holdingRecord(c.stored));
        EXPECT_EQ(ReadAccountSet(ctx.portfolio(), c.code).accounts.at(0).date, c.read);
    }
}

TEST_F(AccountFiles, AnUnreadableHoldingDateIsKeptAndReportedWithTheSet)
{
    // Only the first holding's date has month 13; the second is valid, so exactly one account is
    // reported.
    place(FundGroupSet(2), kAccountHeader + accountRecord("1") + accountRecord("2", "X2", "", "B"),
          kHoldingsHeader + holdingRecord("13-01-96") + holdingRecord("06-01-96"));
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    EXPECT_EQ(set.accounts.at(0).date, "13-01-96");
    // The list holds 1 for the first account, so accounts are counted from 1, and reading goes on
    // past the bad date instead of stopping.
    EXPECT_EQ(set.unreadableDates, std::vector<int>{1});
}

TEST_F(AccountFiles, TheLastUpdateTextIsTheEndOfTheHoldingsHeader)
{
    // The cases show the last-update text is at most nine characters from the end of the header,
    // so extra blanks before a date fall away, and a header with no date, with or without trailing
    // blanks, gives a single blank.
    const struct {
        const char* header;
        const char* lastUpdate;
    } cases[] = {
        {"     0  0.000000     0  12-10-96", " 12-10-96"},
        {"     0  0.000000     0  Dec-10-96", "Dec-10-96"},
        {"     0  0.000000     0   12-10-96", " 12-10-96"},
        {"0 0.0 0    12-10-96", " 12-10-96"},
        {"     0  0.000000     0   ", " "},
        {"     0  0.000000     0", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const AccountSet set =
            ParseAccountSet(FundGroupSet(2), ctx.portfolio().setPaths(FundGroupSet(2)), kAccountHeader, std::string(c.header) + "\r\n", NewIssueMark::Remove);
        EXPECT_EQ(set.lastUpdate, c.lastUpdate);
    }
}

TEST_F(AccountFiles, ANewAccountIsAppendedWithTheWidthsOfTypedValues)
{
    PrepareAccountSet(ctx.portfolio(), SetCode::Bonds);
    // A new-issue bond in an IRA, its symbol typed with a small "t".
    Account bond{"A", 1, "*", "treas", "Treasury 6 1/4", "11-20-96", "08-15-23", "BOND", 100, 6.25, 98.75, "12-10-96"};
    AppendAccount(ctx.portfolio(), SetCode::Bonds, bond);
    const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Bonds);
    // Line three gets its first letter raised, "treas" becoming "Treas", and the IRA flag with the
    // "*" detail gives "~*" on line two.
    EXPECT_EQ(readFile(files.accountFile),
              kAccountHeader + "A\r\n~*\r\nTreas\r\nTreasury 6 1/4\r\n11-20-96\r\n08-15-23\r\nBOND\r\n");
    EXPECT_EQ(readFile(files.holdingsFile),
              "     0  0.000000     0\r\n   -587.12500000    6.250   98.750\r\n12-10-96\r\n");
}

TEST_F(AccountFiles, ASetTakesThirtyAccountsAndRefusesTheThirtyFirst)
{
    PrepareAccountSet(ctx.portfolio(), SetCode::Stocks);
    for (int position = 1; position <= kMaxAccounts; ++position)
        AppendAccount(ctx.portfolio(), SetCode::Stocks, {AccountLetter(position), 0, "", "S", "Share", "", "", "S", 1, 0, 1, "12-10-96"});
    const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Stocks);
    const std::string accounts = readFile(files.accountFile);
    const std::string holdings = readFile(files.holdingsFile);
    EXPECT_EQ(CountHoldingRecords(files.holdingsFile), 30);
    EXPECT_THROW(AppendAccount(ctx.portfolio(), SetCode::Stocks, {"_", 0, "", "S", "Share", "", "", "S", 1, 0, 1, "12-10-96"}),
                 CommandError);
    EXPECT_EQ(readFile(files.accountFile), accounts);
    EXPECT_EQ(readFile(files.holdingsFile), holdings);

    const AccountSet set = ReadAccountSet(ctx.portfolio(), SetCode::Stocks);
    ASSERT_EQ(set.accounts.size(), 30u);
    EXPECT_EQ(set.accounts.front().letter, "A");
    EXPECT_EQ(set.accounts[26].letter, "[");
    EXPECT_EQ(set.accounts[27].letter, "\\");
    EXPECT_EQ(set.accounts[28].letter, "]");
    EXPECT_EQ(set.accounts.back().letter, "^");
}

TEST_F(AccountFiles, AnAccountIsNeverAppendedToADamagedFile)
{
    // One good append first, so each damaged case starts from a set that was itself written by
    // AppendAccount.
    const Account share{"A", 0, "", "S", "Share", "", "", "S", 1, 0, 1, "12-10-96"};
    PrepareAccountSet(ctx.portfolio(), SetCode::Stocks);
    AppendAccount(ctx.portfolio(), SetCode::Stocks, share);
    const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Stocks);
    const std::string accounts = readFile(files.accountFile);
    const std::string holdings = readFile(files.holdingsFile);
    const struct {
        const char* name;
        std::string file;
        std::string accountText;
        std::string holdingsText;
    } cases[] = {
        {"half an account at the end", files.accountFile, accounts + "B\r\n", holdings},
        {"NUL bytes after the holdings", files.holdingsFile, accounts, holdings + std::string(4, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written again for each case, so the second case does not start from the
        // first one's damage.
        writeFile(files.accountFile, c.accountText);
        writeFile(files.holdingsFile, c.holdingsText);
        try {
            AppendAccount(ctx.portfolio(), SetCode::Stocks, share);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            // The error must name the damaged file: the account file for the half record, the
            // holdings file for the NUL bytes.
            EXPECT_EQ(error.file(), c.file);
        }
        EXPECT_EQ(readFile(files.accountFile), c.accountText);
        EXPECT_EQ(readFile(files.holdingsFile), c.holdingsText);
    }
}

TEST_F(AccountFiles, ALongDescriptionIsReadAndRewrittenWithItsFirstEighteenCharacters)
{
    PrepareAccountSet(ctx.portfolio(), FundGroupSet(2));
    AppendAccount(ctx.portfolio(), FundGroupSet(2), {"A", 0, "1", "2", "Twenty-five characters..", "", "", "S", 1, 0, 1, "06-01-96"});
    EXPECT_NE(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).accountFile).find("Twenty-five characters..\r\n"), std::string::npos);
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    EXPECT_EQ(set.accounts.at(0).description, "Twenty-five charac");
    WriteAccountFile(ctx.home(), set);
    EXPECT_NE(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).accountFile).find("\r\nTwenty-five charac\r\n\r\n"), std::string::npos);
}

TEST_F(AccountFiles, LinesFiveAndSixOfABondAreReadToTenCharacters)
{
    // Both dates are eleven characters with an "x" at the end; reading keeps ten, which drops the
    // "x".
    place(SetCode::Bonds, kAccountHeader + "A\r\n\r\nB1\r\nBond\r\n11-20-1996x\r\n08-15-2023x\r\nBOND\r\n",
          kHoldingsHeader + holdingRecord());
    const Account bond = ReadAccountSet(ctx.portfolio(), SetCode::Bonds).accounts.at(0);
    EXPECT_EQ(bond.line5, "11-20-1996");
    EXPECT_EQ(bond.line6, "08-15-2023");
}

// One damaged set: its two texts, whether the error must name the account file or the holdings
// file, the line it must report (counted from 1), and its full expected message.
struct BrokenSet {
    const char* name;
    std::string accounts;
    std::string holdings;
    bool inAccountFile;
    int line;
    std::string expected;
};

TEST_F(AccountFiles, AFileThatBreaksItsLayoutIsReportedAndNothingIsWritten)
{
    // Builds 31 records, each with a holding, to pass the limit of 30 by one.
    std::string thirtyOne = kAccountHeader;
    std::string thirtyOneHoldings = kHoldingsHeader;
    for (int i = 1; i <= 31; ++i) {
        thirtyOne += accountRecord("");
        thirtyOneHoldings += holdingRecord();
    }
    const BrokenSet cases[] = {
        {"number that does not parse", kAccountHeader + accountRecord(""),
         kHoldingsHeader + "  -587.12500000   5,250   12.50\r\n06-01-96\r\n", false, 2,
         "expected the rate of account 1 as a number, found \"5,250\""},
        {"account record cut short", kAccountHeader + "A\r\n315\r\n123\r\nMagellan\r\n",
         kHoldingsHeader + holdingRecord(), true, 6, "expected line 5 of account 1, but the file ends here"},
        {"holdings file shorter than the account file", kAccountHeader + accountRecord("") + accountRecord(""),
         kHoldingsHeader + holdingRecord(), false, 4,
         "expected the holding of account 2, but the file ends here (the account file lists more)"},
        {"holding without its date", kAccountHeader + accountRecord(""),
         kHoldingsHeader + "  -587.12500000   5.250   12.50\r\n", false, 3,
         "expected the date of account 1, but the file ends here"},
        {"thirty-one accounts", thirtyOne, thirtyOneHoldings, true, 212,
         "expected at most 30 accounts, but the file holds more"},
        {"empty account file", "", kHoldingsHeader, true, 1,
         "expected the account file's header, but the file ends here"},
        {"holdings header with a word", kAccountHeader, "     0  zero     0\r\n", false, 1,
         "expected the holdings file's header as a number, found \"zero\""},
        // The account file lost its last record: the next rewrite of the
        // holdings file would drop the fourth holding for good.
        {"account file missing its last record",
         kAccountHeader + accountRecord("1") + accountRecord("2", "X2", "", "B") + accountRecord("3", "X3", "", "C"),
         kHoldingsHeader + holdingRecord() + holdingRecord() + holdingRecord() + holdingRecord(), false, 8,
         "expected the end of the file after 3 holdings, as the account file " + home
             + "/Fidelity.act lists 3 accounts, but there is more; the two files disagree"},
        {"holding written twice", kAccountHeader + accountRecord(""),
         kHoldingsHeader + holdingRecord() + holdingRecord(), false, 4,
         "expected the end of the file after 1 holding, as the account file " + home
             + "/Fidelity.act lists 1 account, but there is more; the two files disagree"},
        {"junk after the last holding", kAccountHeader + accountRecord(""),
         kHoldingsHeader + holdingRecord() + "\r\nxx\r\n", false, 4,
         "expected the end of the file after 1 holding, as the account file " + home
             + "/Fidelity.act lists 1 account, but there is more; the two files disagree"},
        {"holdings without accounts", kAccountHeader, kHoldingsHeader + holdingRecord(), false, 2,
         "expected the end of the file after 0 holdings, as the account file " + home
             + "/Fidelity.act lists 0 accounts, but there is more; the two files disagree"},
    };
    // Every case must throw DataFileError with the right file, line and message, and leave both
    // files exactly as placed, so a damaged set is never written back while it is read.
    for (const BrokenSet& c : cases) {
        SCOPED_TRACE(c.name);
        const AccountSetPaths files = place(FundGroupSet(2), c.accounts, c.holdings);
        try {
            ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), c.inAccountFile ? files.accountFile : files.holdingsFile);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.expected(), c.expected);
        }
        EXPECT_EQ(readFile(files.accountFile), c.accounts);
        EXPECT_EQ(readFile(files.holdingsFile), c.holdings);
        // Nor may reading leave a temporary copy beside the holdings file.
        EXPECT_FALSE(exists(files.holdingsFile + ".tmp"));
    }
}

TEST_F(AccountFiles, EveryLineEndReadsAlike)
{
    // CR LF as written, LF from Unix editors, a CR alone from old Macintosh
    // editors: the same set in each.
    const std::string accounts = kAccountHeader + accountRecord("315") + accountRecord("316", "X2", "", "B");
    const std::string holdings = kHoldingsHeader + holdingRecord() + holdingRecord("07-01-96");
    const struct {
        const char* name;
        const char* lineEnd;
    } cases[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    // Swaps each CR LF pair for the line end under test; a lone CR or LF in the text would be
    // copied as it is.
    auto withLineEnds = [](std::string text, const std::string& lineEnd) {
        std::string converted;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "\r\n") == 0) {
                converted += lineEnd;
                // Skips the LF of the pair just replaced.
                ++i;
            } else {
                converted += text[i];
            }
        }
        return converted;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(FundGroupSet(2), withLineEnds(accounts, c.lineEnd), withLineEnds(holdings, c.lineEnd));
        const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
        ASSERT_EQ(set.accounts.size(), 2u);
        EXPECT_EQ(set.accounts[1].letter, "B");
        EXPECT_EQ(set.accounts[1].detail, "316");
        EXPECT_EQ(set.accounts[1].description, "Some account");
        EXPECT_EQ(set.accounts[1].symbol, "SYM");
        EXPECT_EQ(set.accounts[1].date, "07-01-96");
        // The holding's stored -587.125 reads as 100 whatever ends its lines.
        EXPECT_NEAR(set.accounts[0].quantity, 100, 1e-9);
        // CountHoldingRecords must agree with the reader for each line end.
        EXPECT_EQ(CountHoldingRecords(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), 2);
    }
}

TEST_F(AccountFiles, HugeValuesAreReadAndValuesBeyondRealsAreReportedWithFileAndLine)
{
    // 1e308 is a valid Real: the set reads (the screens show what does not fit).
    place(FundGroupSet(2), kAccountHeader + accountRecord(""), kHoldingsHeader + "  1e308   1e308   -1e308\r\n06-01-96\r\n");
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    ASSERT_EQ(set.accounts.size(), 1u);
    EXPECT_GT(set.accounts[0].quantity, 1e307);
    EXPECT_DOUBLE_EQ(set.accounts[0].rate, 1e308);
    EXPECT_DOUBLE_EQ(set.accounts[0].price, -1e308);

    const struct {
        const char* value;
        const char* field;
    } beyond[] = {{"1e309", "the quantity"}, {"-1e400", "the quantity"}, {"inf", "the quantity"}, {"nan", "the quantity"}};
    for (const auto& c : beyond) {
        SCOPED_TRACE(c.value);
        const AccountSetPaths files =
            place(FundGroupSet(2), kAccountHeader + accountRecord(""), kHoldingsHeader + c.value + "   5.250   12.50\r\n06-01-96\r\n");
        try {
            ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), files.holdingsFile);
            EXPECT_EQ(error.line(), 2);
            // Only part of the message is checked: the field and the account it belongs to.
            EXPECT_NE(error.expected().find(std::string(c.field) + " of account 1 as a number"), std::string::npos)
                << error.expected();
        }
    }
}

TEST_F(AccountFiles, TextsAreCutByCharactersNeverInsideOne)
{
    // 17 letters and an "é" (two bytes) are the 18 characters a description
    // keeps; the header's last nine characters hold one as well.
    const std::string description = "Caisse d'épargne, Genève";
    const std::string accounts = kAccountHeader + "A\r\n1\r\nX1\r\n" + description + "\r\n\r\n\r\nSYM\r\n";
    place(FundGroupSet(2), accounts, "     0  0.000000     0  Déc-10-96\r\n" + holdingRecord());
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    // The expected text is 18 characters but 19 bytes; a cut by bytes would keep one byte fewer.
    EXPECT_EQ(set.accounts.at(0).description, "Caisse d'épargne, ");
    // "Déc-10-96" is nine characters but ten bytes, so the header is cut by characters too.
    EXPECT_EQ(set.lastUpdate, "Déc-10-96");
}

TEST_F(AccountFiles, AMissingSetIsReportedByName)
{
    try {
        // No files were placed for this set, so the error names the account file it looked for
        // under home.
        ReadAccountSet(ctx.portfolio(), FundGroupSet(5));
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), home + "/Capitol.act");
    }
}

}  // namespace
}  // namespace tallowmere::testing
