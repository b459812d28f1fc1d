// A statement file as the statements program opens it: read, decoded, its
// kind told by its content (OFX and QFX, QIF, else CSV), and read into a
// Statement by the reader of its kind. A CSV file needs its column mapping.
// This is the one place that reaches libofx, so that only the statements
// program and its tests link it.
#pragma once

#include <string>

#include "companions/csv_statement.h"
#include "companions/imported_text.h"
#include "companions/statement.h"

namespace tallowmere {

enum class StatementKind { Ofx, Qif, Csv };

struct StatementSource {
    std::string path;
    ImportedText text;
    StatementKind kind = StatementKind::Csv;
};

// The file read whole; one that cannot be read throws DataFileError.
StatementSource LoadStatementSource(const std::string& path);

// The statement in the file. `map` is the column mapping of a CSV file (not
// used for the other kinds); a CSV file without one throws CommandError. A
// file that does not read throws DataFileError naming the line.
Statement ReadStatement(const StatementSource& source, const ColumnMap* map);

}  // namespace tallowmere
