// The statement readers without libofx: the first byte chooses the QIF
// reader, the CSV reader (through a fixed mapping) or statements.dat; the rest
// is the file. Each gives transactions or a DataFileError. statements.dat, once
// read, must write out as a text that reads back to the same records.
#include <cstdlib>

#include "companions/csv_statement.h"
#include "companions/qif_statement.h"
#include "companions/statement_memory.h"
#include "fuzz_support.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    return fuzz::ReadOrReport([&] {
        switch (data[0] % 3) {
        case 0:
            ParseQifStatement("s.qif", text);
            break;
        case 1: {
            ColumnMap map;
            map.broker = "Fuzz";
            map.columns = {{StatementColumn::Date, "Date"},     {StatementColumn::Action, "Action"},
                           {StatementColumn::Symbol, "Symbol"}, {StatementColumn::Shares, "Quantity"},
                           {StatementColumn::Price, "Price"},   {StatementColumn::Amount, "Amount"}};
            map.dateOrder = data[0] % 2 == 0 ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
            ParseCsvStatement("s.csv", text, map);
            break;
        }
        default: {
            const StatementMemory memory = ParseStatementMemory("statements.dat", text);
            const std::string written = FormatStatementMemory(memory);
            if (FormatStatementMemory(ParseStatementMemory("statements.dat", written)) != written)
                std::abort();
        }
        }
    });
}
