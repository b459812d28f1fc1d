// The statement readers on their own: dates as QIF and CSV files write them,
// the column mapping's guess and its needs, and a damaged OFX, QIF or CSV file
// or statements.dat reported with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "companions/csv_statement.h"
#include "companions/ofx_statement.h"
#include "companions/qif_statement.h"
#include "companions/statement_memory.h"
#include "companions/statement_source.h"
#include "support/fresh_directory.h"

namespace tallowmere {
namespace {

// The same fixture folder the import tests use.
const std::string kFixtures = TALLOWMERE_SOURCE_DIR "/tests/statements/fixtures/";

// Checks presence first, so *found is dereferenced only when a date was both wanted and read;
// ASSERT_EQ leaves the function otherwise.
void expectDate(const std::optional<StatementDate>& found, std::optional<StatementDate> wanted)
{
    ASSERT_EQ(found.has_value(), wanted.has_value());
    if (wanted) {
        EXPECT_EQ(*found, *wanted);
    }
}

TEST(StatementDates, QifAndCsvDatesReadAsTheirProgramsWriteThem)
{
    struct Case {
        const char* text;
        std::optional<StatementDate> date;
    };
    // A year after an apostrophe falls in the 2000s, so "12/5'02" and " 1/ 5' 2" both give 2002.
    // Blanks may pad the numbers, and dots put the day first. Slashes put the month first, so
    // 13/01/96 is no date, and 2/29 reads only in a leap year.
    const Case qif[] = {
        {"12/ 5/96", StatementDate{1996, 12, 5}},  {"12/5'02", StatementDate{2002, 12, 5}},
        {" 1/ 5' 2", StatementDate{2002, 1, 5}},   {"12/05/1996", StatementDate{1996, 12, 5}},
        {"05.12.1996", StatementDate{1996, 12, 5}}, {"1996-12-05", StatementDate{1996, 12, 5}},
        {"2/29/96", StatementDate{1996, 2, 29}},   {"2/29/97", std::nullopt},
        {"13/01/96", std::nullopt},                {"yesterday", std::nullopt},
    };
    for (const Case& c : qif) {
        SCOPED_TRACE(c.text);
        expectDate(ReadQifDate(c.text), c.date);
    }
    struct Ordered {
        const char* text;
        DateOrder order;
        std::optional<StatementDate> date;
    };
    // The mapping's order settles which way 12/05/1996 reads. An ISO date reads the same under any
    // order, and a time after the date is ignored. "12/05/49" lands in 2049, and 31/12/1996 read
    // month first has no month 31.
    const Ordered csv[] = {
        {"12/05/1996", DateOrder::MonthDayYear, StatementDate{1996, 12, 5}},
        {"12/05/1996", DateOrder::DayMonthYear, StatementDate{1996, 5, 12}},
        {"05.12.96", DateOrder::DayMonthYear, StatementDate{1996, 12, 5}},
        {"1996-12-05", DateOrder::DayMonthYear, StatementDate{1996, 12, 5}},
        {"96/12/05", DateOrder::YearMonthDay, StatementDate{1996, 12, 5}},
        {"12/05/1996 10:15 AM", DateOrder::MonthDayYear, StatementDate{1996, 12, 5}},
        {"1996-12-05T10:15:00", DateOrder::MonthDayYear, StatementDate{1996, 12, 5}},
        {"12/05/49", DateOrder::MonthDayYear, StatementDate{2049, 12, 5}},
        {"31/12/1996", DateOrder::MonthDayYear, std::nullopt},
        {"Total", DateOrder::MonthDayYear, std::nullopt},
    };
    for (const Ordered& c : csv) {
        SCOPED_TRACE(c.text);
        expectDate(ReadCsvDate(c.text, c.order), c.date);
    }
}

TEST(ColumnMapping, TheGuessFromTheHeadingsAndWhatAMappingNeeds)
{
    const std::string text = "Broker X\nAccount 1\n\nRun Date,Action,Symbol,Security Description,Quantity,Price ($),"
                             "Amount ($)\n12/05/1996,Buy,EXIDX,Example,1,2,3\n";
    const auto heading = FindCsvHeading(text);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->line, 4);
    // The guess takes headings with extra words or marks, such as "Run Date" and "Price ($)", for
    // their columns.
    ColumnMap guess = GuessColumnMap(*heading);
    EXPECT_EQ(guess.columns.at(StatementColumn::Date), "Run Date");
    EXPECT_EQ(guess.columns.at(StatementColumn::Price), "Price ($)");
    EXPECT_EQ(guess.columns.at(StatementColumn::Amount), "Amount ($)");
    EXPECT_EQ(guess.columns.at(StatementColumn::Description), "Security Description");
    // An empty text means the mapping has every column it needs.
    EXPECT_EQ(MissingColumns(guess), "");

