/*
 * Keeps the household's yearly income records. It asks for one year's figures in a dialog, appends
 * them as two fixed-width lines to the portfolio's income file, and lists every stored year in the
 * text window. FormatIncomeYear and ParseIncomeFile must keep the same field order and widths,
 * because the append check parses the whole file again with the parser. Every amount except the
 * year and the expenses passes through ScrambleQuantity on the way out and UnscrambleQuantity on
 * the way in. AnnualIncome creates an empty file if none exists, optionally takes one new year,
 * then always shows the listing.
 */
#include "reports/annual_income.h"

#include "base/text.h"
#include <cmath>

#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "resources/reports_dialog_numbers.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/quantity_scrambling.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

// Each stored amount is 12 wide with 6 decimals; the listing shows 8 wide with none.
constexpr int kAmountWidth = 12;
constexpr int kAmountDecimals = 6;
constexpr int kListedWidth = 8;
// A year of more digits would not fit the file's field of six.
constexpr int kLatestYear = 99999;

std::string listed(double amount)
{
    const std::string text = FormatFixed(amount, kListedWidth, 0);
    // A text that does not start with a blank fills or overflows its 8 columns, so it gets a blank
    // in front: 12345678 becomes " 12345678", while 1234 stays "    1234".
    return text.front() == ' ' ? text : " " + text;
}

// The typed amount, or nothing after CheckNumber has refused it or it lies
// outside the range of an amount (then the field is named). An empty field
// is 0.
bool readAmount(Context& ctx, std::string_view field, const std::string& typed, double& amount)
{
    const std::string text = std::string(Trimmed(typed));
    if (text.empty()) {
        amount = 0;
        return true;
    }
    const auto value = EnteredNumber(ctx, text);
    if (!value)
        return false;
    // The refusal names the field, such as "Wages/pension: " followed by the range message.
    if (!InValueRange(ValueKind::Amount, *value)) {
        RefuseEntry(ctx, std::string(field) + ": " + OutOfRangeText(ValueKind::Amount, *value));
        return false;
    }
    amount = *value;
    return true;
}

bool readYear(Context& ctx, const std::string& typed, int& year)
{
    const auto entered = EnteredNumber(ctx, Trimmed(typed));
    if (!entered)
        return false;
    const double value = *entered;
    // Fractions, negatives and years above 99999 are refused, so 1996.5 and -1 both get the red
    // message; 0 passes.
    if (value != std::floor(value) || value < 0 || value > kLatestYear) {
        ClearScreen(ctx);
        ShowTextIn(ctx, kRed, "The year must be a whole number, such as 1996", 100, 600, 2);
        return false;
    }
    year = static_cast<int>(value);
    return true;
}

// Dialog 450 until its entries can be read or the user cancels; true with a
// year to store.
bool askIncomeYear(Context& ctx, IncomeYear& entry)
{
    // The year field starts at last year in four digits and every amount starts blank. The record
    // is kept outside the loop, so a refused entry comes back as the user typed it.
    TransferRecord transfer{{kIncomeYearEdit, FormatInteger(ProposedIncomeYear(ctx.ports.clock.now()), 4)},
                            {kWagesEdit, ""},
                            {kSocialSecurityEdit, ""},
                            {kOtherIncomeEdit, ""},
                            {kFederalTaxEdit, ""},
                            {kStateTaxEdit, ""},
                            {kRealEstateTaxEdit, ""},
                            {kOtherTaxesEdit, ""},
                            {kExpensesEdit, ""}};
    for (;;) {
        if (ctx.ports.dialogs.run(kIncomeDialog, transfer, [&ctx] { ctx.ports.help.showTopic("annual-income"); })
            == DialogResult::Cancel)
            return false;
        // Maps each dialog control to the name used in refusals and to the field of entry it
        // fills.
        const struct {
            int control;
            const char* field;
            double* amount;
        } amounts[] = {
            {kWagesEdit, "Wages/pension", &entry.wages},
            {kSocialSecurityEdit, "Social Security", &entry.socialSecurity},
            {kOtherIncomeEdit, "Other income", &entry.otherIncome},
            {kFederalTaxEdit, "Federal tax", &entry.federalTax},
            {kStateTaxEdit, "State tax", &entry.stateTax},
            {kRealEstateTaxEdit, "Real Estate tax", &entry.realEstateTax},
            {kOtherTaxesEdit, "Other taxes", &entry.otherTaxes},
            {kExpensesEdit, "Expenses", &entry.expenses},
        };
        bool readable = readYear(ctx, transfer[kIncomeYearEdit], entry.year);
        // Once one entry is refused the rest are not read, so the user sees one message per round.
        // Fields already written are overwritten on the next round.
        for (const auto& amount : amounts) {
            if (readable)
                readable = readAmount(ctx, amount.field, transfer[amount.control], *amount.amount);
        }
        if (readable) {
            ClearScreen(ctx);
            return true;
        }
    }
}

