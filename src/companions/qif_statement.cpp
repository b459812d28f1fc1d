/*
 * Reads QIF investment text in two passes. The first pass cuts the lines into records of
 * one-letter fields. Each record is tagged with the section heading in force, and a record closes
 * at "^", at the next "!" line or at the end of the text. The second pass first gathers the
 * symbols from the security records and the numeric fields from the investment records, and works
 * out one decimal mark from those numbers for the whole file. It then turns each investment record
 * into a StatementTransaction, reading the D field through ReadQifDate.
 */
#include "companions/qif_statement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "base/errors.h"
#include "base/text.h"
#include "companions/price_file.h"

namespace tallowmere {

namespace {

// Upper-cases byte by byte, so that headings, security names and symbols compare without regard to
// case.
std::string raised(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Only plain digits, at most four, are accepted, which keeps std::stoi within int: " 05 " gives 5,
// while "12a" and "12345" give none.
std::optional<int> wholeNumber(std::string_view text)
{
    text = Trimmed(text, Blanks::SpacesAndTabs);
    if (!AllDigits(text) || text.size() > 4)
        return std::nullopt;
    return std::stoi(std::string(text));
}

// Two-digit years: below 50 the 2000s, as the log reads them.
int fullYear(int year, std::size_t digits)
{
    // The digit count is the number of characters as written, so "1996" stays 1996, "96" becomes
    // 1996 and "07" becomes 2007.
    if (digits > 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// One QIF line: its first character as the field code, the rest trimmed, and its line number for
// error messages.
struct Field {
    char code = 0;
    std::string value;
    int line = 0;
};

using Record = std::vector<Field>;

// The first field with the code wins, and later repeats are ignored. The pointer is valid only
// while the record lives.
const Field* fieldOf(const Record& record, char code)
{
    for (const Field& field : record) {
        if (field.code == code)
            return &field;
    }
    return nullptr;
}

enum class Section { None, Investment, Security, Other };

// Matches by prefix after upper-casing, so "!Type:Invst" and "!TYPE:INVST" are both Investment,
// and "!Type:Bank" is Other.
Section sectionOf(std::string_view header)
{
    const std::string text = raised(Trimmed(header, Blanks::SpacesAndTabs));
    if (text.starts_with("!TYPE:INVST"))
        return Section::Investment;
    if (text.starts_with("!TYPE:SECURITY"))
        return Section::Security;
    return Section::Other;
}

}  // namespace

std::optional<StatementDate> ReadQifDate(std::string_view text)
{
    // Blanks are removed first, so "1/5' 2" reads as "1/5'2".
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            compact += c;
    }
    StatementDate date;
    const auto split = [&compact](char separator) {
        std::vector<std::string> parts(1);
        for (const char c : compact) {
            if (c == separator)
                parts.emplace_back();
            else
                parts.back() += c;
        }
        return parts;
    };
    if (const auto apostrophe = compact.find('\''); apostrophe != std::string::npos) {
        // Quicken's own: month/day'year, the year in the 2000s.
        const std::string monthDay = compact.substr(0, apostrophe);
        const std::string yearText = compact.substr(apostrophe + 1);
        const auto slash = monthDay.find('/');
        const auto year = wholeNumber(yearText);
        if (slash == std::string::npos || !year)
            return std::nullopt;
        const auto month = wholeNumber(monthDay.substr(0, slash));
        const auto day = wholeNumber(monthDay.substr(slash + 1));
        if (!month || !day)
            return std::nullopt;
        // With a year of two digits or fewer the apostrophe form always lands in the 2000s:
        // "12/5'02" is 2002-12-05, and "12/5'2002" keeps 2002.
        date = {yearText.size() > 2 ? *year : 2000 + *year, *month, *day};
    } else {
        char separator = 0;
        // The first separator present wins, tried in the order '/', '.', '-'. "1996-12-05" splits
        // on '-' into "1996", "12" and "05".
        for (const char c : {'/', '.', '-'}) {
            if (compact.find(c) != std::string::npos) {
                separator = c;
                break;
            }
        }
        if (separator == 0)
            return std::nullopt;
        const std::vector<std::string> parts = split(separator);
        if (parts.size() != 3)
            return std::nullopt;
        std::optional<int> numbers[3];
        for (int i = 0; i < 3; ++i)
            numbers[i] = wholeNumber(parts[static_cast<size_t>(i)]);
        if (!numbers[0] || !numbers[1] || !numbers[2])
            return std::nullopt;
        // A four-digit first part is read year, month, day. A dot is read day, month, year
        // ("12.05.1996" is 12 May 1996). Anything else is read month, day, year ("12/05/96" is 5
        // December 1996).
        if (parts[0].size() == 4)
            date = {*numbers[0], *numbers[1], *numbers[2]};
        else if (separator == '.')
            date = {fullYear(*numbers[2], parts[2].size()), *numbers[1], *numbers[0]};
        else
            date = {fullYear(*numbers[2], parts[2].size()), *numbers[0], *numbers[1]};
    }
    // Impossible dates such as "13/40/96" read as no date.
    if (!ValidDate(date))
        return std::nullopt;
    return date;
}

Statement ParseQifStatement(const std::string& fileName, std::string_view text)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::pair<Section, Record>> records;
    Section section = Section::None;
    Record record;
    bool anyInvestment = false;
    // The record is stored under the section it was read in, because every heading calls finish
    // before it changes section. The call after the loop keeps a last record that lacks its "^".
    const auto finish = [&]() {
        if (!record.empty())
            records.emplace_back(section, std::move(record));
        record.clear();
    };
    for (size_t index = 0; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        // Only the left side is trimmed, so the field code stays the first character of the line.
        const std::string_view line = TrimmedLeft(lines[index], Blanks::SpacesAndTabs);
        if (Trimmed(line, Blanks::SpacesAndTabs).empty())
            continue;
        if (line.front() == '!') {
            finish();
            const std::string upper = raised(line);
            // "!Option:..." and "!Clear:..." switch nothing of ours; "!Account"
            // starts the list of accounts, whose records are passed over.
            if (upper.starts_with("!TYPE:")) {
                section = sectionOf(line);
                anyInvestment = anyInvestment || section == Section::Investment;
            } else if (upper.starts_with("!ACCOUNT")) {
                section = Section::Other;
            }
            continue;
        }
        if (line.front() == '^') {
            finish();
            continue;
        }
        // A field line before any heading is an error. After "!Account" or any other heading,
        // field lines are collected and later passed over.
        if (section == Section::None)
            throw DataFileError(fileName, lineNumber, "a QIF section heading such as \"!Type:Invst\" first");
        // "D12/05/96" becomes code 'D' with the value "12/05/96".
        record.push_back({line.front(), std::string(Trimmed(line.substr(1), Blanks::SpacesAndTabs)), lineNumber});
    }
    finish();
    // The check looks for a heading only, so an investment section without records passes and
    // yields an empty statement.
    if (!anyInvestment)
        throw DataFileError(fileName, 1, "an investment section \"!Type:Invst\"");

    // Securities by name, for their symbols; and the numbers of the file, for
    // the decimal mark where one reads two ways.
    std::map<std::string, std::string> symbols;
    std::vector<std::string_view> numbers;
    for (const auto& [kind, fields] : records) {
        if (kind == Section::Security) {
            const Field* name = fieldOf(fields, 'N');
            const Field* symbol = fieldOf(fields, 'S');
            if (name && symbol)
                symbols[raised(name->value)] = raised(symbol->value);
        }
        if (kind != Section::Investment)
            continue;
        for (const Field& field : fields) {
            if (field.code == 'I' || field.code == 'Q' || field.code == 'T' || field.code == 'U' || field.code == 'O')
                numbers.push_back(field.value);
        }
    }
    // All the numbers are judged together: an ambiguous "612,345" is settled when another field
    // such as "1,031.25" shows the comma grouping thousands.
    const char decimalMark = DecimalMarkOf(numbers);
    const auto number = [&](const Field& field, const char* what) {
        const auto value = ReadNumberWithMark(field.value, decimalMark);
        // Fails for a field that is no number, and for an ambiguous one the file's decimal mark
        // does not settle. The message says which case applies, naming the field's own line.
        if (!value) {
            const auto reading = ReadNumberText(field.value);
            throw DataFileError(fileName, field.line,
                                std::string(what) + " as a number"
                                    + (reading && reading->ambiguous() ? " that reads one way" : "") + ", not \""
                                    + field.value + "\"");
        }
        return *value;
    };

    Statement statement;
    statement.format = StatementFormat::Qif;
    for (const auto& [kind, fields] : records) {
        if (kind != Section::Investment)
            continue;
        StatementTransaction transaction;
        // Errors that concern the record as a whole name the line of its first field.
        transaction.line = fields.front().line;
        const Field* date = fieldOf(fields, 'D');
        if (!date)
            throw DataFileError(fileName, fields.front().line, "a date line (D) in the record");
        const auto day = ReadQifDate(date->value);
        if (!day)
            throw DataFileError(fileName, date->line, "a date such as 12/05/96 or 12/5'02, not \"" + date->value + "\"");
        transaction.date = *day;
        if (const Field* action = fieldOf(fields, 'N')) {
            transaction.actionText = action->value;
            transaction.action = ActionOfWord(action->value);
        }
        if (const Field* security = fieldOf(fields, 'Y')) {
            transaction.security.name = security->value;
            // The ticker comes from the upper-cased name in the security list; a name not found
            // there leaves the ticker empty.
            if (const auto found = symbols.find(raised(security->value)); found != symbols.end())
                transaction.security.ticker = found->second;
        }
        const Field* shares = fieldOf(fields, 'Q');
        const Field* price = fieldOf(fields, 'I');
        const Field* amount = fieldOf(fields, 'T');
        // U is used only when T is absent. The sign is dropped, so both signs give the same
        // amount.
        if (amount == nullptr)
            amount = fieldOf(fields, 'U');
        if (amount)
            transaction.amount = std::fabs(number(*amount, "the amount (T)"));
        if (transaction.action == StatementAction::Split) {
            // Quicken keeps the ratio as new shares per 10 old ones.
            if (!shares)
                throw DataFileError(fileName, transaction.line, "the split ratio (Q, new shares per 10 old ones)");
            // Q 20 becomes 20 new shares per 10 old ones, a two-for-one split. The sign is kept
            // here, so a zero or negative ratio is refused.
            transaction.splitNew = number(*shares, "the split ratio (Q)");
            transaction.splitOld = 10;
            if (transaction.splitNew <= 0)
                throw DataFileError(fileName, shares->line, "a split ratio above 0, not \"" + shares->value + "\"");
        } else if (transaction.action != StatementAction::Other) {
            if (!shares)
                throw DataFileError(fileName, transaction.line, "the number of shares (Q) of the " +
                                                                    ActionName(transaction.action));
            transaction.shares = std::fabs(number(*shares, "the number of shares (Q)"));
            if (price)
                transaction.price = number(*price, "the price (I)");
            else if (transaction.amount && transaction.shares > 0)
                transaction.price = *transaction.amount / transaction.shares;
            else
                throw DataFileError(fileName, transaction.line, "the price (I) or the amount (T)");
        }
        // Only actions read as Other may lack a security, shares and a price.
        if (transaction.security.name.empty() && transaction.action != StatementAction::Other)
            throw DataFileError(fileName, transaction.line, "the security (Y) of the " + ActionName(transaction.action));
        statement.transactions.push_back(std::move(transaction));
    }
    return statement;
}

}  // namespace tallowmere