    ColumnMap lacking;
    lacking.columns = {{StatementColumn::Date, "Run Date"}, {StatementColumn::Price, "Price ($)"}};
    // Date and price alone leave out the action, a way to name the security and the shares.
    EXPECT_EQ(MissingColumns(lacking), "the action, a symbol, CUSIP or description, the shares");
    // The guess uses only headings found in this text, so it fits it.
    EXPECT_TRUE(MapFitsFile(guess, text));
    guess.columns[StatementColumn::Id] = "Reference";
    EXPECT_FALSE(MapFitsFile(guess, text)) << "every heading of the mapping must stand in the file";
}

// The reader must throw DataFileError carrying the file and the 1-based line; any other exception
// leaves this function and fails the test.
void expectLine(const std::function<void()>& read, const std::string& file, int line)
{
    try {
        read();
        ADD_FAILURE() << "the file was taken";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), line) << error.what();
        EXPECT_EQ(error.file(), file);
    }
}

TEST(StatementReaders, ADamagedFileIsReportedWithItsLine)
{
    testing::FreshDirectory folder;
    const std::string sgml = testing::ReadFile(kFixtures + "four_kinds_sgml.ofx");
    // Returns the SGML fixture with the first occurrence of from replaced, so each case damages
    // one spot and expects the fixture's line there.
    const auto replaced = [&sgml](const std::string& from, const std::string& to) {
        std::string text = sgml;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct OfxCase {
        const char* name;
        std::string text;
        int line;
    };
    const OfxCase ofx[] = {
        {"shares that are no number", replaced("<UNITS>10\n", "<UNITS>ten\n"), 41},
        {"a trade date that is no date", replaced("<DTTRADE>19960210", "<DTTRADE>1996021"), 53},
        {"a closing tag of nothing open", replaced("</INVBUY>\n<BUYTYPE>BUY\n</BUYMF>", "</INVBUY>\n</INVSELL>"), 47},
        {"cut short inside a transaction", sgml.substr(0, sgml.find("<SUBACCTSEC>CASH")), 44},
        {"no OFX element", "OFXHEADER:100\n\nnothing here\n", 1},
    };
    for (const OfxCase& c : ofx) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "damaged.ofx";
        testing::WriteFile(path, c.text);
        expectLine([&] { ReadStatement(LoadStatementSource(path), nullptr); }, path, c.line);
    }

    struct TextCase {
        const char* name;
        std::string text;
        int line;
    };
    const TextCase qif[] = {
        {"no investment section", "!Type:Bank\nD1/1/96\nT5\n^\n", 1},
        {"a record before any heading", "D1/1/96\n", 1},
        {"no date", "!Type:Invst\nNBuy\nYX\nQ1\nI2\n^\n", 2},
        {"a date that is no date", "!Type:Invst\nD13/45/96\nNBuy\nYX\nQ1\nI2\n^\n", 2},
        {"shares that are no number", "!Type:Invst\nD1/2/96\nNBuy\nYX\nQone\nI2\n^\n", 5},
        {"a purchase without shares", "!Type:Invst\nD1/2/96\nNBuy\nYX\nI2\n^\n", 2},
        {"a split without its ratio", "!Type:Invst\nD1/2/96\nNStkSplit\nYX\n^\n", 2},
        {"shares that read two ways", "!Type:Invst\nD1/2/96\nNBuy\nYX\nQ1,500\nI2\n^\n", 5},
    };
    for (const TextCase& c : qif) {
        SCOPED_TRACE(c.name);
        expectLine([&] { ParseQifStatement("s.qif", c.text); }, "s.qif", c.line);
    }

    ColumnMap map;
    map.broker = "B";
    map.columns = {{StatementColumn::Date, "Date"},
                   {StatementColumn::Action, "Action"},
                   {StatementColumn::Symbol, "Symbol"},
                   {StatementColumn::Shares, "Shares"},
                   {StatementColumn::Price, "Price"}};
    const TextCase csv[] = {
        {"no heading of the mapping", "Date,Type,Symbol,Shares,Price\n", 1},
        {"a price that is no number", "Date,Action,Symbol,Shares,Price\n01/02/1996,Buy,X,1,2\n01/03/1996,Buy,X,1,two\n", 3},
        {"a purchase without shares", "Date,Action,Symbol,Shares,Price\n01/02/1996,Buy,X,,2\n", 2},
        {"an open quote", "Date,Action,Symbol,Shares,Price\n01/02/1996,\"Buy,X,1,2\n", 2},
    };
    for (const TextCase& c : csv) {
        SCOPED_TRACE(c.name);
        expectLine([&] { ParseCsvStatement("s.csv", c.text, map); }, "s.csv", c.line);
    }
}

