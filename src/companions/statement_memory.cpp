/*
 * Keeps statements.dat, the text file that holds what the statements program must recall between
 * runs: broker column maps, remembered security-to-account matches, and the keys of transactions
 * already imported. Parse and Format are inverses over the same CSV layout: a fixed heading line,
 * then records that start with "columns", "match" or "imported". Read and Write wrap them with the
 * data home's file access; the Remember functions change a StatementMemory in place, and the
 * caller must write it back. SecurityKey normalises tickers, identifiers and names so that stored
 * keys and looked-up keys compare equal.
 */
#include "companions/statement_memory.h"

#include <algorithm>
#include <cctype>

#include "base/errors.h"
#include "base/text.h"
#include "companions/csv_fields.h"
#include "storage/data_home.h"
#include "storage/file_access.h"

namespace tallowmere {

namespace {

std::string keyKindName(SecurityKeyKind kind)
{
    // Gives the field text used in "match" records; keyKindOf below is its inverse.
    switch (kind) {
    case SecurityKeyKind::Ticker:
        return "ticker";
    case SecurityKeyKind::Cusip:
        return "cusip";
    case SecurityKeyKind::Name:
        break;
    }
    return "name";
}

std::optional<SecurityKeyKind> keyKindOf(std::string_view text)
{
    for (const SecurityKeyKind kind : {SecurityKeyKind::Ticker, SecurityKeyKind::Cusip, SecurityKeyKind::Name}) {
        if (keyKindName(kind) == text)
            return kind;
    }
    return std::nullopt;
}

std::optional<int> numberOf(std::string_view text)
{
    // The three-digit limit keeps stoi far from overflow; portfolio and set numbers both go
    // through here.
    if (!AllDigits(text) || text.size() > 3)
        return std::nullopt;
    return std::stoi(std::string(text));
}

bool portfolioNumber(int number)
{
    return number == 1 || number == 2 || number == 3 || number == 9;
}

}  // namespace

std::string SecurityKey(SecurityKeyKind kind, std::string_view text)
{
    std::string key;
    bool blank = false;
    for (const char c : Trimmed(text, Blanks::SpacesAndTabs)) {
        // Name keys collapse each run of blanks to a single space, while other kinds drop blanks
        // entirely: " acme   growth " gives "ACME GROWTH" as a Name and "ACMEGROWTH" as a Ticker.
        if (c == ' ' || c == '\t') {
            blank = kind == SecurityKeyKind::Name;
            continue;
        }
        // A space is added only between words, never before the first character; trimming has
        // already removed trailing blanks.
        if (blank && !key.empty())
            key += ' ';
        blank = false;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string StatementMemoryPath(const DataHome& home)
{
    return home.filePath(kStatementMemoryName);
}

StatementMemory ParseStatementMemory(const std::string& fileName, std::string_view text)
{
    StatementMemory memory;
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || lines[0] != kStatementMemoryHeading)
        throw DataFileError(fileName, 1, std::string("the heading \"") + kStatementMemoryHeading + "\"");
    std::vector<std::string> fields;
    for (size_t index = 1; index < lines.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        // Blank lines are skipped, so a trailing newline or a blank gap is accepted.
        if (lines[index].empty())
            continue;
        if (!SplitCsvFields(lines[index], ',', fields))
            throw DataFileError(fileName, line, "a closing double quote");
        const std::string& kind = fields[0];
        if (kind == "columns") {
            // columns,BROKER,ORDER,key=heading,...
            if (fields.size() < 4 || fields[1].empty())
                throw DataFileError(fileName, line, "a broker's name, a date order and its columns");
            ColumnMap map;
            map.broker = fields[1];
            const auto order = DateOrderOfKey(fields[2]);
            if (!order)
                throw DataFileError(fileName, line, "a date order MDY, DMY or YMD, not \"" + fields[2] + "\"");
            map.dateOrder = *order;
            for (size_t i = 3; i < fields.size(); ++i) {
                const auto equals = fields[i].find('=');
                const auto column = equals == std::string::npos ? std::nullopt
                                                                : ColumnOfKey(fields[i].substr(0, equals));
                // A column entry needs a known key before '=' and a non-empty heading after it.
                if (!column || equals + 1 >= fields[i].size())
                    throw DataFileError(fileName, line, "a column as name=heading, not \"" + fields[i] + "\"");
                map.columns[*column] = fields[i].substr(equals + 1);
            }
            memory.columnMaps.push_back(std::move(map));
        } else if (kind == "match") {
            // match,PORTFOLIO,KIND,KEY,SET,DESCRIPTION
            const auto portfolio = fields.size() == 6 ? numberOf(fields[1]) : std::nullopt;
            const auto keyKind = fields.size() == 6 ? keyKindOf(fields[2]) : std::nullopt;
            const auto set = fields.size() == 6 ? numberOf(fields[4]) : std::nullopt;
            if (!portfolio || !portfolioNumber(*portfolio) || !keyKind || fields[3].empty() || !set
                || fields[5].empty())
                throw DataFileError(fileName, line,
                                    "match,portfolio,ticker|cusip|name,key,set code,description");
            memory.matches.push_back({*portfolio, *keyKind, fields[3], {SetCodeFromNumber(*set), fields[5]}});
        } else if (kind == "imported") {
            // imported,PORTFOLIO,SET,DESCRIPTION,id|hash,ID,DATE,AMOUNT
            const auto portfolio = fields.size() == 8 ? numberOf(fields[1]) : std::nullopt;
            const auto set = fields.size() == 8 ? numberOf(fields[2]) : std::nullopt;
            // An imported record needs exactly eight fields, a known portfolio, a set number, a
            // description, the kind id or hash, a non-empty id, and a ten-character date.
            if (!portfolio || !portfolioNumber(*portfolio) || !set || fields[3].empty()
                || (fields[4] != "id" && fields[4] != "hash") || fields[5].empty() || fields[6].size() != 10)
                throw DataFileError(fileName, line, "imported,portfolio,set code,description,id|hash,key,date,amount");
            memory.imported.push_back({*portfolio, {SetCodeFromNumber(*set), fields[3]},
                                       fields[4] == "id" ? ImportKeyKind::TransactionId : ImportKeyKind::Hash,
                                       fields[5], fields[6], fields[7]});
        } else {
            throw DataFileError(fileName, line, "a record columns, match or imported, not \"" + kind + "\"");
        }
    }
    return memory;
}

std::string FormatStatementMemory(const StatementMemory& memory)
{
    // Lines end in CRLF, and records go in the order columns, match, imported; the parser accepts
    // them in any order.
    std::string text = std::string(kStatementMemoryHeading) + "\r\n";
    for (const ColumnMap& map : memory.columnMaps) {
        std::vector<std::string> fields{"columns", map.broker, DateOrderKey(map.dateOrder)};
        for (const auto& [column, heading] : map.columns)
            fields.push_back(ColumnKey(column) + "=" + heading);
        text += CsvLine(fields) + "\r\n";
    }
    for (const RememberedMatch& match : memory.matches)
        text += CsvLine({"match", std::to_string(match.portfolio), keyKindName(match.kind), match.key,
                         std::to_string(CodeNumber(match.account.setCode)), match.account.description})
            + "\r\n";
    for (const ImportedKey& key : memory.imported)
        text += CsvLine({"imported", std::to_string(key.portfolio), std::to_string(CodeNumber(key.account.setCode)),
                         key.account.description, key.kind == ImportKeyKind::TransactionId ? "id" : "hash", key.id,
                         key.date, key.amount})
            + "\r\n";
    return text;
}

StatementMemory ReadStatementMemory(const DataHome& home)
{
    const std::string path = StatementMemoryPath(home);
    // A missing file is an empty memory, so the first import starts with no maps, matches or keys.
    if (FileMissing(home, path))
        return {};
    return ParseStatementMemory(path, LoadDataFile(home, path));
}

void WriteStatementMemory(DataHome& home, const StatementMemory& memory)
{
    RewriteDataFile(home, StatementMemoryPath(home), FormatStatementMemory(memory));
}

void RememberColumnMap(StatementMemory& memory, const ColumnMap& map)
{
    // One map per broker name: a new map for a known broker replaces the old one entirely.
    const auto same = std::find_if(memory.columnMaps.begin(), memory.columnMaps.end(),
                                   [&map](const ColumnMap& known) { return known.broker == map.broker; });
    if (same != memory.columnMaps.end())
        *same = map;
    else
        memory.columnMaps.push_back(map);
}

std::optional<ColumnMap> ColumnMapForFile(const StatementMemory& memory, std::string_view text)
{
    const ColumnMap* best = nullptr;
    for (const ColumnMap& map : memory.columnMaps) {
        // Among maps that fit the file, the one with the most columns wins; on a tie, the earlier
        // one is kept.
        if (MapFitsFile(map, text) && (best == nullptr || map.columns.size() > best->columns.size()))
            best = &map;
    }
    return best ? std::optional<ColumnMap>(*best) : std::nullopt;
}

void RememberMatch(StatementMemory& memory, int portfolio, const SecurityId& security, const AccountRef& account)
{
    // Every non-empty key of the security gets its own record, so a later statement that carries
    // only the ticker or only the name still finds the account.
    const std::pair<SecurityKeyKind, const std::string*> keys[] = {{SecurityKeyKind::Cusip, &security.cusip},
                                                                   {SecurityKeyKind::Ticker, &security.ticker},
                                                                   {SecurityKeyKind::Name, &security.name}};
    for (const auto& [keyKind, text] : keys) {
        const SecurityKeyKind kind = keyKind;
        const std::string key = SecurityKey(kind, *text);
        if (key.empty())
            continue;
        // Any older record for the same portfolio, kind and key is removed first, so each key maps
        // to at most one account and the newest choice wins.
        std::erase_if(memory.matches, [&](const RememberedMatch& match) {
            return match.portfolio == portfolio && match.kind == kind && match.key == key;
        });
        memory.matches.push_back({portfolio, kind, key, account});
    }
}

std::optional<AccountRef> RememberedAccount(const StatementMemory& memory, int portfolio, const SecurityId& security)
{
    const std::pair<SecurityKeyKind, const std::string*> keys[] = {{SecurityKeyKind::Cusip, &security.cusip},
                                                                   {SecurityKeyKind::Ticker, &security.ticker},
                                                                   {SecurityKeyKind::Name, &security.name}};
    // Keys are tried in the order cusip, ticker, name, and the first kind that has a record
    // decides, even when a weaker key points elsewhere.
    for (const auto& [kind, text] : keys) {
        const std::string key = SecurityKey(kind, *text);
        if (key.empty())
            continue;
        for (const RememberedMatch& match : memory.matches) {
            if (match.portfolio == portfolio && match.kind == kind && match.key == key)
                return match.account;
        }
    }
    return std::nullopt;
}

}  // namespace tallowmere
