/*
 * Turns a parsed statement into recorded transactions for one portfolio. The flow runs from
 * StatementSecurities, which lists the share-moving securities, to matchSecurity, which pairs each
 * one with an account. Then importKey and the memory mark every row as new, duplicate, unmatched,
 * left out or not recorded, and record writes the new rows. PlanStatement and ImportStatement both
 * call planInside inside an open StorageUpdate; only ImportStatement writes statements.dat and
 * commits, so the preview and the import do the same recording. OpenStatementsPortfolio must run
 * first, because it finishes any interrupted update and loads the configuration that
 * CandidateAccounts reads.
 */
#include "companions/statement_import.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "accounts/holding_change.h"
#include "accounts/transaction_entry.h"
#include "base/errors.h"
#include "base/text.h"
#include "companions/group_selection.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

// Every action but Other counts as moving shares, so purchases, sales, reinvestments and splits
// all go on to matching, and Other rows only show as not recorded.
bool movesShares(const StatementTransaction& transaction)
{
    return transaction.action != StatementAction::Other;
}

bool sameSecurity(const SecurityId& a, const SecurityId& b)
{
    // Ticker and cusip must match exactly, while names compare through their Name keys, so
    // differences of case and spacing in the description do not split one security in two.
    return a.ticker == b.ticker && a.cusip == b.cusip && SecurityKey(SecurityKeyKind::Name, a.name)
        == SecurityKey(SecurityKeyKind::Name, b.name);
}

// Up to eight decimals without trailing zeros, as a user would type the
// number into the plots form: "12.5", "0.2", "41".
std::string typedNumber(double value)
{
    char text[64];
    // Eight fixed decimals, then the trailing zeros and a bare point are trimmed: 12.5 gives
    // "12.50000000", then "12.5"; 41 gives "41.00000000", then "41."; and 0 ends as "0".
    std::snprintf(text, sizeof text, "%.8f", value);
    std::string typed = text;
    while (!typed.empty() && typed.back() == '0')
        typed.pop_back();
    if (!typed.empty() && typed.back() == '.')
        typed.pop_back();
    return typed;
}

