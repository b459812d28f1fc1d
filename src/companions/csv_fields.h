// The fields of one line of delimited text as spreadsheets and brokers write
// it (comma, semicolon or tab between fields; a field may stand in double
// quotes, with "" for a quote inside, so that it can hold the separator), and a
// field written back that way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// The fields of `line`, each without the blanks and tabs around it. False when
// a quoted field is not closed by the end of the line.
bool SplitCsvFields(std::string_view line, char separator, std::vector<std::string>& fields);

// `text` as one field: in double quotes (its quotes doubled) when it holds the
// separator, a quote, a line end or blanks at either end; as it is otherwise.
std::string CsvField(std::string_view text, char separator = ',');

// The fields joined by `separator`, each through CsvField.
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');

}  // namespace tallowmere
