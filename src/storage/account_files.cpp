#include "storage/account_files.h"

#include "base/dates.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/utf8_text.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"
#include "storage/quantity_scrambling.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr std::size_t kLineLength = 20;
constexpr std::size_t kDescriptionLength = 18;
constexpr std::size_t kBondDateLength = 10;
// The holdings header's text after its numbers is read up to 60 characters, and only its last nine
// are kept.
constexpr std::size_t kRestOfHeaderLength = 60;
constexpr std::size_t kLastUpdateLength = 9;

// Labels each read for the reader's messages, e.g. ofAccount("the rate", 3) gives "the rate of
// account 3".
std::string ofAccount(const char* what, std::size_t number)
{
    return std::string(what) + " of account " + std::to_string(number);
}

// The last-update text is the last nine characters after the header's numbers:
// "  12-10-96" keeps " 12-10-96", "  Dec-10-96" keeps "Dec-10-96". A header
// without a date (a fresh set) reads as a single blank.
std::string lastUpdateFrom(DataFileReader& holdings)
{
    // The header's two numbers and its integer are read only to move past them; countHoldings
    // relies on this too, to skip the header.
    holdings.number("the holdings file's header");
    holdings.number("the holdings file's header");
    holdings.integer("the holdings file's header");
    const std::string rest = holdings.text(kRestOfHeaderLength, "the rest of the holdings file's header");
    if (rest.find_first_not_of(' ') == std::string::npos)
        return " ";
    // Counting and cutting go by characters, not bytes, so a multibyte text is not split: "
    // Dec-10-96" has 11 characters, so the first 2 are cut, and substr from their byte length
    // leaves "Dec-10-96". Text of nine characters or fewer is returned whole, without padding.
    const std::size_t characters = CharacterCount(rest);
    if (characters <= kLastUpdateLength)
        return rest;
    return rest.substr(CutToCharacters(rest, characters - kLastUpdateLength).size());
}

// The stored quantity is scrambled, and UnscrambleQuantity gives the true one. The three numbers
// share a line, so endLine is needed before the date, which is read from the next line.
void readHolding(DataFileReader& holdings, Account& account, std::size_t number)
{
    account.quantity = UnscrambleQuantity(holdings.number(ofAccount("the quantity", number)));
    account.rate = holdings.number(ofAccount("the rate", number));
    account.price = holdings.number(ofAccount("the price", number));
    holdings.endLine();
    account.date = holdings.text(kLineLength, ofAccount("the date", number));
}

bool pinIsEncoded(SetKind kind)
{
    return kind == SetKind::FundGroup || kind == SetKind::Stocks;
}

void applyReadRules(SetKind kind, NewIssueMark mark, Account& account)
{
    // The position is kept 1-based so that 0 can mean no marker: detail "~IRA" gives iraFlag 1 and
    // detail "IRA". Only the first "~" is taken out.
    const auto ira = account.detail.find(kIraMarker);
    account.iraFlag = ira == std::string::npos ? 0 : static_cast<int>(ira) + 1;
    if (ira != std::string::npos)
        account.detail.erase(ira, 1);
    if (mark == NewIssueMark::Remove) {
        const auto newIssue = account.detail.find(kNewIssueMarker);
        if (newIssue != std::string::npos)
            account.detail.erase(newIssue, 1);
    }
    if (pinIsEncoded(kind) && !account.line6.empty() && account.line6 != kEmptyStockLine)
        account.line6 = ScrambleDigits(account.line6, Scramble::Reveal);
    // A fund holding reset by the log clean-up carries "*" before its date; bank
    // dates may carry one anywhere in their first eight characters.
    if (kind == SetKind::Banks) {
        const auto star = account.date.find('*');
        // Only the first "*" counts. If it sits at position 8 or later in a bank date, it stays
        // part of the date.
        if (star != std::string::npos && star < 8)
            account.date.erase(star, 1);
    } else if (!account.date.empty() && account.date.front() == '*') {
        account.date.erase(0, 1);
    }
}

