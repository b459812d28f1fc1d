/*
 * Supplies the fixed wording of the calculator. QuestionFor gives each question's two heading
 * lines and its field labels, listed in the order in which askTyped reads the fields. ResultFor
 * builds the lines that repeat the typed texts unchanged beside the formatted answer.
 */
#include "reports/financial_calc_texts.h"

#include "base/numbers.h"

namespace tallowmere {

namespace {
// Labels shared by several questions; their place in each list is the place of the field in the
// dialog.
constexpr const char* kRateLabel = "interest rate per annum (%):";
constexpr const char* kYearsLabel = "no. of years :";
constexpr const char* kPeriodsLabel = "no. of periods per year :";
}  // namespace

QuestionText QuestionFor(FinancialQuestion question)
{
    switch (question) {
    case FinancialQuestion::InvestmentFutureValue:
        return {"Amount (P) invested at an interest (i) per annum, compounded (n) times",
                "per year, and held for (x) years",
                {"initial amount invested :", kRateLabel, kYearsLabel, kPeriodsLabel}};
    case FinancialQuestion::PaymentsFutureValue:
        return {"Investing a payment (P), at an interest (i) per annum, (n) times",
                "per year, for (x) years",
                {"periodic payment :", kRateLabel, kYearsLabel, kPeriodsLabel}};
    case FinancialQuestion::LoanRepayment:
        return {"Repaying a loan in monthly payments, at (i) interest rate per annum,",
                "over (x) years - e.g. a mortgage",
                {"amount of loan :", kRateLabel, kYearsLabel}};
    case FinancialQuestion::AnnuityPresentValue:
        return {"Present value of monthly annuity payments (P), at an interest (i)",
                "per year, and paid for (x) years",
                {"monthly annuity payment :", kRateLabel, kYearsLabel}};
    case FinancialQuestion::GrowthRate:
        return {"Compound growth rate of initial investment (P) that grows to (R)",
                "specified future value in (x) years",
                {"initial investment :", "future value :", kYearsLabel}};
    case FinancialQuestion::LifeExpectancy:
        // No labels: the age is asked by its own input box, not by the field dialog.
        return {"\"Single Life Expectancy\" from IRA tables published in 1991", "", {}};
    }
    // Reached only by a value outside the six questions, and gives empty texts.
    return {};
}

ResultText ResultFor(FinancialQuestion question, const TypedInputs& typed, double answer,
                     const std::string& currencySymbol)
{
    // The questions name dollars whatever the currency; the answers use the
    // configured symbol through FormatMoney.
    const std::string rate = " at an annual interest rate of " + typed.rate + "%";
    // Built for every question but used only by the two compounding ones; for the others
    // periodsPerYear is an empty text. With years 10 and periods 12 it reads "compounded for 10
    // years, 12 times per year".
    const std::string compounded = "compounded for " + typed.years + " years, " + typed.periodsPerYear
        + " times per year";
    switch (question) {
    case FinancialQuestion::InvestmentFutureValue:
        return {"For the investment of $" + typed.amount + rate, compounded,
                "FUTURE VALUE is  =  " + FormatMoney(answer, currencySymbol)};
    case FinancialQuestion::PaymentsFutureValue:
        return {"For the periodic payment of $" + typed.amount + " invested" + rate, compounded,
                "FUTURE VALUE is  =  " + FormatMoney(answer, currencySymbol)};
    case FinancialQuestion::LoanRepayment:
        return {"For a loan of $" + typed.amount + rate, "to be repaid monthly in " + typed.years + " years ",
                "MONTHLY PAYMENT is  = " + FormatMoney(answer, currencySymbol)};
    case FinancialQuestion::AnnuityPresentValue:
        return {"For annuity payments of $" + typed.amount + rate, "to be paid monthly for " + typed.years + " years ",
                "PRESENT VALUE is  =  " + FormatMoney(answer, currencySymbol)};
    case FinancialQuestion::GrowthRate:
        return {"For an initial investment of $" + typed.amount + " grown to $" + typed.rate,
                "in " + typed.years + " years ", "COMPOUND GROWTH RATE is  = " + FormatFixed(answer, 6, 2) + "%"};
    case FinancialQuestion::LifeExpectancy:
        // The life expectancy fills only the answer line, so the caller skips the two echo lines.
        return {"", "", "Your current life expectancy is = " + FormatFixed(answer, 5, 1) + " years"};
    }
    return {};
}

}  // namespace tallowmere