std::string amountText(double amount)
{
    char text[64];
    // Two decimals, so amounts that differ only past the cent give the same key text.
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// FNV-1a over the transaction's own facts: a statement without ids imported a
// second time gives the same hashes.
std::string transactionHash(const StatementTransaction& transaction)
{
    // The facts are joined with separators, so for example "|" keeps a shares value of 1 and an
    // amount of 23.00 apart from 12 and 3.00; the split ratio is included so that two splits on
    // one day can differ.
    const std::string facts = IsoDate(transaction.date) + "|" + ActionName(transaction.action) + "|"
        + typedNumber(transaction.shares) + "|" + amountText(transaction.money()) + "|"
        + typedNumber(transaction.splitNew) + "/" + typedNumber(transaction.splitOld);
    std::uint64_t hash = 14695981039346656037ULL;
    // Each byte is XORed into the hash, which is then multiplied, wrapping in 64 bits; the result
    // is printed as sixteen lower-case hex digits.
    for (const char c : facts) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

ImportedKey importKey(int portfolio, const AccountRef& account, const StatementTransaction& transaction)
{
    ImportedKey key;
    key.portfolio = portfolio;
    key.account = account;
    key.date = IsoDate(transaction.date);
    key.amount = amountText(transaction.money());
    // A broker's transaction id, when present, is the key's identity; otherwise the content hash
    // stands in. The date and amount are stored either way, so the duplicate message can name
    // them.
    if (!transaction.transactionId.empty()) {
        key.kind = ImportKeyKind::TransactionId;
        key.id = transaction.transactionId;
    } else {
        key.kind = ImportKeyKind::Hash;
        key.id = transactionHash(transaction);
    }
    return key;
}

std::string duplicateReason(const ImportedKey& key)
{
    if (key.kind == ImportKeyKind::TransactionId)
        return "imported before: id " + key.id + " of " + key.date + " for " + key.amount;
    return "imported before: the same date, shares and amount in this account";
}

std::string upper(std::string_view text)
{
    // Trims spaces and tabs and upper-cases, but unlike SecurityKey keeps inner blanks as they
    // are.
    std::string result(Trimmed(text, Blanks::SpacesAndTabs));
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The accounts the security's symbol or description names, each once.
std::vector<AccountRef> automaticCandidates(const std::vector<CandidateAccount>& candidates, const SecurityId& security)
{
    std::vector<AccountRef> bySymbol;
    std::vector<AccountRef> byName;
    const std::string name = SecurityKey(SecurityKeyKind::Name, security.name);
    for (const CandidateAccount& account : candidates) {
        // An account's symbol can match the ticker and its description can match the name; the two
        // lists are kept separate so symbol matches can win.
        if (!security.ticker.empty() && upper(account.symbol) == security.ticker)
            bySymbol.push_back(account.ref);
        if (!name.empty() && SecurityKey(SecurityKeyKind::Name, account.ref.description) == name)
            byName.push_back(account.ref);
    }
    // Symbol matches take precedence: if any account's symbol fits the ticker, description matches
    // are ignored, even when the symbol fits several accounts.
    return bySymbol.empty() ? byName : bySymbol;
}

SecurityMatch matchSecurity(const SecurityId& security, const std::optional<MatchChoice>& choice,
                            const StatementMemory& memory, int portfolio,
                            const std::vector<CandidateAccount>& candidates)
{
    SecurityMatch match;
    match.security = security;
    // The candidate list is the current set of accounts, so this check drops remembered accounts
    // that are no longer there.
    const auto known = [&candidates](const AccountRef& ref) {
        return std::any_of(candidates.begin(), candidates.end(),
                           [&ref](const CandidateAccount& account) { return account.ref == ref; });
    };
    // A user's choice overrides both memory and automatic matching; a LeaveOut choice returns with
    // no account and leftOut set.
    if (choice) {
        if (choice->kind == MatchChoice::Kind::LeaveOut) {
            match.leftOut = true;
            return match;
        }
        match.account = choice->account;
        match.matchedBy = "chosen";
        return match;
    }
    // A remembered account that has since been deleted matches nothing.
    if (const auto remembered = RememberedAccount(memory, portfolio, security); remembered && known(*remembered)) {
        match.account = remembered;
        match.matchedBy = "remembered";
        return match;
    }
    const std::vector<AccountRef> found = automaticCandidates(candidates, security);
    // Only a single automatic candidate becomes a match; with zero or several, the account stays
    // empty and `candidates` holds the list, which is empty when nothing fitted, for the row to
    // report.
    if (found.size() == 1) {
        match.account = found.front();
        // Recomputes whether the one match came through the symbol, since automaticCandidates
        // returns only the refs and not how they were found.
        const bool bySymbol = std::any_of(candidates.begin(), candidates.end(), [&](const CandidateAccount& account) {
            return account.ref == found.front() && !security.ticker.empty() && upper(account.symbol) == security.ticker;
        });
        match.matchedBy = bySymbol ? "its symbol" : "its description";
    } else {
        match.candidates = found;
    }
    return match;
}

// The outcome of recording one row: `why` is filled only when `done` is false.
struct Recorded {
    bool done = false;
    std::string why;
};

// Records one transaction in the open update, as the plots form and the stock
// split command would.
Recorded record(Portfolio& portfolio, const AccountRef& account, const StatementTransaction& transaction)
{
    const auto date = LogDate(transaction.date);
    // A date outside what LogDate accepts refuses the row before anything is written.
    if (!date)
        return {false, "a date the log cannot hold (1950 to 2049)"};
    if (transaction.action == StatementAction::Split) {
        // A split needs the account's current position in its set and its held quantity, so the
        // set is read and the account found by description.
        AccountSet set = ReadAccountSet(portfolio, account.setCode);
        const auto found = std::find_if(set.accounts.begin(), set.accounts.end(),
                                        [&account](const Account& held) { return held.description == account.description; });
        if (found == set.accounts.end())
            return {false, "The account is no longer in its set."};
        double ratio = 0;
        // An explicit ratio such as 3 new for 2 old gives 3/2 - 1 = 0.5, the fraction of shares
        // added. Without one, the statement's shares are taken against the holding: 50 added to
        // 100 held also gives 0.5.
        if (transaction.splitNew > 0 && transaction.splitOld > 0) {
            ratio = transaction.splitNew / transaction.splitOld - 1;
        } else {
            if (found->quantity <= 0)
                return {false, "no shares are held to split"};
            ratio = transaction.shares / found->quantity;
        }
        // -1 or less would leave zero or negative shares, as with 0 new for 2 old, which gives -1.
        if (ratio <= -1)
            return {false, "a split that would leave no shares"};
        StorageUpdate update(portfolio.home());
        // WriteSplit takes the account's 1-based position in the set.
        WriteSplit(portfolio, set, static_cast<int>(found - set.accounts.begin()) + 1, ratio);
        update.commit();
        return {true, {}};
    }
    TransactionEntry entry;
    entry.setCode = account.setCode;
    entry.description = account.description;
    // Every share-moving action other than Sale, Reinvestment or Split is recorded as a Purchase.
    entry.kind = transaction.action == StatementAction::Sale           ? TransactionKind::Sale
                 : transaction.action == StatementAction::Reinvestment ? TransactionKind::Reinvestment
                                                                       : TransactionKind::Purchase;
    entry.date = *date;
    // Shares and price go in as typed text, the way the plots form receives them, so
    // RecordTransaction applies its usual checks and may refuse with its own message.
    entry.shares = typedNumber(transaction.shares);
    entry.price = typedNumber(transaction.price);
    const RecordOutcome outcome = RecordTransaction(portfolio, entry);
    return {outcome.recorded, outcome.message};
}

// The plan, made inside an open update: the transactions are recorded into it
// as they will be, so that refusals show where they will happen.
StatementPlan planInside(Portfolio& portfolio, const Statement& statement, const MatchChoices& choices,
                         const StatementMemory& memory)
{
    StatementPlan plan;
    plan.portfolio = portfolio.number();
    plan.format = statement.format;
    plan.skipped = statement.skipped;
    const std::vector<CandidateAccount> candidates = CandidateAccounts(portfolio);
    const std::vector<SecurityId> securities = StatementSecurities(statement);
    // Choices are keyed by the index into `securities`, the same order StatementSecurities gives
    // the user.
    for (std::size_t i = 0; i < securities.size(); ++i) {
        const auto choice = choices.find(i);
        plan.securities.push_back(matchSecurity(
            securities[i], choice == choices.end() ? std::nullopt : std::optional<MatchChoice>(choice->second), memory,
            portfolio.number(), candidates));
    }

    // How often each key stands in the memory: a statement that holds two
    // equal lines adds the second only when the memory holds one.
    std::vector<std::pair<ImportedKey, int>> seen;
    // Returns this key's running count within the statement. A linear search is used because the
    // comparison needs only ImportedKey equality.
    const auto occurrence = [&seen](const ImportedKey& key) {
        for (auto& [known, count] : seen) {
            if (known == key)
                return ++count;
        }
        seen.emplace_back(key, 1);
        return 1;
    };
    for (const StatementTransaction& transaction : statement.transactions) {
        PlannedRow row;
        row.transaction = transaction;
        if (!movesShares(transaction)) {
            row.status = RowStatus::NotRecorded;
            row.why = "moves no shares (" + (transaction.actionText.empty() ? std::string("no action")
                                                                            : transaction.actionText) + ")";
            plan.rows.push_back(std::move(row));
            continue;
        }
        // This search always finds the security, because `securities` was built from these same
        // share-moving transactions with the same sameSecurity test.
        row.security = static_cast<std::size_t>(
            std::find_if(securities.begin(), securities.end(),
                         [&](const SecurityId& security) { return sameSecurity(security, transaction.security); })
            - securities.begin());
        const SecurityMatch& match = plan.securities[row.security];
        if (match.leftOut) {
            row.status = RowStatus::LeftOut;
            row.why = "left out: " + transaction.security.label() + " is not imported";
        } else if (!match.account) {
            row.status = RowStatus::Unmatched;
            row.why = match.candidates.empty() ? "no account answers to " + transaction.security.label()
                                               : "several accounts answer to " + transaction.security.label();
        } else {
            row.account = match.account;
            const ImportedKey key = importKey(portfolio.number(), *match.account, transaction);
            // A key stored once in memory, with the statement holding it twice: the first row
            // counts 1 <= 1 and is a duplicate, the second counts 2 > 1 and is new.
            const auto stored = std::count(memory.imported.begin(), memory.imported.end(), key);
            if (occurrence(key) <= stored) {
                row.status = RowStatus::Duplicate;
                row.why = duplicateReason(key);
            } else {
                row.status = RowStatus::New;
            }
        }
        plan.rows.push_back(std::move(row));
    }

    // Recorded oldest first, the file's order within a day, as they happened.
    std::vector<std::size_t> order(plan.rows.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps file order among rows of the same date; `rows` itself stays in file order,
    // and only the recording order follows the dates.
    std::stable_sort(order.begin(), order.end(), [&plan](std::size_t a, std::size_t b) {
        return plan.rows[a].transaction.date < plan.rows[b].transaction.date;
    });
    for (const std::size_t index : order) {
        PlannedRow& row = plan.rows[index];
        if (row.status != RowStatus::New)
            continue;
        // A refusal turns a New row into Refused, and later rows are still attempted, so the plan
        // lists every refusal and not just the first.
        const Recorded recorded = record(portfolio, *row.account, row.transaction);
        if (!recorded.done) {
            row.status = RowStatus::Refused;
            row.why = recorded.why;
        }
    }
    return plan;
}

}  // namespace

Portfolio OpenStatementsPortfolio(DataHome& home, int portfolio)
{
    // The journal is recovered before the configuration is loaded, so a half-finished update is
    // completed before any file is read.
    RecoverStorageJournal(home);
    LoadConfiguration(home);
    // 0 means the portfolio the configuration names, and that number passes the same check as one
    // given directly.
    const int number = portfolio != 0 ? portfolio : home.configuration().plotPortfolio;
    if (number != 1 && number != 2 && number != 3 && number != kDemonstrationPortfolio)
        throw CommandError("There is no portfolio " + std::to_string(number)
                           + ": the portfolios are 1, 2, 3 and 9 (the demonstration).");
    Portfolio opened(home, number);
    PreparePortfolioFiles(opened);
    return opened;
}

std::vector<CandidateAccount> CandidateAccounts(const Portfolio& portfolio)
{
    std::vector<CandidateAccount> candidates;
    std::vector<SetCode> sets;
    // Fund groups come in the configuration's selection order, then the stocks set, and this fixes
    // the order of candidates and of automatic matches.
    for (int group : GroupsInSelectionOrder(portfolio.home().configuration()))
        sets.push_back(FundGroupSet(group));
    sets.push_back(SetCode::Stocks);
    for (const SetCode code : sets) {
        const AccountSetPaths files = portfolio.setPaths(code);
        // A set missing either its account file or its holdings file gives no candidates, rather
        // than raising an error.
        if (FileMissing(portfolio.home(), files.accountFile) || FileMissing(portfolio.home(), files.holdingsFile))
            continue;
        const AccountSet set = ReadAccountSet(portfolio, code);
        for (const Account& account : set.accounts)
            candidates.push_back({{code, account.description}, portfolio.setName(code), account.symbol});
    }
    return candidates;
}

std::optional<AccountRef> AccountNamed(const std::vector<CandidateAccount>& candidates, const std::string& text,
                                       std::string& problem)
{
    std::vector<AccountRef> found;
    // An account found by both the plain and the SET:DESCRIPTION test is counted once, so it
    // cannot look ambiguous by itself.
    const auto take = [&found](const AccountRef& ref) {
        if (std::find(found.begin(), found.end(), ref) == found.end())
            found.push_back(ref);
    };
    // The whole text is first tried as a bare description across all sets.
    const std::string wanted = SecurityKey(SecurityKeyKind::Name, text);
    for (const CandidateAccount& account : candidates) {
        if (SecurityKey(SecurityKeyKind::Name, account.ref.description) == wanted)
            take(account.ref);
    }
    if (found.empty()) {
        // The SET:DESCRIPTION form is tried only when no description matched, so a description
        // containing a colon still works as a bare name. SET can be the code's number or the set's
        // name: "2:Growth" and "Vanguard:Growth" both work.
        if (const auto colon = text.find(':'); colon != std::string::npos) {
            const std::string set = SecurityKey(SecurityKeyKind::Name, text.substr(0, colon));
            const std::string description = SecurityKey(SecurityKeyKind::Name, text.substr(colon + 1));
            for (const CandidateAccount& account : candidates) {
                const bool setFits = set == std::to_string(CodeNumber(account.ref.setCode))
                    || set == SecurityKey(SecurityKeyKind::Name, account.setName);
                if (setFits && SecurityKey(SecurityKeyKind::Name, account.ref.description) == description)
                    take(account.ref);
            }
        }
    }
    if (found.size() == 1)
        return found.front();
    // Several matches happen when the same description sits in more than one set, which is why the
    // message asks for the set prefix.
    problem = found.empty() ? "no account of the portfolio is named \"" + text + "\""
                            : "several sets hold an account \"" + text + "\": name the set as SET:DESCRIPTION";
    return std::nullopt;
}

std::vector<SecurityId> StatementSecurities(const Statement& statement)
{
    std::vector<SecurityId> securities;
    for (const StatementTransaction& transaction : statement.transactions) {
        if (!movesShares(transaction))
            continue;
        // First appearance decides the order; later transactions of the same security add nothing.
        const bool known = std::any_of(securities.begin(), securities.end(), [&](const SecurityId& security) {
            return sameSecurity(security, transaction.security);
        });
        if (!known)
            securities.push_back(transaction.security);
    }
    return securities;
}

std::vector<std::size_t> SecuritiesNamed(const std::vector<SecurityId>& securities, const std::string& text)
{
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < securities.size(); ++i) {
        const SecurityId& security = securities[i];
        // One text may name several securities, for instance a ticker of one and a name of
        // another, so every fitting index is returned. The text is keyed by each kind before
        // comparing.
        if ((!security.ticker.empty() && SecurityKey(SecurityKeyKind::Ticker, text) == security.ticker)
            || (!security.cusip.empty() && SecurityKey(SecurityKeyKind::Cusip, text) == upper(security.cusip))
            || (!security.name.empty()
                && SecurityKey(SecurityKeyKind::Name, text) == SecurityKey(SecurityKeyKind::Name, security.name)))
            named.push_back(i);
    }
    return named;
}

std::string StatusName(RowStatus status)
{
    switch (status) {
    case RowStatus::New:
        return "new";
    case RowStatus::Duplicate:
        return "duplicate";
    case RowStatus::Unmatched:
        return "unmatched";
    case RowStatus::LeftOut:
        return "left out";
    case RowStatus::NotRecorded:
        return "not recorded";
    // Refused falls through to the return after the switch, which also covers any value outside
    // the listed ones.
    case RowStatus::Refused:
        break;
    }
    return "refused";
}

int StatementPlan::count(RowStatus status) const
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [status](const PlannedRow& row) { return row.status == status; }));
}

