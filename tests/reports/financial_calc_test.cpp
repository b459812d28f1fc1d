/*
 * Checks the calculation layer beneath the command. FinancialAnswer turns a question kind and four
 * numeric inputs into one number. FinancialInputProblem names the zero input that a formula would
 * divide by. QuestionFor and ResultFor build the heading, label and result texts shown around the
 * number. Expected values come from spreadsheet functions or hand arithmetic, each with its own
 * tolerance, and inputs whose powers have no real result make FinancialAnswer throw CommandError.
 */
#include <gtest/gtest.h>

#include "reports/financial_calc.h"
#include "reports/financial_calc_texts.h"
#include "base/errors.h"

namespace tallowmere {
namespace {

using enum FinancialQuestion;

// One formula check: where the expected value comes from, the question kind, the four inputs, and
// how far the result may stray.
struct AnswerCase {
    const char* source;
    FinancialQuestion question;
    // Inputs go in field order. Most kinds take amount, annual rate in percent, years and periods
    // per year; the growth rate takes initial value, future value and years; life expectancy takes
    // the age first.
    FinancialInputs inputs;
    double expected;
    double tolerance;
};

// A worked "by hand" case: 100 paid once a year at 10% for two years grows to 110 plus the second
// 100, giving 210, which matches 100 × (1.1² − 1) / 0.1 = 100 × 0.21 / 0.1.
const AnswerCase kAnswerCases[] = {
    {"example: FV(0.5%, 120, 0, -1000)", InvestmentFutureValue, {1000, 6, 10, 12}, 1819.3967, 1e-4},
    {"FV(5.5%/4, 30, 0, -2500)", InvestmentFutureValue, {2500, 5.5, 7.5, 4}, 3765.8761, 1e-4},
    {"rate 0 keeps the sum", InvestmentFutureValue, {1000, 0, 10, 12}, 1000, 1e-9},
    {"FV(5%/12, 120, -100)", PaymentsFutureValue, {100, 5, 10, 12}, 15528.2279, 1e-4},
    {"by hand: 100 (1.1^2 - 1) / 0.1", PaymentsFutureValue, {100, 10, 2, 1}, 210, 1e-9},
    {"example: PMT(0.75%, 360, -100000)", LoanRepayment, {100000, 9, 30, 12}, 804.6226, 1e-4},
    {"PMT(0.5%, 360, -200000)", LoanRepayment, {200000, 6, 30, 12}, 1199.1011, 1e-4},
    {"PV(0.5%, 240, -1000)", AnnuityPresentValue, {1000, 6, 20, 12}, 139580.7717, 1e-4},
    {"by hand: (2^(1/10) - 1) * 100", GrowthRate, {1000, 2000, 10, 12}, 7.177346, 1e-6},
    {"by hand: a loss, (0.5^(1/2) - 1) * 100", GrowthRate, {1000, 500, 2, 12}, -29.289322, 1e-6},
    {"example: age 65", LifeExpectancy, {65, 0, 0, 12}, 19.892542, 1e-6},
    {"example: age 70", LifeExpectancy, {70, 0, 0, 12}, 16.138159, 1e-6},
    {"by hand: 64.49088 - 184.304 + 140.5453 - 10.95235", LifeExpectancy, {80, 0, 0, 12}, 9.77983, 1e-6},
};

TEST(FinancialCalc, AnswersMatchTheSpreadsheetFormulas)
{
    // The loss case shows that a falling value gives a negative rate rather than an error: 1000 to
    // 500 in 2 years gives 0.5^(1/2) ≈ 0.7071, about −29.29% a year.
    for (const auto& c : kAnswerCases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(FinancialAnswer(c.question, c.inputs), c.expected, c.tolerance);
    }
}

TEST(FinancialCalc, InputsThatWouldDivideByZeroAreNamed)
{
    struct Case {
        FinancialQuestion question;
        FinancialInputs inputs;
        const char* problem;
    };
    const Case kCases[] = {
        {PaymentsFutureValue, {100, 0, 10, 12}, "Interest rate not given"},
        {LoanRepayment, {100000, 0, 30, 12}, "Interest rate not given"},
        {AnnuityPresentValue, {1000, 0, 20, 12}, "Interest rate not given"},
        {InvestmentFutureValue, {1000, 6, 10, 0}, "Number of periods per year not given"},
        {PaymentsFutureValue, {100, 5, 10, 0}, "Number of periods per year not given"},
        {LoanRepayment, {100000, 9, 0, 12}, "Number of years not given"},
        {GrowthRate, {1000, 2000, 0, 12}, "Number of years not given"},
        {GrowthRate, {0, 2000, 10, 12}, "Initial investment not given"},
        {LifeExpectancy, {0, 0, 0, 12}, "Age not given"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.problem);
        // FinancialInputProblem returns the message naming the zero input as an optional string; a
        // usable set of inputs gives std::nullopt, as the checks below show.
        EXPECT_EQ(FinancialInputProblem(c.question, c.inputs), std::optional<std::string>(c.problem));
    }
    // Zeros that do not divide: the sum itself, no payments, no years of an annuity.
    EXPECT_EQ(FinancialInputProblem(InvestmentFutureValue, {1000, 0, 0, 12}), std::nullopt);
    EXPECT_EQ(FinancialInputProblem(PaymentsFutureValue, {100, 5, 0, 12}), std::nullopt);
    EXPECT_EQ(FinancialInputProblem(AnnuityPresentValue, {1000, 6, 0, 12}), std::nullopt);
}

TEST(FinancialCalc, NegativeBasesAbandonTheCalculation)
{
    // A future value below zero has no growth rate.
    EXPECT_THROW(FinancialAnswer(GrowthRate, {1000, -10, 5, 12}), CommandError);
    // -1200 % a year compounded monthly leaves nothing to raise.
    EXPECT_THROW(FinancialAnswer(InvestmentFutureValue, {1000, -1200, 1, 12}), CommandError);
}

TEST(FinancialCalc, QuestionsAndLabelsPerKind)
{
    // QuestionText carries two heading lines and one label per input field of the dialog.
    const QuestionText loan = QuestionFor(LoanRepayment);
    EXPECT_EQ(loan.first, "Repaying a loan in monthly payments, at (i) interest rate per annum,");
    EXPECT_EQ(loan.second, "over (x) years - e.g. a mortgage");
    EXPECT_EQ(loan.labels,
              (std::vector<std::string>{"amount of loan :", "interest rate per annum (%):", "no. of years :"}));
    const QuestionText growth = QuestionFor(GrowthRate);
    EXPECT_EQ(growth.labels,
              (std::vector<std::string>{"initial investment :", "future value :", "no. of years :"}));
    EXPECT_EQ(QuestionFor(InvestmentFutureValue).labels.size(), 4u);
    EXPECT_EQ(QuestionFor(PaymentsFutureValue).labels.back(), "no. of periods per year :");
    const QuestionText life = QuestionFor(LifeExpectancy);
    EXPECT_EQ(life.first, "\"Single Life Expectancy\" from IRA tables published in 1991");
    EXPECT_TRUE(life.second.empty());
    EXPECT_TRUE(life.labels.empty());
    // Walks every kind by casting 1 to kFinancialQuestionCount to the enum, so the kinds must be
    // numbered consecutively from 1.
    for (int kind = 1; kind <= kFinancialQuestionCount; ++kind) {
        SCOPED_TRACE(kind);
        const auto question = static_cast<FinancialQuestion>(kind);
        // Life expectancy asks through an input box, so it has no dialog labels, whatever
        // InputCount reports for it; every other kind has one label per input.
        const size_t fields = question == LifeExpectancy ? 0u : static_cast<size_t>(InputCount(question));
        EXPECT_EQ(QuestionFor(question).labels.size(), fields);
        for (const auto& label : QuestionFor(question).labels)
            EXPECT_LE(label.size(), 40u);
    }
}

TEST(FinancialCalc, ResultLinesRepeatTheInputsAsTyped)
{
    // The typed text is passed apart from the numbers, so "5.50" keeps its trailing zero in the
    // result line.
    const TypedInputs typed{"1000", "5.50", "10", "12"};
    const ResultText investment = ResultFor(InvestmentFutureValue, typed, 1819.3967, "$");
    EXPECT_EQ(investment.first, "For the investment of $1000 at an annual interest rate of 5.50%");
    EXPECT_EQ(investment.second, "compounded for 10 years, 12 times per year");
    // The answer is rounded to cents with thousands separators and padded on the left, so
    // $1,819.40 and $15,528.23 below end in the same column.
    EXPECT_EQ(investment.answer, "FUTURE VALUE is  =      $1,819.40");

    const ResultText payments = ResultFor(PaymentsFutureValue, typed, 15528.2279, "$");
    EXPECT_EQ(payments.first, "For the periodic payment of $1000 invested at an annual interest rate of 5.50%");
    EXPECT_EQ(payments.answer, "FUTURE VALUE is  =     $15,528.23");

    // Kinds without a periods field are given an empty fourth string.
    const ResultText loan = ResultFor(LoanRepayment, {"100000", "9", "30", ""}, 804.6226, "$");
    EXPECT_EQ(loan.first, "For a loan of $100000 at an annual interest rate of 9%");
    EXPECT_EQ(loan.second, "to be repaid monthly in 30 years ");
    EXPECT_EQ(loan.answer, "MONTHLY PAYMENT is  =       $804.62");

    const ResultText annuity = ResultFor(AnnuityPresentValue, {"1000", "6", "20", ""}, 139580.7717, "SFr");
    EXPECT_EQ(annuity.first, "For annuity payments of $1000 at an annual interest rate of 6%");
    EXPECT_EQ(annuity.second, "to be paid monthly for 20 years ");
    // The currency argument prefixes only the answer: the result line still reads "$1000", while
    // the answer reads SFr139,580.77.
    EXPECT_EQ(annuity.answer, "PRESENT VALUE is  =  SFr139,580.77");

    const ResultText growth = ResultFor(GrowthRate, {"1000", "2000", "10", ""}, 7.177346, "$");
    EXPECT_EQ(growth.first, "For an initial investment of $1000 grown to $2000");
    EXPECT_EQ(growth.second, "in 10 years ");
    // A growth rate is shown as a percentage with two decimals and no currency: 7.177346 becomes
    // 7.18%.
    EXPECT_EQ(growth.answer, "COMPOUND GROWTH RATE is  =   7.18%");

    const ResultText life = ResultFor(LifeExpectancy, {"65", "", "", ""}, 19.892542, "$");
    EXPECT_TRUE(life.first.empty());
    // Life expectancy has no result lines and rounds to one decimal: 19.892542 shows as 19.9.
    EXPECT_EQ(life.answer, "Your current life expectancy is =  19.9 years");
}

}  // namespace
}  // namespace tallowmere
