/*
 * Computes the answers of the six financial questions from plain numbers. FinancialInputProblem is
 * meant to run before FinancialAnswer, because it catches the zero rate, period count, years or
 * age that a formula would divide by. FinancialAnswer works with a rate per period i and a count
 * of periods n.
 */
#include "reports/financial_calc.h"

#include "base/numbers.h"

namespace tallowmere {

int InputCount(FinancialQuestion question)
{
    switch (question) {
    case FinancialQuestion::InvestmentFutureValue:
    case FinancialQuestion::PaymentsFutureValue:
        return 4;
    case FinancialQuestion::LifeExpectancy:
        return 1;
    default:
        return 3;
    }
}

std::optional<std::string> FinancialInputProblem(FinancialQuestion question, const FinancialInputs& inputs)
{
    using enum FinancialQuestion;
    const bool dividesByRate = question == PaymentsFutureValue || question == LoanRepayment
        || question == AnnuityPresentValue;
    if (dividesByRate && inputs.rate == 0)
        return "Interest rate not given";
    const bool asksPeriods = question == InvestmentFutureValue || question == PaymentsFutureValue;
    if (asksPeriods && inputs.periodsPerYear == 0)
        return "Number of periods per year not given";
    if ((question == LoanRepayment || question == GrowthRate) && inputs.years == 0)
        return "Number of years not given";
    if (question == GrowthRate && inputs.amount == 0)
        return "Initial investment not given";
    if (question == LifeExpectancy && inputs.amount == 0)
        return "Age not given";
    return std::nullopt;
}

double FinancialAnswer(FinancialQuestion question, const FinancialInputs& inputs)
{
    const double p = inputs.amount;
    // A rate of 6 with 12 periods a year gives i = 0.005 per period, and 10 years give n = 120.
    const double i = inputs.rate / 100 / inputs.periodsPerYear;
    const double n = inputs.periodsPerYear * inputs.years;
    switch (question) {
    case FinancialQuestion::InvestmentFutureValue:
        return p * Power(1 + i, n);
    case FinancialQuestion::PaymentsFutureValue:
        return p * (Power(1 + i, n) - 1) / i;
    case FinancialQuestion::LoanRepayment:
        // The amortized payment: P = 100000, i = 0.005 and n = 360 give about 599.55 a month.
        return p * i / (1 - Power(1 + i, -n));
    case FinancialQuestion::AnnuityPresentValue:
        return p * (1 - Power(1 + i, -n)) / i;
    case FinancialQuestion::GrowthRate:
        // The future value travels in the rate field.
        return (Power(inputs.rate / p, 1 / inputs.years) - 1) * 100;
    case FinancialQuestion::LifeExpectancy:
        return LifeExpectancy(p);
    }
    // Reached only by a value outside the six questions.
    return 0;
}

double LifeExpectancy(double age)
{
    // The last term divides by the age, so an age of 0 has to be refused by FinancialInputProblem
    // before this is called.
    return 0.0100767 * age * age - 2.3038 * age + 140.5453 - 876.188 / age;
}

}  // namespace tallowmere
