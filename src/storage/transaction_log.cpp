#include "storage/transaction_log.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "base/numbers.h"
#include "base/side_by_side.h"
#include "storage/data_file_reader.h"
#include "storage/portfolio_files.h"
#include "storage/quantity_scrambling.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr std::size_t kAccountLength = 18;
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kNoteTextLength = 20;

void readHeader(DataFileReader& reader, const char* what)
{
    reader.number(what);
    reader.number(what);
    reader.integer(what);
}

}  // namespace

namespace {

// The four lines of one record appended to `out`; `values` is the caller's
// line buffer, reused so that a whole log is built without a new string per
// field.
void appendTransaction(std::string& out, RecordLine& values, const TransactionRecord& record,
                       TransactionLayout layout)
{
    const int priceWidth = layout == TransactionLayout::NewAccount ? 9 : 8;
    const int priceDecimals = layout == TransactionLayout::NewAccount ? 3 : 2;
    const int remainingDecimals = layout == TransactionLayout::QuantityChange ? 9 : 8;
    values.clear();
    values.number(ScrambleQuantity(record.shares), 16, 8)
        .number(record.price, priceWidth, priceDecimals)
        .integer(record.cashFlag, 4)
        .number(ScrambleQuantity(record.remaining), 16, remainingDecimals);
    AppendInteger(out, CodeNumber(record.group), 0);
    out += kDataLineEnd;
    AppendFieldText(out, record.account);
    out += kDataLineEnd;
    AppendFieldText(out, record.date);
    out += kDataLineEnd;
    out += values.str();
    out += kDataLineEnd;
}

// The most characters that writeRewrittenTransaction writes for `record`: the
// group, three line ends and the texts; three numbers of at most 33
// characters and an integer of at most 21, each with a blank before it; the
// last line end.
std::size_t rewrittenSizeBound(const TransactionRecord& record)
{
    return 20 + 4 * kDataLineEnd.size() + record.account.size() + record.date.size() + 3 * 34 + 22;
}

// The four lines of one record in the layout of a rewrite, written straight
// at `at` (a long log is millions of fields) with the same text as
// appendTransaction; returns their end. nullptr when a value is not of the
// ordinary size that WriteFixed takes: appendTransaction then writes the
// record, or refuses what is not a number.
char* writeRewrittenTransaction(char* at, const TransactionRecord& record)
{
    at = std::to_chars(at, at + 20, CodeNumber(record.group)).ptr;
    at = WriteLineEnd(at);
    at = WriteLineEnd(WriteTextField(at, record.account));
    at = WriteLineEnd(WriteTextField(at, record.date));
    char* const line = at;
    at = WriteNumberField(at, line, ScrambleQuantity(record.shares), 16, 8);
    if (at)
        at = WriteNumberField(at, line, record.price, 8, 2);
    if (at)
        at = WriteIntegerField(at, line, record.cashFlag, 4);
    if (at)
        at = WriteNumberField(at, line, ScrambleQuantity(record.remaining), 16, 8);
    return at ? WriteLineEnd(at) : nullptr;
}

}  // namespace

std::string FormatTransaction(const TransactionRecord& record, TransactionLayout layout)
{
    std::string text;
    RecordLine values;
    appendTransaction(text, values, record, layout);
    return text;
}

namespace {

// What a record of the rewritten log takes, about.
constexpr std::size_t kExpectedSize = 80;

// The records appended to `text` in the layout of a rewrite. The text is made
// long enough for all of them at once and written into, `used` of it so far;
// it grows again only when a record might not fit, by what the rest are
// expected to take.
void appendRewrittenRecords(std::string& text, std::span<const TransactionRecord> records)
{
    std::size_t used = text.size();
    text.resize(used + records.size() * kExpectedSize);
    RecordLine values;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        const std::size_t bound = rewrittenSizeBound(record);
        if (text.size() - used < bound)
            text.resize(used + bound + (records.size() - i) * kExpectedSize);
        if (const char* end = writeRewrittenTransaction(text.data() + used, record)) {
            used = static_cast<std::size_t>(end - text.data());
            continue;
        }
        text.resize(used);
        appendTransaction(text, values, record, TransactionLayout::Rewrite);
        used = text.size();
    }
    text.resize(used);
}

}  // namespace

