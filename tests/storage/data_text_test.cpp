// The field reader and the line builder that every data file goes through, and
// the quantity encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/errors.h"
#include "storage/data_file_reader.h"
#include "storage/quantity_scrambling.h"
#include "storage/record_text.h"

namespace tallowmere {
namespace {

// The reader skips blanks, tabs, CR and LF alike before a number, so a value on a later line is
// reached without any call to end the line, and a blank line in between is passed over.
TEST(DataFileReader, NumbersAreReadAcrossBlanksTabsAndLineEnds)
{
    DataFileReader reader("f", "  1.5\t-2\r\n\r\n   3e2 +4\n7");
    EXPECT_DOUBLE_EQ(reader.number("a"), 1.5);
    EXPECT_DOUBLE_EQ(reader.number("b"), -2);
    EXPECT_DOUBLE_EQ(reader.number("c"), 300);
    // Two line ends were crossed before "3e2", one of them an empty line, so the count is 3. A
    // leading "+" is taken by integer(), as for the 4 read next.
    EXPECT_EQ(reader.line(), 3);
    EXPECT_EQ(reader.integer("d"), 4);
    EXPECT_EQ(reader.integer("e"), 7);
    // The last field has no line end after it, yet reading it leaves the reader at its end.
    EXPECT_TRUE(reader.atEnd());
}

TEST(DataFileReader, TextTakesTheRestOfTheLineCutToItsLength)
{
    // CR LF as written, and a bare LF as an editor may leave it.
    DataFileReader reader("f", "12 34  after\r\nA description longer than 18\nlast");
    reader.number("a");
    reader.number("b");
    // text() takes what is left of the current line, leading blanks included, and then moves on to
    // the next line. The width of 60 is far more than the seven characters left, so nothing is
    // cut.
    EXPECT_EQ(reader.text(60, "rest"), "  after");
    // Only the first 18 characters are kept and the rest of that line is dropped, so the next call
    // starts on the following line.
    EXPECT_EQ(reader.text(18, "description"), "A description long");
    EXPECT_EQ(reader.text(20, "last"), "last");
    EXPECT_TRUE(reader.atEnd());
}

TEST(DataFileReader, ACarriageReturnAloneEndsALineAndCountsAsOne)
{
    // A file saved with CR line ends (old Macintosh editors) reads like the
    // CR LF one, line numbers included.
    DataFileReader reader("f", "1 2\rfirst text\r\rthird\r\n4\nx");
    EXPECT_DOUBLE_EQ(reader.number("a"), 1);
    reader.endLine();
    EXPECT_EQ(reader.line(), 2);
    EXPECT_EQ(reader.text(20, "t"), "first text");
    // The two CRs in a row make an empty third line. It reads as empty text and is not merged into
    // a single line end.
    EXPECT_EQ(reader.text(20, "empty"), "");
    EXPECT_EQ(reader.text(20, "t"), "third");
    EXPECT_EQ(reader.integer("n"), 4);
    EXPECT_EQ(reader.line(), 5);
    reader.endLine();
    EXPECT_EQ(reader.characters(5, "x"), "x");
    try {
        DataFileReader broken("f", "1\r2\rword");
        broken.number("a");
        broken.number("b");
        broken.number("c");
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 3);
    }
}

TEST(DataFileReader, LengthsCountCharactersAndACutNeverSplitsOne)
{
    // "é" is two bytes and one character; a stray Latin-1 byte is one of each.
    DataFileReader reader("f", "Crédit Agricole Genève\r\nÉÉÉÉÉÉÉÉÉÉÉÉ  1.5\r\ncaf\xe9 au lait\r\n");
    // The cut keeps 18 characters, which is more than 18 bytes because each accented letter here
    // takes two bytes.
    EXPECT_EQ(reader.text(18, "description"), "Crédit Agricole Ge");
    // characters() counts characters too. Ten of them take twenty bytes, and the following call of
    // 2 takes the next two letters, which leaves the blanks before 1.5.
    EXPECT_EQ(reader.characters(10, "field"), "ÉÉÉÉÉÉÉÉÉÉ");
    EXPECT_EQ(reader.characters(2, "field"), "ÉÉ");
    EXPECT_DOUBLE_EQ(reader.number("n"), 1.5);
    reader.endLine();
    // The lone byte here is not part of a longer sequence and counts as one character, so the cut
    // at 4 keeps it whole.
    EXPECT_EQ(reader.text(4, "latin"), "caf\xe9");
}

TEST(DataFileReader, EndLineSkipsWhatIsLeftOnTheLine)
{
    // Only the first number is read. endLine() must drop " 2 3 extra words" so that the text call
    // reads the next line.
    DataFileReader reader("f", "1 2 3 extra words\r\nnext\r\n");
    reader.number("a");
    reader.endLine();
    EXPECT_EQ(reader.text(20, "t"), "next");
    EXPECT_TRUE(reader.atEnd());
}

// characters() takes exactly the width it is given, blanks included, and skips nothing first. That
// is why the date after 12.5 keeps its two leading blanks. At a line end it stops short, as "XY"
// does at width 10.
TEST(DataFileReader, CharactersStopAtTheFieldWidthOrTheLineEnd)
{
    DataFileReader reader("f", "ABCDEFGHIJKL  12.5  12-10-96\r\nXY\r\n");
    EXPECT_EQ(reader.characters(10, "a"), "ABCDEFGHIJ");
    EXPECT_EQ(reader.characters(2, "b"), "KL");
    EXPECT_DOUBLE_EQ(reader.number("c"), 12.5);
    EXPECT_EQ(reader.characters(10, "d"), "  12-10-96");
    reader.endLine();
    EXPECT_EQ(reader.characters(10, "e"), "XY");
}

TEST(DataFileReader, TheRestOfALastLineWithoutLineEndIsEmptyNotMissing)
{
    DataFileReader reader("f", "     0  0.000000     0");
    reader.number("a");
    reader.number("b");
    reader.integer("c");
    // The line exists, so the rest of it reads as empty text. A second text call asks for a line
    // that is not there and is refused.
    EXPECT_EQ(reader.text(60, "rest"), "");
    EXPECT_THROW(reader.text(60, "next line"), DataFileError);
}

TEST(DataFileReader, AtEndIgnoresTrailingBlanksAndLineEnds)
{
    // A reader is at its end when nothing but blanks and line ends remains, including a file that
    // is empty from the start.
    EXPECT_TRUE(DataFileReader("f", "").atEnd());
    EXPECT_TRUE(DataFileReader("f", " \r\n\t\n").atEnd());
    EXPECT_FALSE(DataFileReader("f", "\r\n x").atEnd());
}

// Each case has a lambda that makes the reads ending in the failure, the line the error must name,
// and the full message with its file and line prefix.
struct ReaderFailure {
    const char* name;
    const char* content;
    std::function<void(DataFileReader&)> read;
    int line;
    const char* message;
};

TEST(DataFileReader, AFieldThatIsNotThereNamesTheFileTheLineAndWhatWasExpected)
{
    // A comma is no decimal point. Whole numbers longer than ten digits are refused. A value that
    // overflows to infinity counts as no number. Control bytes show as "?" in the message, so it
    // stays printable.
    const ReaderFailure cases[] = {
        {"comma in a number", "1\r\n12,5\r\n", [](DataFileReader& r) { r.number("a"); r.number("the price"); }, 2,
         "File data.stk, line 2: expected the price as a number, found \"12,5\""},
        {"letters", "abc", [](DataFileReader& r) { r.number("the rate"); }, 1,
         "File data.stk, line 1: expected the rate as a number, found \"abc\""},
        {"fraction for a whole number", "1.5", [](DataFileReader& r) { r.integer("the flag"); }, 1,
         "File data.stk, line 1: expected the flag as a whole number, found \"1.5\""},
        {"whole number too large", "99999999999", [](DataFileReader& r) { r.integer("the code"); }, 1,
         "File data.stk, line 1: expected the code as a whole number of at most ten digits, found \"99999999999\""},
        {"number past the end", "1 2\r\n", [](DataFileReader& r) { r.number("a"); r.number("b"); r.number("the price"); },
         2, "File data.stk, line 2: expected the price, but the file ends here"},
        {"text past the end", "A\r\nB\r\n", [](DataFileReader& r) { r.text(20, "a"); r.text(20, "b"); r.text(20, "line 3"); },
         3, "File data.stk, line 3: expected line 3, but the file ends here"},
        {"infinite value", "1e999", [](DataFileReader& r) { r.number("the quantity"); }, 1,
         "File data.stk, line 1: expected the quantity as a number, found \"1e999\""},
        {"control bytes shown plainly", "\x01\x02z", [](DataFileReader& r) { r.number("x"); }, 1,
         "File data.stk, line 1: expected x as a number, found \"??z\""},
    };
    for (const ReaderFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh reader named "data.stk". The file() of the error and the prefix
        // of its message come from that name.
        DataFileReader reader("data.stk", c.content);
        try {
            c.read(reader);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), "data.stk");
            EXPECT_EQ(error.line(), c.line);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(RecordLine, NumbersAreRightAlignedWithTheirDecimals)
{
    // "12.50" has five characters, so three blanks bring it to the width of 8.
    EXPECT_EQ(RecordLine().number(12.5, 8, 2).str(), "   12.50");
    EXPECT_EQ(RecordLine().number(-3, 16, 8).str(), "     -3.00000000");
    EXPECT_EQ(RecordLine().integer(94, 4).integer(7, 1).str(), "  94 7");
    // Both headers are fixed lines of zeros. The price history writes ReservedHeader() as its
    // first line.
    EXPECT_EQ(ReservedHeader(), "     0  0.000000     0");
    EXPECT_EQ(AccountHeader(), "  0.000000     0     0");
}

TEST(RecordLine, AnOverflowingNumberStillReadsBackApartFromTheOneBefore)
{
    // A share price of 600 000 does not fit 8/2; without the blank the line
    // would read "5.000600000.00" as one number.
    const std::string line = RecordLine().number(5, 8, 3).number(600000, 8, 2).number(7, 8, 2).str();
    // "   5.000" and "    7.00" fill their 8 exactly. "600000.00" needs 9, so the blank in front
    // of it is written as well, and the line grows to 26 characters.
    EXPECT_EQ(line, "   5.000 600000.00    7.00");
    DataFileReader reader("f", line);
    EXPECT_DOUBLE_EQ(reader.number("a"), 5);
    EXPECT_DOUBLE_EQ(reader.number("b"), 600000);
    EXPECT_DOUBLE_EQ(reader.number("c"), 7);
}

TEST(RecordLine, ANumberThatIsNotFiniteIsRefusedBeforeAnythingIsWritten)
{
    // A value that is not finite throws CommandError at once, so no line can carry "nan" or "inf".
    EXPECT_THROW(RecordLine().number(std::numeric_limits<double>::quiet_NaN(), 8, 2), CommandError);
    EXPECT_THROW(RecordLine().number(std::numeric_limits<double>::infinity(), 8, 2), CommandError);
}

TEST(RecordLine, FieldWidthsCountCharacters)
{
    // "Café" is four characters, though five bytes, so two blanks pad it to 6.
    EXPECT_EQ(RecordLine().rightAligned("Café", 6).str(), "  Café");
    EXPECT_EQ(RecordLine().rightAligned("Crédit Agricole Genève", 18).str(), "Crédit Agricole Ge");
    // rightAlignedUncut() pads a short text but never cuts a long one. rightAligned() keeps only
    // the start of the text, up to the width.
    EXPECT_EQ(RecordLine().rightAlignedUncut("Genève", 4).str(), "Genève");
    EXPECT_EQ(RecordLine().rightAlignedUncut("Genève", 8).str(), "  Genève");
}

TEST(RecordLine, TextsNeverSplitTheirLine)
{
    // Each CR and each LF becomes a blank, so a text can never start a new record line.
    EXPECT_EQ(RecordLine().text("two\r\nlines").str(), "two  lines");
    EXPECT_EQ(RecordLine().rightAligned("12-10-96", 10).str(), "  12-10-96");
    EXPECT_EQ(RecordLine().rightAligned("A much too long description", 18).str(), "A much too long de");
    EXPECT_EQ(RecordLine().rightAlignedUncut("A much too long description", 18).str(),
              "A much too long description");
    // DataFileText puts CR LF after every line it is given, the last one included.
    EXPECT_EQ(DataFileText().line("a").line(RecordLine().integer(1, 2)).str(), "a\r\n 1\r\n");
}

TEST(ScrambleQuantity, KnownValues)
{
    // stored = quantity / 0.25 - 987.125, worked out by hand.
    struct Case {
        double quantity;
        double stored;
    } const cases[] = {{100, -587.125}, {0, -987.125}, {-10, -1027.125}, {3.5, -973.125}, {1000, 3012.875}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_DOUBLE_EQ(ScrambleQuantity(c.quantity), c.stored);
        EXPECT_DOUBLE_EQ(UnscrambleQuantity(c.stored), c.quantity);
    }
}

TEST(ScrambleQuantity, QuantitiesKeepTheirDecimalsThroughTheNarrowestField)
{
    // optional.stk keeps the scrambled quantity with only three decimals.
    for (double quantity : {0.001, 2.5, 12.345, 99999.999, -40.125, 1234567.891}) {
        SCOPED_TRACE(quantity);
        // Dividing by 0.25 keeps at most three decimals, and 987.125 has three, so three decimals
        // are enough. 0.001 is stored as -987.121. 1234567.891 is stored as 4937284.439, which is
        // 11 characters and overflows the width of 10 whole rather than being cut.
        const std::string stored = RecordLine().number(ScrambleQuantity(quantity), 10, 3).str();
        DataFileReader reader("f", stored);
        EXPECT_NEAR(UnscrambleQuantity(reader.number("q")), quantity, 1e-9);
    }
}

}  // namespace
}  // namespace tallowmere
