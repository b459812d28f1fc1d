// The words of the financial calculator: the question drawn before the inputs,
// the labels of the input fields, and the lines that repeat the inputs as typed
// with the answer. It computes nothing.
#pragma once

#include <string>
#include <vector>

#include "reports/financial_calc.h"

namespace tallowmere {

struct QuestionText {
    std::string first;
    std::string second;  // empty for the life expectancy
    std::vector<std::string> labels;
};
QuestionText QuestionFor(FinancialQuestion question);

// The fields exactly as typed, so that 5.50 is repeated as 5.50.
struct TypedInputs {
    std::string amount;
    std::string rate;
    std::string years;
    std::string periodsPerYear;
};

struct ResultText {
    std::string first;   // empty for the life expectancy
    std::string second;  // empty for the life expectancy
    std::string answer;
};
ResultText ResultFor(FinancialQuestion question, const TypedInputs& typed, double answer,
                     const std::string& currencySymbol);

}  // namespace tallowmere