StatementPlan PlanStatement(Portfolio& portfolio, const Statement& statement, const MatchChoices& choices)
{
    // The transactions are recorded into an update that is dropped, never
    // committed: the plan sees every refusal the import would meet.
    StorageUpdate trial(portfolio.home());
    // Memory is read after the trial update opens, so the duplicate check and the recording see
    // the same state.
    const StatementMemory memory = ReadStatementMemory(portfolio.home());
    return planInside(portfolio, statement, choices, memory);
}

StatementPlan ImportStatement(Portfolio& portfolio, const Statement& statement, const MatchChoices& choices,
                              const std::optional<ColumnMap>& columnMap)
{
    DataHome& home = portfolio.home();
    // Planning, memory changes and commit all happen inside this one update, so a throw anywhere
    // leaves files and statements.dat as they were.
    StorageUpdate update(home);
    StatementMemory memory = ReadStatementMemory(home);
    StatementPlan plan = planInside(portfolio, statement, choices, memory);
    // The error message lists every unmatched or refused row with its statement line number.
    if (!plan.importable()) {
        std::string why;
        for (const PlannedRow& row : plan.rows) {
            if (row.status == RowStatus::Unmatched || row.status == RowStatus::Refused)
                why += "\nline " + std::to_string(row.transaction.line) + ": " + row.transaction.security.label()
                    + ": " + row.why;
        }
        throw CommandError("Nothing was imported:" + why);
    }
    for (std::size_t i = 0; i < plan.securities.size(); ++i) {
        const auto choice = choices.find(i);
        // Only explicit account choices are remembered; remembered, automatic and left-out matches
        // add no new records.
        if (choice != choices.end() && choice->second.kind == MatchChoice::Kind::Account)
            RememberMatch(memory, plan.portfolio, plan.securities[i].security, choice->second.account);
    }
    for (const PlannedRow& row : plan.rows) {
        // Only rows recorded in this import add keys; duplicates already have theirs, so the count
        // in memory grows by exactly the rows written.
        if (row.status == RowStatus::New)
            memory.imported.push_back(importKey(plan.portfolio, *row.account, row.transaction));
    }
    if (columnMap)
        RememberColumnMap(memory, *columnMap);
    WriteStatementMemory(home, memory);
    // statements.dat is written before the commit, so it is part of the same update as the
    // recorded transactions.
    update.commit();
    return plan;
}

}  // namespace tallowmere