void appendAccountLines(DataFileText& file, SetKind kind, const Account& account)
{
    const std::string line2 = account.iraFlag != 0 ? std::string(1, kIraMarker) + account.detail : account.detail;
    const std::string line6 = pinIsEncoded(kind) && !account.line6.empty() && account.line6 != kEmptyStockLine
        ? ScrambleDigits(account.line6, Scramble::Hide)
        : account.line6;
    file.line(RecordLine().text(account.letter))
        .line(RecordLine().text(line2))
        .line(RecordLine().text(account.identification))
        .line(RecordLine().text(account.description))
        .line(RecordLine().text(account.line5))
        .line(RecordLine().text(line6))
        .line(RecordLine().text(account.symbol));
}

void appendHoldingLines(DataFileText& file, const Account& account, HoldingWidths widths)
{
    // One line holds the scrambled quantity, the rate and the price; the next line holds the date.
    // readHolding reads back this same layout.
    RecordLine values;
    values.number(ScrambleQuantity(account.quantity), 16, 8);
    if (widths == HoldingWidths::Rewrite)
        values.number(account.rate, 8, 3).number(account.price, 8, 2);
    else
        values.number(account.rate, 9, 3).number(account.price, 9, 3);
    file.line(values).line(RecordLine().text(account.date));
}

}  // namespace

std::string AccountLetter(int position)
{
    // 64 is the ASCII code just before "A", so position 1 gives "A", 27 gives "[" and 30 gives
    // "^".
    return std::string(1, static_cast<char>(64 + position));
}

AccountSet ParseAccountSet(SetCode setCode, const AccountSetPaths& files, std::string_view accountText,
                           std::string_view holdingsText, NewIssueMark mark)
{
    const SetKind kind = KindOfSet(setCode);
    AccountSet set;
    set.code = setCode;
    set.files = files;

    DataFileReader accounts(files.accountFile, accountText);
    accounts.number("the account file's header");
    accounts.number("the account file's header");
    accounts.integer("the account file's header");
    accounts.endLine();

    DataFileReader holdings(files.holdingsFile, holdingsText);
    // The holdings header is read now so that both readers start at their first record.
    set.lastUpdate = lastUpdateFrom(holdings);

    const std::size_t personalLength = kind == SetKind::Bonds ? kBondDateLength : kLineLength;
    while (!accounts.atEnd()) {
        // The check runs before a new account is added, so exactly 30 accounts pass and a 31st
        // fails.
        if (set.accounts.size() == kMaxAccounts)
            accounts.fail("at most 30 accounts, but the file holds more");
        const std::size_t number = set.accounts.size() + 1;
        Account& account = set.accounts.emplace_back();
        account.letter = accounts.text(kLineLength, ofAccount("line 1 (the letter)", number));
        account.detail = accounts.text(kLineLength, ofAccount("line 2", number));
        account.identification = accounts.text(kLineLength, ofAccount("line 3", number));
        account.description = accounts.text(kDescriptionLength, ofAccount("line 4 (the description)", number));
        account.line5 = accounts.text(personalLength, ofAccount("line 5", number));
        account.line6 = accounts.text(personalLength, ofAccount("line 6", number));
        account.symbol = accounts.text(kLineLength, ofAccount("line 7", number));

        // A holdings file shorter than the account file fails at the first account that has no
        // holding.
        if (holdings.atEnd())
            holdings.fail(ofAccount("the holding", number) + ", but the file ends here (the account file lists more)");
        readHolding(holdings, account, number);
        // The read rules touch the date, so they must run after readHolding has filled it.
        applyReadRules(kind, mark, account);
    }
    // The two files list the same accounts: a holding more (an account record
    // lost from the account file, a record written twice, junk after the last
    // one) would be dropped by the next rewrite of the holdings file.
    if (!holdings.atEnd()) {
        const std::size_t count = set.accounts.size();
        holdings.fail("the end of the file after " + std::to_string(count) + " holding"
                      + (count == 1 ? "" : "s") + ", as the account file " + files.accountFile + " lists "
                      + std::to_string(count) + " account" + (count == 1 ? "" : "s")
                      + ", but there is more; the two files disagree");
    }
    return set;
}

void ClampHoldingDates(AccountSet& set, std::string_view referenceDate, const ClockReading& today, bool demonstration)
{
    const SetKind kind = KindOfSet(set.code);
    // The demonstration portfolio keeps its dates.
    if ((kind != SetKind::FundGroup && kind != SetKind::Bonds) || demonstration)
        return;
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        // ClampDate returning false marks a date that cannot be read. Positions are 1-based to
        // match the screens' rows: accounts[0] is recorded as 1.
        if (!ClampDate(set.accounts[i].date, referenceDate, today))
            set.unreadableDates.push_back(static_cast<int>(i) + 1);
    }
}

