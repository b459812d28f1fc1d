#include "storage/transaction_log.h"

#include "base/context.h"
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
    out += std::to_string(record.group);
    out += kDataLineEnd;
    AppendFieldText(out, record.account);
    out += kDataLineEnd;
    AppendFieldText(out, record.date);
    out += kDataLineEnd;
    out += values.str();
    out += kDataLineEnd;
}

}  // namespace

std::string FormatTransaction(const TransactionRecord& record, TransactionLayout layout)
{
    std::string text;
    RecordLine values;
    appendTransaction(text, values, record, layout);
    return text;
}

std::string FormatTransactionLog(std::span<const TransactionRecord> records)
{
    // A record takes about 70 characters; one allocation for the whole log.
    std::string text;
    text.reserve(64 + records.size() * 80);
    text += ReservedHeader();
    text += kDataLineEnd;
    RecordLine values;
    for (const TransactionRecord& record : records)
        appendTransaction(text, values, record, TransactionLayout::Rewrite);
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
        record.group = reader.integer("the account-set code");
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

void AppendTransaction(Context& ctx, const TransactionRecord& record, TransactionLayout layout, MissingFile missing)
{
    RequireOpenPortfolio(ctx);
    const std::string& path = ctx.storage.paths.shareLog;
    // Records after a damaged one would be read as part of it, or not at all.
    AppendToCheckedLog(ctx, path, DataFileText().line(ReservedHeader()).str(), FormatTransaction(record, layout),
                       missing, [&path](const std::string& text) { parseLog(path, text); });
}

std::vector<TransactionRecord> ParseTransactionLog(const std::string& fileName, std::string_view text)
{
    return parseLog(fileName, text);
}

std::vector<TransactionRecord> ReadTransactionLog(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    const std::string& path = ctx.storage.paths.shareLog;
    return ParseTransactionLog(path, LoadDataFile(ctx, path));
}

void WriteTransactionLog(Context& ctx, std::span<const TransactionRecord> records)
{
    RequireOpenPortfolio(ctx);
    RewriteDataFile(ctx, ctx.storage.paths.shareLog, FormatTransactionLog(records));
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
                      .integer(note.setCode, 4));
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
    note.setCode = reader.integer("the account-set code");
    return note;
}

LastTransactionNote ReadLastTransactionNote(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    const std::string& path = ctx.storage.paths.optionalStk;
    return ParseLastTransactionNote(path, LoadDataFile(ctx, path));
}

void WriteLastTransactionNote(Context& ctx, const LastTransactionNote& note)
{
    RequireOpenPortfolio(ctx);
    RewriteDataFile(ctx, ctx.storage.paths.optionalStk, FormatLastTransactionNote(note));
}

}  // namespace tallowmere
