/*
 * Tests the Coffermill bank-data command. It reads numbered AcountN.log files from a configured
 * folder and matches each file's name line to a bank account with the same description. It stores
 * that file's balance with today's date, then prints a transcript of updated, unmatched and
 * rejected accounts. The fixture writes four bank accounts and log files under HOME/coffer, and
 * run260 queues an Enter key before running the command. Other tests check case-blind file lookup
 * and the parsing of one file. They also check that a bad folder or broken file leaves both bank
 * files unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "view/screen_codes.h"
#include "storage/account_files.h"
#include "utilities/bank_balances.h"

namespace tallowmere {
namespace {

// Fixed identification, symbol and rate let the tests check that an update changes only quantity
// and date.
Account bank(const char* type, const char* description, double deposit, const char* date)
{
    Account account;
    account.detail = type;
    account.identification = "12-31-99";
    account.description = description;
    account.symbol = "BANK";
    account.quantity = deposit;
    account.rate = 4.5;
    account.date = date;
    return account;
}

class BankBalances : public testing::AccountsTest {
protected:
    BankBalances()
    {
        // A relative folder name is resolved under home, as the "HOME/nowhere" message below
        // shows.
        ctx.home().configuration().coffermillDirectory = "coffer";
        std::filesystem::create_directories(home + "/coffer");
    }

    void writeBanks()
    {
        // The order here fixes the account indexes 0 to 3 that the tests read back.
        writeSet(SetCode::Banks, {bank("CD", "Checking", 100, "03-15-95"), bank("MM", "Savings Plus", 200, "04-15-95"),
                            bank("CH", "Zurich", 300, "05-15-95"), bank("CD", "Old Bond Fund", 400, "06-15-95")});
    }
    void writeCoffermill(const std::string& name, const std::string& text) { writeFile(home + "/coffer/" + name, text); }

    // The Enter key must be queued before the command runs, so the answer is there when it waits
    // for a key.
    void run260()
    {
        ScriptAnswer key;
        key.kind = ScriptAnswer::Kind::Key;
        key.text = "\r";
        run.backend.answers.push(key);
        BankDataCommand(ctx);
    }

    // Joining both files with "|" lets one comparison catch a change to either.
    std::string bankFiles() const
    {
        const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Banks);
        return readFile(files.accountFile) + "|" + readFile(files.holdingsFile);
    }

    // Keeps only text lines and trims trailing blanks; a line of spaces becomes an empty string.
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const TranscriptLine& line : run.backend.textWindow.transcript()) {
            if (line.kind == TranscriptLine::Kind::Text) {
                const std::size_t end = line.text.find_last_not_of(' ');
                lines.push_back(end == std::string::npos ? std::string() : line.text.substr(0, end + 1));
            }
        }
        return lines;
    }
};

// Acount1 sets Checking to 2500.50, but Acount5 also names Checking and its 3000 is kept.
// ACOUNT2.LOG is found, and its padded name matches Savings Plus. Acount3 matches no account and
// is listed with 77.70. acount10's LF-only line ends are accepted. Acount11 and the .bak file are
// ignored, so Old Bond Fund keeps 400 and its old date. 12-10-96 is the scripted day.
TEST_F(BankBalances, BalancesGoToTheAccountsOfTheSameNameWithTodaysDate)
{
    writeBanks();
    writeCoffermill("Acount1.log", "1   2500.50\r\nChecking\r\n");
    // Blanks around a name do not count; the upper-case name is found too.
    writeCoffermill("ACOUNT2.LOG", "  2 1234.00\r\n  Savings Plus  \r\n");
    writeCoffermill("Acount3.log", "3 77.70\r\nNobody here\r\n");
    // The later file of the same name wins.
    writeCoffermill("Acount5.log", "5 3000\r\nChecking\r\n");
    // Swiss francs are taken as they are.
    writeCoffermill("acount10.log", "10 1500.25\nZurich\n");
    // Not an account file: only Acount1 to Acount10 are read.
    writeCoffermill("Acount11.log", "11 999\r\nOld Bond Fund\r\n");
    writeCoffermill("Acount4.log.bak", "4 999\r\nOld Bond Fund\r\n");
    run260();

    const AccountSet banks = ReadAccountSet(ctx.portfolio(), SetCode::Banks);
    ASSERT_EQ(banks.accounts.size(), 4u);
    struct Expected {
        double deposit;
        const char* date;
    };
    const std::vector<Expected> expected{{3000, "12-10-96"}, {1234, "12-10-96"}, {1500.25, "12-10-96"},
                                         {400, "06-15-95"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(banks.accounts[i].description);
        EXPECT_NEAR(banks.accounts[i].quantity, expected[i].deposit, 1e-6);
        EXPECT_EQ(banks.accounts[i].date, expected[i].date);
        EXPECT_DOUBLE_EQ(banks.accounts[i].rate, 4.5);
        EXPECT_EQ(banks.accounts[i].identification, "12-31-99");
    }
    // The set's last-update date is written in month-name form, unlike the account dates.
    EXPECT_EQ(banks.lastUpdate, "Dec-10-96");
    // The balance is stored scrambled, as every quantity.
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(SetCode::Banks).holdingsFile).find("3000.00"), std::string::npos);
    EXPECT_EQ(ctx.shell.screenState, kBankScreen);

    // The transcript leaves blank lines out.
    const std::vector<std::string> wanted{
        " DATA FROM COFFERMILL   coffer",
        " Bank accounts updated :",
        "   A  Checking                 3000.00",
        "   B  Savings Plus             1234.00",
        "   C  Zurich                   1500.25",
        " Bank accounts not in Coffermill (balance kept) :",
        "   D  Old Bond Fund",
        " Coffermill accounts without a bank account of that name :",
        "   Acount3.log  Nobody here                                  77.70",
        "                    Press <ENTER> to continue",
    };
    const std::vector<std::string> report = transcript();
    EXPECT_EQ(report, wanted);
}

// 99999999999 is beyond the 1000000000 bound, so Checking keeps 100 and its old date. Acount2 is
// still applied, and the report names the rejected file and the range.
TEST_F(BankBalances, ABalanceOutsideTheRangeOfADepositIsNamedAndNotStored)
{
    writeBanks();
    writeCoffermill("Acount1.log", "1 99999999999\r\nChecking\r\n");
    writeCoffermill("Acount2.log", "2 1234.00\r\nSavings Plus\r\n");
    run260();
    const AccountSet banks = ReadAccountSet(ctx.portfolio(), SetCode::Banks);
    EXPECT_NEAR(banks.accounts[0].quantity, 100, 1e-6);
    EXPECT_EQ(banks.accounts[0].date, "03-15-95");
    EXPECT_NEAR(banks.accounts[1].quantity, 1234, 1e-6);
    const std::vector<std::string> report = transcript();
    const std::vector<std::string> named{" Coffermill balances not stored :", "   Acount1.log  Checking",
                                         "     99999999999 is outside a quantity from -1000000000 to 1000000000"};
    // std::search requires the three lines next to each other, anywhere in the report.
    EXPECT_NE(std::search(report.begin(), report.end(), named.begin(), named.end()), report.end())
        << ::testing::PrintToString(report);
}

// With no log files, the accounts file stays byte for byte the same. The holdings file differs
// only in its last-update date.
TEST_F(BankBalances, WithoutAccountFilesOnlyTheLastUpdateDateChanges)
{
    writeBanks();
    const std::string accountsBefore = readFile(ctx.portfolio().setPaths(SetCode::Banks).accountFile);
    std::string holdingsBefore = readFile(ctx.portfolio().setPaths(SetCode::Banks).holdingsFile);
    run260();
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(SetCode::Banks).accountFile), accountsBefore);
    // " 12-01-96" is 9 characters with its leading space, the same length as "Dec-10-96". The swap
    // therefore keeps every other byte in place.
    const std::size_t date = holdingsBefore.find(" 12-01-96");
    ASSERT_NE(date, std::string::npos);
    holdingsBefore.replace(date, 9, "Dec-10-96");
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(SetCode::Banks).holdingsFile), holdingsBefore);
}

// A blank or missing folder draws a message on the main window. A balance that is not a number, a
// missing name line or an empty file throws DataFileError naming that file. In every case the bank
// files stay as they were and no transcript is written.
TEST_F(BankBalances, NothingIsWrittenWhenTheFolderOrAFileIsWrong)
{
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
        const char* text;
        const char* message;  // drawn on the main window; empty when the command throws
    };
    const std::vector<Case> cases{
        {"no folder configured", "  ", "Acount1.log", "1 50\r\nChecking\r\n",
         "Directory path to Coffermill is blank: set it in the program configuration"},
        {"a folder that does not exist", "nowhere", "Acount1.log", "1 50\r\nChecking\r\n", "Directory HOME/nowhere not found."},
        {"a balance that is no number", "coffer", "Acount2.log", "2 lots\r\nSavings Plus\r\n", ""},
        {"no name line", "coffer", "Acount2.log", "2 75.00\r\n", ""},
        {"an empty file", "coffer", "Acount9.log", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBanks();
        // Removing the folder drops the previous case's broken file, so each case sees only its
        // own.
        std::filesystem::remove_all(home + "/coffer");
        std::filesystem::create_directories(home + "/coffer");
        // A good file beside the broken one must not be used either.
        writeCoffermill("Acount1.log", "1 50\r\nChecking\r\n");
        writeCoffermill(c.file, c.text);
        ctx.home().configuration().coffermillDirectory = c.folder;
        const std::string before = bankFiles();
        // Clearing the screen keeps findText from matching a message left by an earlier case.
        run.backend.screen.clear();
        if (std::string(c.message).empty()) {
            try {
                BankDataCommand(ctx);
                ADD_FAILURE() << "no error";
            } catch (const DataFileError& error) {
                EXPECT_EQ(error.file(), home + "/coffer/" + c.file);
            }
        } else {
            BankDataCommand(ctx);
            std::string message = c.message;
            // "HOME" in the expected message stands for the fixture's home path and is replaced
            // with it.
            if (message.find("HOME") != std::string::npos)
                message.replace(message.find("HOME"), 4, home);
            EXPECT_TRUE(findText(message)) << message;
        }
        EXPECT_EQ(bankFiles(), before);
        EXPECT_TRUE(transcript().empty());
    }
}

// A directory in place of Acount2.log must make the command throw with that path instead of
// skipping it as absent. The good Acount1 is not stored either.
TEST_F(BankBalances, AnAccountFileThatCannotBeReadIsNamedNotTakenForMissing)
{
    writeBanks();
    writeCoffermill("Acount1.log", "1 50\r\nChecking\r\n");
    std::filesystem::create_directories(home + "/coffer/Acount2.log");
    const std::string before = bankFiles();
    try {
        BankDataCommand(ctx);
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), home + "/coffer/Acount2.log");
    }
    EXPECT_EQ(bankFiles(), before);
}

// An absolute folder is not joined to home. Acount7 names Old Bond Fund, account index 3.
TEST_F(BankBalances, AnAbsoluteFolderIsTakenAsItIs)
{
    writeBanks();
    const std::string elsewhere = home + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    writeFile(elsewhere + "/Acount7.log", "7 42.00\r\nOld Bond Fund\r\n");
    ctx.home().configuration().coffermillDirectory = elsewhere;
    run260();
    EXPECT_NEAR(ReadAccountSet(ctx.portfolio(), SetCode::Banks).accounts[3].quantity, 42.0, 1e-9);
}

// No bank set is written, so the command reports the missing account file, creates none, and
// switches to the Coffermill screen.
TEST_F(BankBalances, APortfolioWithoutBankFileIsToldSo)
{
    writeCoffermill("Acount1.log", "1 50\r\nChecking\r\n");
    BankDataCommand(ctx);
    EXPECT_TRUE(findText("File " + ctx.portfolio().setPaths(SetCode::Banks).accountFile + " not found"));
    EXPECT_FALSE(exists(ctx.portfolio().setPaths(SetCode::Banks).accountFile));
    EXPECT_EQ(ctx.shell.screenState, kCoffermillScreen);
}

// Lookup ignores case, and of "acount2.log" and "Acount2.log" the exact name is expected. Extra
// text before or after the name does not count, so numbers 3 and 4 find nothing. A missing folder
// gives "".
TEST(CoffermillFiles, AreFoundWhateverTheCaseOfTheirNames)
{
    testing::FreshDirectory folder;
    for (const char* name : {"ACOUNT1.LOG", "acount2.log", "Acount2.log", "Acount10.log", "Acount3.log.old",
                             "xAcount4.log"})
        testing::WriteFile(folder / name, "1 1\r\nx\r\n");
    struct Case {
        int number;
        std::string found;
    };
    const std::vector<Case> cases{
        {1, folder / "ACOUNT1.LOG"}, {2, folder / "Acount2.log"}, {3, ""}, {4, ""}, {10, folder / "Acount10.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(FindCoffermillFile(folder.path(), c.number), c.found);
    }
    EXPECT_EQ(FindCoffermillFile(folder / "missing", 1), "");
}

TEST(CoffermillFiles, AccountNamesAreCutAtTheirLength)
{
    // The file number comes from the argument, not the leading 17. The balance is the second word,
    // and later words are ignored. The 40-character name is cut to 35.
    const CoffermillAccount account =
        ParseCoffermillAccount(4, "Acount4.log", "17 -12.5 trailing words\r\n" + std::string(40, 'N') + "\r\n");
    EXPECT_DOUBLE_EQ(account.balance, -12.5);
    EXPECT_EQ(account.name, std::string(35, 'N'));
    EXPECT_EQ(account.number, 4);
}

}  // namespace
}  // namespace tallowmere
