// A statement's transactions into a portfolio: each security matched to an
// account (remembered, chosen by the user, or found by its symbol or its
// description), each transaction checked against what was imported before,
// and the new ones recorded the way the plots form records a typed
// transaction (accounts/transaction_entry.h: the price history, the log
// record, the last-transaction note and the holdings) and a split the way the
// stock split command does (accounts/holding_change.h), in date order, in one
// storage update together with statements.dat. The plan is the same work done
// in an update that is never committed, so that the preview shows exactly
// what the import will write and what it would refuse. Nothing here draws.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "companions/statement.h"
#include "companions/statement_memory.h"

namespace tallowmere {

class DataHome;
class Portfolio;

// The portfolio the statements program works on: `portfolio` when it is not 0,
// else the one funds saved in funds.cfg before starting it. A storage update
// a killed program left is finished first, funds.cfg is read, and the
// portfolio's folder made when missing. A number other than 1, 2, 3 or 9
// throws CommandError, a damaged funds.cfg DataFileError.
Portfolio OpenStatementsPortfolio(DataHome& home, int portfolio);

// An account a statement's transaction can go to: an account of a fund group
// the configuration selects (not the brokerage files 16 and 18) or a stock.
struct CandidateAccount {
    AccountRef ref;
    std::string setName;  // "Vanguard", "Stocks"
    std::string symbol;   // line 7 of the account
    std::string label() const { return setName + ": " + ref.description; }
};

// The candidates of the portfolio, fund groups in selection order, then the
// stocks; sets whose files are missing are passed over.
std::vector<CandidateAccount> CandidateAccounts(const Portfolio& portfolio);

// The account a command line's text names: a description, or, where several
// sets hold it, "SET:DESCRIPTION" with the set's code or name. None (with the
// reason in `problem`) when it names none or more than one.
std::optional<AccountRef> AccountNamed(const std::vector<CandidateAccount>& candidates, const std::string& text,
                                       std::string& problem);

// The securities of the transactions that move shares, each once, in the order
// they first appear. Choices refer to them by their index here.
std::vector<SecurityId> StatementSecurities(const Statement& statement);

// The indexes of the securities whose ticker, identifier or name is `text`
// (compared as the memory compares keys).
std::vector<std::size_t> SecuritiesNamed(const std::vector<SecurityId>& securities, const std::string& text);

// The user's word for one security: this account, or leave its transactions
// out of this import.
struct MatchChoice {
    enum class Kind { Account, LeaveOut };
    Kind kind = Kind::Account;
    AccountRef account;
};
using MatchChoices = std::map<std::size_t, MatchChoice>;

struct SecurityMatch {
    SecurityId security;
    std::optional<AccountRef> account;
    // "remembered", "chosen", "its symbol", "its description"; empty when
    // not matched.
    std::string matchedBy;
    bool leftOut = false;
    // Where the symbol or the description fits several accounts: those.
    std::vector<AccountRef> candidates;
};

enum class RowStatus {
    New,          // will be recorded
    Duplicate,    // imported before
    Unmatched,    // its security has no account yet
    LeftOut,      // the user left its security out
    NotRecorded,  // moves no shares
    Refused,      // cannot be recorded (why says it)
};

// "new", "duplicate", "unmatched", "left out", "not recorded", "refused".
std::string StatusName(RowStatus status);

struct PlannedRow {
    StatementTransaction transaction;
    std::size_t security = 0;  // index in the plan's securities (transactions that move shares)
    RowStatus status = RowStatus::NotRecorded;
    std::optional<AccountRef> account;
    std::string why;  // for a duplicate, a refusal, a transaction that moves no shares
};

struct StatementPlan {
    int portfolio = 0;
    StatementFormat format = StatementFormat::Csv;
    std::vector<SecurityMatch> securities;
    std::vector<PlannedRow> rows;  // in file order
    std::vector<SkippedLine> skipped;

    int count(RowStatus status) const;
    // True when every transaction that moves shares is new, a duplicate or
    // left out: an import writes exactly the new ones.
    bool importable() const { return count(RowStatus::Unmatched) == 0 && count(RowStatus::Refused) == 0; }
};

// What importing `statement` into the portfolio would do, with the user's
// choices; reads the files and statements.dat, writes nothing. A damaged data
// file throws DataFileError.
StatementPlan PlanStatement(Portfolio& portfolio, const Statement& statement, const MatchChoices& choices);

// Records the new transactions, remembers the chosen matches, the imported
// transactions and `columnMap` (a CSV file's mapping), all in one storage
// update. The plan is made afresh inside the update; when it is not
// importable, CommandError says why and nothing is written. Returns the plan
// as imported.
StatementPlan ImportStatement(Portfolio& portfolio, const Statement& statement, const MatchChoices& choices,
                              const std::optional<ColumnMap>& columnMap);

}  // namespace tallowmere