namespace {

// The length of a record in the layout of a rewrite when every value fits its
// field: the set code's digits, the description and the date as they are,
// four line ends and the values' line of 16, 8, 4 and 16 characters.
std::size_t ordinaryRecordSize(const TransactionRecord& record)
{
    char digits[20];
    const char* const end = std::to_chars(digits, digits + sizeof digits, CodeNumber(record.group)).ptr;
    return static_cast<std::size_t>(end - digits) + record.account.size() + record.date.size() + 16 + 8 + 4 + 16
           + 4 * kDataLineEnd.size();
}

// Writes records[from, to) at `at`, each of its ordinary size; false as soon
// as one is not.
bool writeOrdinaryRecords(char* at, std::span<const TransactionRecord> records, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        char* const end = writeRewrittenTransaction(at, records[i]);
        if (end == nullptr || static_cast<std::size_t>(end - at) != ordinaryRecordSize(records[i]))
            return false;
        at = end;
    }
    return true;
}

}  // namespace

std::string FormatTransactionLog(std::span<const TransactionRecord> records)
{
    std::string text = ReservedHeader();
    text += kDataLineEnd;
    constexpr std::size_t kHalvesFrom = 20000;
    if (records.size() < kHalvesFrom) {
        appendRewrittenRecords(text, records);
        return text;
    }
    // A long log is written in two halves at once, straight into the one
    // text: while every value fits its field a record's length is known from
    // its texts, so where the second half begins is known before the first is
    // written. A writer fills some room after the record it writes, so the
    // last records of the first half are written apart once both halves are
    // done. Any other record (an odd value) and the log is written one record
    // after the other instead.
    const std::size_t header = text.size();
    const std::size_t half = records.size() / 2;
    std::size_t firstSize = 0;
    for (std::size_t i = 0; i < half; ++i)
        firstSize += ordinaryRecordSize(records[i]);
    std::size_t size = firstSize;
    for (std::size_t i = half; i < records.size(); ++i)
        size += ordinaryRecordSize(records[i]);
    text.resize(header + size + rewrittenSizeBound(records.back()));
    char* const start = text.data() + header;
    // The first half's writer stops two records short of the second half: an
    // odd record it meets may run past its ordinary length, by less than two
    // records of the shortest ordinary size, and must not reach the second
    // half while that is being written.
    constexpr std::size_t kApart = 2;
    bool firstWritten = false;
    bool secondWritten = false;
    RunSideBySide([&] { secondWritten = writeOrdinaryRecords(start + firstSize, records, half, records.size()); },
                  [&] { firstWritten = writeOrdinaryRecords(start, records, 0, half - kApart); });
    bool apartWritten = firstWritten && secondWritten;
    std::size_t at = firstSize;
    for (std::size_t i = half - kApart; i < half; ++i)
        at -= ordinaryRecordSize(records[i]);
    for (std::size_t i = half - kApart; apartWritten && i < half; ++i) {
        std::string apart(rewrittenSizeBound(records[i]), ' ');
        const char* const end = writeRewrittenTransaction(apart.data(), records[i]);
        const std::size_t recordSize = ordinaryRecordSize(records[i]);
        apartWritten = end != nullptr && static_cast<std::size_t>(end - apart.data()) == recordSize;
        if (apartWritten)
            std::memcpy(start + at, apart.data(), recordSize);
        at += recordSize;
    }
    if (!apartWritten) {
        text.resize(header);
        appendRewrittenRecords(text, records);
        return text;
    }
    text.resize(header + size);
    return text;
}

