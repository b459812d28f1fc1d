/*
 * Turns a path into a Statement in two steps: LoadStatementSource reads the file and sets its kind
 * from its content, then ReadStatement calls the reader of that kind and needs a column mapping
 * only for CSV.
 */
#include "companions/statement_source.h"

#include "base/errors.h"
#include "base/text.h"
#include "companions/ofx_statement.h"
#include "companions/qif_statement.h"

namespace tallowmere {

StatementSource LoadStatementSource(const std::string& path)
{
    StatementSource source;
    source.path = path;
    source.text = ReadImportedFile(path);
    // Blanks and tabs before a QIF file's "!" are skipped, but OFX is tried first on the untrimmed
    // text, so a file that passes LooksLikeOfx is never taken for QIF.
    const std::string_view start = TrimmedLeft(source.text.text, Blanks::SpacesAndTabs);
    if (LooksLikeOfx(source.text.text))
        source.kind = StatementKind::Ofx;
    else if (start.starts_with("!"))
        source.kind = StatementKind::Qif;
    else
        source.kind = StatementKind::Csv;
    return source;
}

Statement ReadStatement(const StatementSource& source, const ColumnMap* map)
{
    switch (source.kind) {
    case StatementKind::Ofx:
        return ReadOfxStatement(source.path, source.text.text);
    case StatementKind::Qif:
        return ParseQifStatement(source.path, source.text.text);
    case StatementKind::Csv:
        break;
    }
    if (map == nullptr)
        throw CommandError("The CSV file " + source.path + " needs a column mapping.");
    return ParseCsvStatement(source.path, source.text.text, *map);
}

}  // namespace tallowmere
