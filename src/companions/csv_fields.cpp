/*
 * Splits one delimited line into trimmed fields with a small state machine over quoted and
 * unquoted text. It also writes fields back, quoting only the ones that a reader would otherwise
 * misread. CsvLine writes each field through CsvField.
 */
#include "companions/csv_fields.h"

#include "base/text.h"

namespace tallowmere {

bool SplitCsvFields(std::string_view line, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    // `quoted` holds while inside double quotes, and a pair of quotes there adds one quote, so
    // "a""b" gives a"b. `wasQuoted` stops a second opening quote in the same field.
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trimmed(field, Blanks::SpacesAndTabs).empty() && !wasQuoted) {
            field.clear();
            quoted = true;
            wasQuoted = true;
        } else if (c == separator) {
            fields.push_back(std::string(Trimmed(field, Blanks::SpacesAndTabs)));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The last field is always pushed, so an empty line gives one empty field and "a,," gives
    // three fields.
    fields.push_back(std::string(Trimmed(field, Blanks::SpacesAndTabs)));
    return !quoted;
}

std::string CsvField(std::string_view text, char separator)
{
    // The separator, a quote, CR or LF anywhere, or a blank or tab at either end forces quotes.
    const bool needsQuotes = text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos
        || (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t'));
    if (!needsQuotes)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += CsvField(fields[i], separator);
    }
    return line;
}

}  // namespace tallowmere