AccountSet ReadAccountSet(const Portfolio& portfolio, SetCode setCode, NewIssueMark mark)
{
    DataHome& home = portfolio.home();
    const AccountSetPaths files = portfolio.setPaths(setCode);
    const std::string accountText = LoadDataFile(home, files.accountFile);
    const std::string holdingsText = LoadDataFile(home, files.holdingsFile);
    // Parsing throws before setLastUpdateText, so a failed read leaves the home's last-update text
    // unchanged.
    AccountSet set = ParseAccountSet(setCode, files, accountText, holdingsText, mark);
    ClampHoldingDates(set, home.configuration().referenceDate, home.now(), portfolio.isDemonstration());
    home.setLastUpdateText(set.lastUpdate);
    return set;
}

std::string FormatAccountFile(const AccountSet& set)
{
    const SetKind kind = KindOfSet(set.code);
    DataFileText file;
    file.line(AccountHeader());
    // Accounts are written in vector order, and each letter is written as stored, not worked out
    // again from its position.
    for (const Account& account : set.accounts)
        appendAccountLines(file, kind, account);
    return file.str();
}

std::string FormatHoldingsFile(const AccountSet& set, HoldingWidths widths)
{
    DataFileText file;
    // The last-update text goes at the end of the header text, so lastUpdateFrom, which keeps the
    // last nine characters, reads a nine-character lastUpdate back unchanged.
    file.line(RecordLine().text(ReservedHeader() + "  " + set.lastUpdate));
    for (const Account& account : set.accounts)
        appendHoldingLines(file, account, widths);
    return file.str();
}

void WriteAccountFile(DataHome& home, const AccountSet& set)
{
    RewriteDataFile(home, set.files.accountFile, FormatAccountFile(set));
}

void WriteHoldingsFile(DataHome& home, const AccountSet& set, HoldingWidths widths)
{
    RewriteDataFile(home, set.files.holdingsFile, FormatHoldingsFile(set, widths));
    // The home's text is updated only after the rewrite returns, so it matches the file just
    // written.
    home.setLastUpdateText(set.lastUpdate);
}

namespace {

// Every record is read in full into a scratch account, not just counted, so a malformed record
// fails here as it would in a full read. The count is raised before each read, so messages number
// the records from 1.
int countHoldings(const std::string& holdingsFile, const std::string& text)
{
    DataFileReader holdings(holdingsFile, text);
    lastUpdateFrom(holdings);
    int count = 0;
    Account scratch;
    while (!holdings.atEnd()) {
        ++count;
        readHolding(holdings, scratch, static_cast<std::size_t>(count));
    }
    return count;
}

}  // namespace

int CountHoldingRecords(const std::string& holdingsFile)
{
    return countHoldings(holdingsFile, LoadDataFile(holdingsFile));
}

int CountHoldingRecords(const DataHome& home, const std::string& holdingsFile)
{
    return countHoldings(holdingsFile, LoadDataFile(home, holdingsFile));
}

void AppendAccount(Portfolio& portfolio, SetCode setCode, const Account& account)
{
    const SetKind kind = KindOfSet(setCode);
    const AccountSetPaths files = portfolio.setPaths(setCode);
    // Both files are read whole first: a record appended after a damaged one
    // would never read back, and the damage would be reported only later.
    if (ReadAccountSet(portfolio, setCode, NewIssueMark::Keep).accounts.size() >= kMaxAccounts)
        throw CommandError("The max. no of 30 accounts exceeded.");
    Account added = account;
    if (!added.identification.empty() && added.identification.front() == 't')
        added.identification.front() = 'T';
    // Both record texts are built in memory first and handed to AppendToDataFiles together; the
    // holding uses the Typed widths.
    DataFileText accountLines;
    appendAccountLines(accountLines, kind, added);
    DataFileText holdingLines;
    appendHoldingLines(holdingLines, added, HoldingWidths::Typed);
    AppendToDataFiles(portfolio.home(), files.accountFile, accountLines.str(), files.holdingsFile, holdingLines.str());
}

}  // namespace tallowmere
