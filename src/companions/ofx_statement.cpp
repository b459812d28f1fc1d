/*
 * Reads an OFX or QFX investment statement in two passes. ScanOfxText walks the raw text tag by
 * tag from <OFX>, keeping each element's line, a stack of open elements and checks on number and
 * date leaves. It throws DataFileError with the line of the first fault. ReadOfxStatement then
 * collects the lines of every FITID and lets libofx parse the file. The takeTransaction callback
 * turns each libofx transaction into a StatementTransaction and hands it the next unused line of
 * its FITID. Finally, the transactions that move shares are checked for a date, a security and
 * positive units or a split ratio.
 */
#include "companions/ofx_statement.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <deque>
#include <map>
#include <set>

#include "base/errors.h"
#include "base/text.h"

namespace tallowmere {

namespace {

// The leaves of the investment transactions that must read as numbers and as
// dates; libofx would take "ten" shares as 0 without a word.
const std::set<std::string, std::less<>> kNumberTags{"UNITS",     "UNITPRICE", "TOTAL",   "NUMERATOR", "DENOMINATOR",
                                                     "OLDUNITS",  "NEWUNITS",  "COMMISSION", "FEES",   "TRNAMT"};
const std::set<std::string, std::less<>> kDateTags{"DTTRADE", "DTSETTLE", "DTPOSTED"};

// Gives an upper-cased copy of the same length, so tags compare without regard to case and
// positions found in it apply to the original.
std::string raised(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The text between two tags without the blanks and line ends around it.
std::string withoutWhiteSpace(std::string_view text)
{
    // An empty or all-blank value becomes empty, which later marks the element as an aggregate on
    // the open stack.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Allows a sign, digits and at most one point or comma. "1,5" and "-.5" pass; "1.000,5", "." and
// "" fail, the last two because no digit was seen.
bool readsAsNumber(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
        } else {
            return false;
        }
    }
    return digits;
}

// An OFX date: YYYYMMDD, perhaps with a time and a zone after it.
bool readsAsDate(std::string_view text)
{
    // Only the first eight characters are checked, so a time and zone after them do not matter.
    // Month and day ranges are left to ValidDate.
    if (text.size() < 8 || !AllDigits(text.substr(0, 8)))
        return false;
    const StatementDate date{std::stoi(std::string(text.substr(0, 4))), std::stoi(std::string(text.substr(4, 2))),
                             std::stoi(std::string(text.substr(6, 2)))};
    return ValidDate(date);
}

// Counts lines as SplitLines does: CR LF, LF and a lone CR each end one.
class LineCounter {
public:
    explicit LineCounter(std::string_view text)
        : m_text(text)
    {
    }
    // Continues from where the last call stopped, so positions must be asked for in rising order;
    // an earlier position just returns the current line. A CR directly before an LF is not
    // counted, so CR LF ends one line.
    int lineAt(size_t position)
    {
        for (; m_position < position && m_position < m_text.size(); ++m_position) {
            const char c = m_text[m_position];
            if (c == '\n' || (c == '\r' && (m_position + 1 >= m_text.size() || m_text[m_position + 1] != '\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
    int m_line = 1;
};

// An entry on the open stack. leaf is true when text followed the tag, because such SGML elements
// may never be closed.
struct OpenTag {
    std::string tag;
    int line = 0;
    bool leaf = false;
};

// Buy and sell types give Purchase and Sale. Reinvestment and split have their own actions, and
// every other type, such as INCOME or TRANSFER, is Other and moves no shares.
StatementAction actionOf(InvTransactionType type)
{
    switch (type) {
    case OFX_BUYDEBT:
    case OFX_BUYMF:
    case OFX_BUYOPT:
    case OFX_BUYOTHER:
    case OFX_BUYSTOCK:
        return StatementAction::Purchase;
    case OFX_SELLDEBT:
    case OFX_SELLMF:
    case OFX_SELLOPT:
    case OFX_SELLOTHER:
    case OFX_SELLSTOCK:
        return StatementAction::Sale;
    case OFX_REINVEST:
        return StatementAction::Reinvestment;
    case OFX_SPLIT:
        return StatementAction::Split;
    default:
        return StatementAction::Other;
    }
}

// Gives the OFX element name used as the transaction's text; a type missing from the map reads
// "OTHER".
const char* elementOf(InvTransactionType type)
{
    static const std::map<InvTransactionType, const char*> names{
        {OFX_BUYDEBT, "BUYDEBT"},     {OFX_BUYMF, "BUYMF"},         {OFX_BUYOPT, "BUYOPT"},
        {OFX_BUYOTHER, "BUYOTHER"},   {OFX_BUYSTOCK, "BUYSTOCK"},   {OFX_CLOSUREOPT, "CLOSUREOPT"},
        {OFX_INCOME, "INCOME"},       {OFX_INVEXPENSE, "INVEXPENSE"}, {OFX_JRNLFUND, "JRNLFUND"},
        {OFX_JRNLSEC, "JRNLSEC"},     {OFX_MARGININTEREST, "MARGININTEREST"}, {OFX_REINVEST, "REINVEST"},
        {OFX_RETOFCAP, "RETOFCAP"},   {OFX_SELLDEBT, "SELLDEBT"},   {OFX_SELLMF, "SELLMF"},
        {OFX_SELLOPT, "SELLOPT"},     {OFX_SELLOTHER, "SELLOTHER"}, {OFX_SELLSTOCK, "SELLSTOCK"},
        {OFX_SPLIT, "SPLIT"},         {OFX_TRANSFER, "TRANSFER"},   {OFX_INVBANKTRAN, "INVBANKTRAN"}};
    const auto found = names.find(type);
    return found == names.end() ? "OTHER" : found->second;
}

// gmtime_r breaks the time down in UTC, so a date stored as midnight UTC does not move to the day
// before in a zone west of Greenwich.
StatementDate dayOf(time_t when)
{
    // libofx gives the moment in UTC; a date without a time is kept on its day.
    std::tm parts{};
    gmtime_r(&when, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// Shared with the libofx callback through its void pointer. It holds the statement being built
// and, for each FITID, the lines it stands on in file order.
struct Collected {
    Statement statement;
    std::map<std::string, std::deque<int>> fitidLines;
};

// libofx calls this once per transaction, and returning 0 lets parsing go on. Shares and amount
// are stored without their sign, so direction comes from the action alone.
int takeTransaction(const OfxTransactionData data, void* context)
{
    auto& collected = *static_cast<Collected*>(context);
    StatementTransaction transaction;
    if (data.invtransactiontype_valid) {
        transaction.action = actionOf(data.invtransactiontype);
        transaction.actionText = elementOf(data.invtransactiontype);
    } else {
        transaction.actionText = "bank transaction";
    }
    // The initiated date wins over the posted one; when neither is valid, the date stays at its
    // default.
    const time_t when = data.date_initiated_valid ? data.date_initiated : data.date_posted;
    if (data.date_initiated_valid || data.date_posted_valid)
        transaction.date = dayOf(when);
    if (data.unique_id_valid)
        transaction.security.cusip = data.unique_id;
    if (data.security_data_valid && data.security_data_ptr != nullptr) {
        const OfxSecurityData& security = *data.security_data_ptr;
        if (security.ticker_valid)
            transaction.security.ticker = raised(security.ticker);
        if (security.secname_valid)
            transaction.security.name = security.secname;
    }
    if (data.units_valid)
        transaction.shares = std::fabs(data.units);
    if (data.unitprice_valid)
        transaction.price = data.unitprice;
    if (data.amount_valid)
        transaction.amount = std::fabs(data.amount);
    // A NUMERATOR and DENOMINATOR pair is preferred over NEWUNITS and OLDUNITS. For example, a
    // 2-for-1 split gives splitNew 2 and splitOld 1.
    if (data.numerator_valid && data.denominator_valid) {
        transaction.splitNew = data.numerator;
        transaction.splitOld = data.denominator;
    } else if (data.newunits_valid && data.oldunits_valid) {
        transaction.splitNew = data.newunits;
        transaction.splitOld = data.oldunits;
    }
    if (data.fi_id_valid) {
        transaction.transactionId = data.fi_id;
        // Repeated FITIDs take their lines in turn: the first transaction with an id gets the
        // first line it stood on, the next one the second. Once the lines run out, the
        // transaction's line stays at its default.
        auto& lines = collected.fitidLines[transaction.transactionId];
        if (!lines.empty()) {
            transaction.line = lines.front();
            lines.pop_front();
        }
    }
    // The first valid account id is kept; later ones are ignored.
    if (collected.statement.account.empty() && data.account_id_valid)
        collected.statement.account = data.account_id;
    collected.statement.transactions.push_back(std::move(transaction));
    return 0;
}

// libofx prints its parser's progress and complaints on standard error unless
// told not to; the scan above reports what matters.
void quietLibofx()
{
    // These are libofx's global switches, so setting them affects every context in the process.
    ofx_PARSER_msg = 0;
    ofx_DEBUG_msg = 0;
    ofx_DEBUG1_msg = 0;
    ofx_DEBUG2_msg = 0;
    ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = 0;
    ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = 0;
    ofx_INFO_msg = 0;
    ofx_WARNING_msg = 0;
    ofx_ERROR_msg = 0;
}

}  // namespace

// Only the first 2048 bytes are looked at; substr clamps a shorter text.
bool LooksLikeOfx(std::string_view text)
{
    const std::string start = raised(text.substr(0, 2048));
    return start.find("OFXHEADER") != std::string::npos || start.find("<OFX>") != std::string::npos;
}

std::vector<OfxElement> ScanOfxText(const std::string& fileName, std::string_view text)
{
    std::vector<OfxElement> elements;
    std::vector<OpenTag> open;
    LineCounter lines(text);
    // Searching the upper-cased copy finds <ofx> in any case, and the header before it is not
    // scanned.
    const size_t body = raised(text).find("<OFX>");
    if (body == std::string::npos)
        throw DataFileError(fileName, 1, "an OFX statement (the element <OFX>)");
    size_t position = body;
    while (position < text.size()) {
        const size_t start = text.find('<', position);
        if (start == std::string_view::npos)
            break;
        const int line = lines.lineAt(start);
        const size_t end = text.find('>', start);
        if (end == std::string_view::npos)
            throw DataFileError(fileName, line, "a \">\" closing the tag");
        std::string_view tag = text.substr(start + 1, end - start - 1);
        // The value runs to the next '<', or to the end of the text for the last element.
        const size_t next = std::min(text.find('<', end), text.size());
        const std::string value = withoutWhiteSpace(text.substr(end + 1, next - end - 1));
        position = end + 1;
        // Processing instructions, declarations and comments are skipped without touching the
        // stack.
        if (tag.starts_with("?") || tag.starts_with("!"))
            continue;
        if (tag.starts_with("/")) {
            const std::string name = raised(Trimmed(tag.substr(1), Blanks::SpacesAndTabs));
            // The closing tag is searched for from the top of the stack. Erasing from the match
            // upward also drops the leaves opened inside it, which never close; for example,
            // </INVBUY> removes UNITS and UNITPRICE above it.
            const auto found = std::find_if(open.rbegin(), open.rend(), [&name](const OpenTag& t) { return t.tag == name; });
            if (found == open.rend())
                throw DataFileError(fileName, line, "a closing tag of an open element, not </" + name + ">");
            open.erase(std::prev(found.base()), open.end());
            continue;
        }
        OfxElement element{raised(Trimmed(tag, Blanks::SpacesAndTabs)), value, line};
        // Closed by "/>" in XML: nothing stays open.
        const bool selfClosed = !tag.empty() && tag.back() == '/';
        // Removes the '/' so the name matches the number and date sets and the other elements.
        if (selfClosed)
            element.tag.pop_back();
        if (kNumberTags.contains(element.tag) && !readsAsNumber(element.value))
            throw DataFileError(fileName, line, element.tag + " as a number, not \"" + element.value + "\"");
        if (kDateTags.contains(element.tag) && !readsAsDate(element.value))
            throw DataFileError(fileName, line, element.tag + " as a date YYYYMMDD, not \"" + element.value + "\"");
        // An element with a value opens as a leaf that may stay open. One without a value is an
        // aggregate that must be closed before the file ends.
        if (!selfClosed)
            open.push_back({element.tag, line, !value.empty()});
        elements.push_back(std::move(element));
    }
    // An SGML leaf has no closing tag; an aggregate left open means the file
    // was cut short.
    const auto aggregate = std::find_if(open.rbegin(), open.rend(), [](const OpenTag& t) { return !t.leaf; });
    // The error is reported on the last line of the text.
    if (aggregate != open.rend())
        throw DataFileError(fileName, lines.lineAt(text.size()),
                            "the rest of <" + aggregate->tag + "> (opened on line " + std::to_string(aggregate->line)
                                + "): the file ends inside it");
    return elements;
}

Statement ReadOfxStatement(const std::string& path, std::string_view text)
{
    // The scan runs first, so a damaged file fails with a line number before libofx reads it.
    const std::vector<OfxElement> elements = ScanOfxText(path, text);
    Collected collected;
    for (const OfxElement& element : elements) {
        if (element.tag == "FITID")
            collected.fitidLines[element.value].push_back(element.line);
    }
    quietLibofx();
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, takeTransaction, &collected);
    // libofx reads the file by its path and not the scanned text, so `text` must be that file's
    // content for the FITID lines to match.
    const int result = libofx_proc_file(context, path.c_str(), AUTODETECT);
    // The context is freed before the result is checked, so the throw below leaves nothing
    // allocated.
    libofx_free_context(context);
    if (result != 0)
        throw DataFileError(path, 1, "an OFX statement that libofx can read");
    Statement& statement = collected.statement;
    // An element starting "<INTU." anywhere in the text is Quicken's extension, which marks the
    // statement as QFX.
    statement.format = raised(text).find("<INTU.") != std::string::npos ? StatementFormat::Qfx : StatementFormat::Ofx;
    for (StatementTransaction& transaction : statement.transactions) {
        // Transactions that move no shares are not checked.
        if (transaction.action == StatementAction::Other)
            continue;
        if (!ValidDate(transaction.date))
            throw DataFileError(path, transaction.line, "the trade date (DTTRADE) of the transaction");
        if (transaction.security.label().empty())
            throw DataFileError(path, transaction.line, "the security (SECID) of the transaction");
        // Splits need a positive ratio instead of units. Every other share-moving action needs
        // units above 0; since the sign was dropped when read, this rejects only zero or missing
        // units.
        if (transaction.action == StatementAction::Split) {
            if (transaction.splitNew <= 0 || transaction.splitOld <= 0)
                throw DataFileError(path, transaction.line, "the split's NUMERATOR and DENOMINATOR above 0");
        } else if (transaction.shares <= 0) {
            throw DataFileError(path, transaction.line, "UNITS above 0 in the " + transaction.actionText);
        }
    }
    return statement;
}

}  // namespace tallowmere