// A broker name with a comma and quotes, and a heading with a comma, must come back unchanged,
// although the file separates its fields with commas.
TEST(StatementMemory, WrittenAndReadBackAndADamagedLineNamed)
{
    StatementMemory memory;
    ColumnMap map;
    map.broker = "Brokerage, \"Example\"";
    map.dateOrder = DateOrder::DayMonthYear;
    map.columns = {{StatementColumn::Date, "Trade Date"}, {StatementColumn::Amount, "Amount, net"}};
    RememberColumnMap(memory, map);
    // One match for portfolio 2 is stored under the security's CUSIP, ticker and name, which gives
    // three match records.
    RememberMatch(memory, 2, {"EXIDX", "000000101", "Example  Index Fund"}, {FundGroupSet(1), "Example Index"});
    memory.imported.push_back({2, {SetCode::Stocks, "Example Widgets"}, ImportKeyKind::TransactionId, "T-1", "1996-01-05", "415.00"});
    const std::string text = FormatStatementMemory(memory);
    // The header is 25 characters: the title, version 1 and CRLF.
    EXPECT_EQ(text.substr(0, 25), "Tallowmere statements 1\r\n");
    const StatementMemory back = ParseStatementMemory("statements.dat", text);
    ASSERT_EQ(back.columnMaps.size(), 1u);
    EXPECT_EQ(back.columnMaps[0].broker, map.broker);
    EXPECT_EQ(back.columnMaps[0].dateOrder, DateOrder::DayMonthYear);
    EXPECT_EQ(back.columnMaps[0].columns, map.columns);
    ASSERT_EQ(back.matches.size(), 3u) << "its CUSIP, ticker and name";
    EXPECT_EQ(back.imported, memory.imported);
    // The name lookup ignores case and the doubled blank stored in "Example  Index Fund".
    EXPECT_EQ(RememberedAccount(back, 2, {"", "", "example index FUND"}), (AccountRef{FundGroupSet(1), "Example Index"}));
    EXPECT_FALSE(RememberedAccount(back, 1, {"EXIDX", "", ""})) << "matches belong to their portfolio";

    const std::string lines[] = {"match,2,ticker,EXIDX,1\r\n", "imported,7,94,X,id,T,1996-01-05,1.00\r\n",
                                 "columns,B,MDX,date=D\r\n", "what,1\r\n", "columns,B,MDY,when=D\r\n"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        expectLine([&] { ParseStatementMemory("statements.dat", text + line); }, "statements.dat", 7);
    }
    expectLine([] { ParseStatementMemory("statements.dat", "Something else\r\n"); }, "statements.dat", 1);
}

}  // namespace
}  // namespace tallowmere
