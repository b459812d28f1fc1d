/*
 * Converts budget years to and from the text of the budget file: a header of two reserved numbers,
 * then per year a date line and a line of four numbers. The budgeted gain, actual gain and total
 * funds go through ScrambleQuantity on writing and UnscrambleQuantity on reading, while the
 * percentage is stored plain. Parsing checks each date's mm-dd-yy shape, which BudgetRecordYear
 * relies on when it indexes the year's digits.
 */
#include "storage/budget_file.h"

#include "base/text.h"
#include "base/errors.h"
#include "storage/data_file_reader.h"
#include "storage/quantity_scrambling.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr int kAmountWidth = 15;
constexpr int kAmountDecimals = 8;
constexpr int kPercentDecimals = 6;
constexpr int kDateWidth = 8;
// The cut applied to each date and number line; longer lines lose their end.
constexpr std::size_t kLongestLine = 1000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "mm-dd-yy" whose year can be read; the budget only ever writes January 1.
bool readableStartDate(const std::string& date)
{
    // Only the shape is checked: "13-45-99" passes, month and day are never read.
    return date.size() == 8 && isDigit(date[0]) && isDigit(date[1]) && date[2] == '-' && isDigit(date[3])
        && isDigit(date[4]) && date[5] == '-' && isDigit(date[6]) && isDigit(date[7]);
}

}  // namespace

int FourDigitBudgetYear(int twoDigitYear)
{
    // 49 gives 2049 and 50 gives 1950.
    return twoDigitYear < 50 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

int BudgetRecordYear(const BudgetYear& record)
{
    const std::string& date = record.startDate;
    // Needs a date of the checked shape: "01-01-96" gives 96, then 1996.
    return FourDigitBudgetYear((date[6] - '0') * 10 + (date[7] - '0'));
}

std::string BudgetStartDate(int year)
{
    // Only the last two digits are kept: 2005 gives 5 and the date "01-01-05".
    const int yy = year % 100;
    return std::string("01-01-") + static_cast<char>('0' + yy / 10) + static_cast<char>('0' + yy % 10);
}

std::string FormatBudgetFile(std::span<const BudgetYear> years)
{
    DataFileText file;
    // The reserved header numbers are always written as zeros.
    file.line(RecordLine().number(0, 6, 0).integer(0, 6));
    for (const BudgetYear& year : years) {
        file.line(RecordLine().rightAligned(year.startDate, kDateWidth));
        file.line(RecordLine()
                      .number(ScrambleQuantity(year.budgetedGain), kAmountWidth, kAmountDecimals)
                      .number(ScrambleQuantity(year.actualGain), kAmountWidth, kAmountDecimals)
                      .number(year.annualizedPct, kAmountWidth, kPercentDecimals)
                      .number(ScrambleQuantity(year.totalFunds), kAmountWidth, kAmountDecimals));
    }
    return file.str();
}

std::vector<BudgetYear> ParseBudgetFile(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<BudgetYear> years;
    // Both header numbers are read only to check the layout and then discarded.
    reader.number("the first reserved number of the header");
    reader.integer("the second reserved number of the header");
    reader.endLine();
    while (!reader.atEnd()) {
        BudgetYear year;
        // Trimmed removes the left padding of the 8-wide date field.
        year.startDate = Trimmed(reader.text(kLongestLine, "a starting date such as 01-01-96"));
        // The date line has been passed: the fault is on the line before.
        if (!readableStartDate(year.startDate))
            throw DataFileError(fileName, reader.line() - 1, "a starting date such as 01-01-96");
        // The four numbers stand on one line: a missing one is reported there,
        // never taken from the next record.
        const int numbersLine = reader.line();
        const std::string numbers = reader.text(kLongestLine, "the four numbers of the year");
        // A reader of this one line alone, starting at its number.
        DataFileReader fields(fileName, numbers, numbersLine);
        year.budgetedGain = UnscrambleQuantity(fields.number("the budgeted gain"));
        year.actualGain = UnscrambleQuantity(fields.number("the actual gain"));
        year.annualizedPct = fields.number("the annualized percentage");
        year.totalFunds = UnscrambleQuantity(fields.number("the total funds"));
        years.push_back(std::move(year));
    }
    return years;
}

}  // namespace tallowmere
