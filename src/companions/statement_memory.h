// What the statements program remembers between imports, in the data home's
// statements.dat: the column mapping of each broker's CSV files, the account
// each security was matched to (by ticker, CUSIP or name, per portfolio), and
// the transactions already imported into each account, by the broker's id
// (FITID) with its date and amount, or by a hash of the transaction. The file
// is plain text, CR LF, one record per line; it is rewritten whole, inside the
// storage update of the import that changed it.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/csv_statement.h"
#include "companions/statement.h"
#include "storage/set_code.h"

namespace tallowmere {

class DataHome;

inline constexpr const char* kStatementMemoryName = "statements.dat";
inline constexpr const char* kStatementMemoryHeading = "Tallowmere statements 1";

// An account of a portfolio: its set and its description.
struct AccountRef {
    SetCode setCode{};
    std::string description;

    auto operator<=>(const AccountRef&) const = default;
};

enum class SecurityKeyKind { Ticker, Cusip, Name };

struct RememberedMatch {
    int portfolio = 0;
    SecurityKeyKind kind = SecurityKeyKind::Ticker;
    std::string key;  // as SecurityKey gives it
    AccountRef account;
};

enum class ImportKeyKind { TransactionId, Hash };

// One transaction imported into an account. A broker's id alone does not make
// a transaction: banks reuse them, and some give two lines one id, so its date
// and amount belong to the key.
struct ImportedKey {
    int portfolio = 0;
    AccountRef account;
    ImportKeyKind kind = ImportKeyKind::Hash;
    std::string id;      // the broker's id, or the hash in 16 hexadecimal digits
    std::string date;    // "1996-12-05"
    std::string amount;  // two decimals, "415.00"

    bool operator==(const ImportedKey&) const = default;
};

struct StatementMemory {
    std::vector<ColumnMap> columnMaps;
    std::vector<RememberedMatch> matches;
    std::vector<ImportedKey> imported;
};

// A ticker or CUSIP in upper case, a name in upper case with its blanks
// closed up, as the memory compares them.
std::string SecurityKey(SecurityKeyKind kind, std::string_view text);

// "<home>/statements.dat".
std::string StatementMemoryPath(const DataHome& home);

// A file not laid out as written here throws DataFileError naming the line.
StatementMemory ParseStatementMemory(const std::string& fileName, std::string_view text);
std::string FormatStatementMemory(const StatementMemory& memory);
// The home's file, through an open update; a missing file is an empty memory.
StatementMemory ReadStatementMemory(const DataHome& home);
// Rewrites the home's file (atomically; staged while an update is open).
void WriteStatementMemory(DataHome& home, const StatementMemory& memory);

// Replaces a mapping of the same broker name, or adds it.
void RememberColumnMap(StatementMemory& memory, const ColumnMap& map);
// The remembered mapping that fits the file's headings best (the most columns
// found), if any.
std::optional<ColumnMap> ColumnMapForFile(const StatementMemory& memory, std::string_view text);

// Remembers the security's ticker, identifier and name (those it has) as
// answering to the account; an earlier match of the same key is replaced.
void RememberMatch(StatementMemory& memory, int portfolio, const SecurityId& security, const AccountRef& account);
// The account remembered for the security: by its identifier, else its
// ticker, else its name.
std::optional<AccountRef> RememberedAccount(const StatementMemory& memory, int portfolio, const SecurityId& security);

}  // namespace tallowmere