void listIncome(Context& ctx)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    for (const std::string& line : IncomeListingHeader()) {
        window.write(line);
        window.lineEnd();
    }
    const std::string& path = ctx.portfolio().paths().incomeDat;
    const std::string text = LoadDataFile(ctx.home(), path);
    // A malformed file throws from ParseIncomeFile after the header has been written but before
    // any year is listed.
    for (const IncomeYear& entry : ParseIncomeFile(path, text)) {
        window.write(IncomeListingLine(entry));
        window.lineEnd();
    }
    // Two lines below the last year, so the prompt never covers a listed line.
    ContinueFromTextWindow(ctx, 30);
    ClearScreen(ctx);
}

}  // namespace

double FixedIncomeAfterTaxes(const IncomeYear& entry)
{
    // For example, 30000 wages + 10000 Social Security + 2000 other income - 5000 federal - 1000
    // state - 2000 real estate - 500 other taxes = 33500.
    return entry.wages + entry.socialSecurity + entry.otherIncome - entry.federalTax - entry.stateTax
        - entry.realEstateTax - entry.otherTaxes;
}

std::string FormatIncomeYear(const IncomeYear& entry)
{
    const auto scrambled = [](double amount) { return ScrambleQuantity(amount); };
    RecordLine first;
    first.integer(entry.year, 6)
        .number(scrambled(entry.wages), kAmountWidth, kAmountDecimals)
        .number(scrambled(entry.socialSecurity), kAmountWidth, kAmountDecimals)
        .number(scrambled(entry.otherIncome), kAmountWidth, kAmountDecimals);
    RecordLine second;
    // This must stay in step with ParseIncomeFile, which reads the expenses without
    // UnscrambleQuantity; scrambling them here would make every listed expense read back wrong.
    second.number(scrambled(entry.federalTax), kAmountWidth, kAmountDecimals)
        .number(scrambled(entry.stateTax), kAmountWidth, kAmountDecimals)
        .number(scrambled(entry.realEstateTax), kAmountWidth, kAmountDecimals)
        .number(scrambled(entry.otherTaxes), kAmountWidth, kAmountDecimals)
        .number(entry.expenses, kAmountWidth, kAmountDecimals);
    return DataFileText().line(first).line(second).str();
}

std::vector<IncomeYear> ParseIncomeFile(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<IncomeYear> years;
    while (!reader.atEnd()) {
        // The record is added before its fields are read. On a DataFileError the whole vector goes
        // with the exception, so no partial year reaches a caller.
        IncomeYear& entry = years.emplace_back();
        // Fields are read in exactly the order FormatIncomeYear writes them: the year and three
        // incomes, end of line, then four taxes and the expenses, end of line. Each label names
        // the field for the reader.
        entry.year = reader.integer("the year");
        entry.wages = UnscrambleQuantity(reader.number("the wages"));
        entry.socialSecurity = UnscrambleQuantity(reader.number("the Social Security"));
        entry.otherIncome = UnscrambleQuantity(reader.number("the other income"));
        reader.endLine();
        entry.federalTax = UnscrambleQuantity(reader.number("the federal tax"));
        entry.stateTax = UnscrambleQuantity(reader.number("the state tax"));
        entry.realEstateTax = UnscrambleQuantity(reader.number("the real estate tax"));
        entry.otherTaxes = UnscrambleQuantity(reader.number("the other taxes"));
        entry.expenses = reader.number("the expenses");
        reader.endLine();
    }
    return years;
}

int ProposedIncomeYear(const ClockReading& today)
{
    const int yy = std::stoi(TodayText(today, MonthStyle::Digits).year);
    // Two-digit years below 60 fall in the 2000s, so 59 gives 2058 and 00 gives 1999.
    return yy < 60 ? 1999 + yy : 1899 + yy;
}

std::vector<std::string> IncomeListingHeader()
{
    return {"                       Other   Federal  State   R.E.  Other All fixed  Expenses",
            "YEAR   WAGES  Soc.Sec  Income    tax     tax    tax.   tax   income", " "};
}

std::string IncomeListingLine(const IncomeYear& entry)
{
    return FormatInteger(entry.year, 4) + listed(entry.wages) + listed(entry.socialSecurity)
        + listed(entry.otherIncome) + listed(entry.federalTax) + listed(entry.stateTax) + listed(entry.realEstateTax)
        + listed(entry.otherTaxes) + listed(FixedIncomeAfterTaxes(entry)) + listed(entry.expenses);
}

void AnnualIncome(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    ctx.shell.screenState = kNoScreen;
    const std::string& path = ctx.portfolio().paths().incomeDat;
    // An empty file is written first so that listIncome, which loads the file unconditionally,
    // finds one even when no year is entered.
    if (FileMissing(ctx.home(), path))
        RewriteDataFile(ctx.home(), path, "");
    // The listing follows whether a year is added, declined or cancelled.
    if (ctx.ports.dialogs.askYesNo("ANNUAL INCOME", "Enter data for the new year ?") == Answer::Yes) {
        IncomeYear entry;
        // The year goes after years that read back whole: a damaged file is
        // named (file, line) and left as it is.
        if (askIncomeYear(ctx, entry))
            AppendToCheckedLog(ctx.home(), path, "", FormatIncomeYear(entry), MissingFile::Create,
                               [&path](const std::string& text) { ParseIncomeFile(path, text); });
    }
    listIncome(ctx);
}

}  // namespace tallowmere
