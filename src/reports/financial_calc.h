// The arithmetic of the six financial questions: compound growth of a sum and of
// a stream of payments, loan repayment, annuity value, growth rate and the fitted
// single life expectancy. Plain functions over plain numbers; it draws nothing.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// In the order of the choice dialog.
enum class FinancialQuestion {
    InvestmentFutureValue = 1,
    PaymentsFutureValue = 2,
    LoanRepayment = 3,
    AnnuityPresentValue = 4,
    GrowthRate = 5,
    LifeExpectancy = 6,
};
inline constexpr int kFinancialQuestionCount = 6;

struct FinancialInputs {
    double amount = 0;  // P: the sum, payment, loan or investment; the age
    double rate = 0;    // percent per year; the future value for the growth rate
    double years = 0;
    int periodsPerYear = 12;
};

// The fields the question asks for: four, three, or the age alone.
int InputCount(FinancialQuestion question);

// Why the inputs give no answer (a rate, count or age of 0 that would divide by
// zero), as the message to show; empty when they can be computed.
std::optional<std::string> FinancialInputProblem(FinancialQuestion question, const FinancialInputs& inputs);

// The money amount of questions 1 to 4, the growth rate in percent, or the life
// expectancy in years. Powers go through Power, so a base of 0 or less abandons
// the command with its message.
double FinancialAnswer(FinancialQuestion question, const FinancialInputs& inputs);

// The fitted curve of the 1991 single life expectancy table: 65 -> 19.9 years.
double LifeExpectancy(double age);

}  // namespace tallowmere