namespace {

std::vector<TransactionRecord> parseLog(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    readHeader(reader, "the log's header");
    reader.endLine();
    std::vector<TransactionRecord> records;
    // Four lines of at least a few characters each: the reserve saves the
    // copies of a growing table on a large log.
    records.reserve(text.size() / 64);
    while (!reader.atEnd()) {
        reader.setRecord("transaction", records.size() + 1);
        TransactionRecord& record = records.emplace_back();
        record.group = SetCodeFromNumber(reader.integer("the account-set code"));
        reader.endLine();
        record.account = reader.text(kAccountLength, "the description");
        record.date = reader.text(kDateLength, "the date");
        record.shares = UnscrambleQuantity(reader.number("the quantity"));
        record.price = reader.number("the price");
        record.cashFlag = reader.integer("the cash flag");
        record.remaining = UnscrambleQuantity(reader.number("the open quantity"));
        reader.endLine();
    }
    return records;
}

}  // namespace

void AppendTransaction(Portfolio& portfolio, const TransactionRecord& record, TransactionLayout layout, MissingFile missing)
{
    const std::string& path = portfolio.paths().shareLog;
    // Records after a damaged one would be read as part of it, or not at all.
    AppendToCheckedLog(portfolio.home(), path, DataFileText().line(ReservedHeader()).str(), FormatTransaction(record, layout),
                       missing, [&path](const std::string& text) { parseLog(path, text); });
}

std::vector<TransactionRecord> ParseTransactionLog(const std::string& fileName, std::string_view text)
{
    return parseLog(fileName, text);
}

std::vector<TransactionRecord> ReadTransactionLog(const Portfolio& portfolio)
{
    const std::string& path = portfolio.paths().shareLog;
    return ParseTransactionLog(path, LoadDataFile(portfolio.home(), path));
}

void WriteTransactionLog(Portfolio& portfolio, std::span<const TransactionRecord> records)
{
    WriteTransactionLogText(portfolio, FormatTransactionLog(records));
}

void WriteTransactionLogText(Portfolio& portfolio, std::string text)
{
    RewriteDataFile(portfolio.home(), portfolio.paths().shareLog, std::move(text));
}

std::string FormatLastTransactionNote(const LastTransactionNote& note)
{
    DataFileText text;
    text.line(RecordLine().number(0, 6, 0).number(0, 10, 6).integer(note.stored ? 1 : 0, 4));
    if (note.stored) {
        text.line(note.reinvestment ? "1" : "0");
        text.line(RecordLine()
                      .number(ScrambleQuantity(note.quantity), 10, 3)
                      .integer(note.position, 4)
                      .integer(CodeNumber(note.setCode), 4));
    }
    return text.str();
}

LastTransactionNote ParseLastTransactionNote(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    LastTransactionNote note;
    reader.number("the note's header");
    reader.number("the note's header");
    note.stored = reader.integer("the stored flag") != 0;
    reader.endLine();
    if (!note.stored)
        return note;
    const std::string kind = reader.text(kNoteTextLength, "the kind of the stored transaction");
    const auto first = kind.find_first_not_of(' ');
    note.reinvestment = first != std::string::npos && kind[first] == '1';
    note.quantity = UnscrambleQuantity(reader.number("the stored quantity"));
    note.position = reader.integer("the account's position");
    note.setCode = SetCodeFromNumber(reader.integer("the account-set code"));
    return note;
}

LastTransactionNote ReadLastTransactionNote(const Portfolio& portfolio)
{
    const std::string& path = portfolio.paths().optionalStk;
    return ParseLastTransactionNote(path, LoadDataFile(portfolio.home(), path));
}

void WriteLastTransactionNote(Portfolio& portfolio, const LastTransactionNote& note)
{
    RewriteDataFile(portfolio.home(), portfolio.paths().optionalStk, FormatLastTransactionNote(note));
}

}  // namespace tallowmere
