// The keypad sequences of the brokerage calls and the checks of what is typed
// for an order. Expected sequences are assembled by hand from the brokerages'
// voice menus: a field, "#" to end it, "," pauses of two seconds.
#include <gtest/gtest.h>

#include "telephone/brokerage_sequences.h"

namespace tallowmere {
namespace {

// Each letter gives its key and then its place on that key, e.g. I → 43, B → 22, M → 61 for IBM;
// case and a trailing space make no difference, reading ends at an inner space, and at most ten
// letters (20 digits) are keyed.
TEST(SymbolDigits, EachLetterIsItsKeyAndItsPlaceOnTheKey)
{
    struct Case {
        const char* symbol;
        const char* digits;
    };
    const Case cases[] = {
        {"IBM", "432261"},  {"QZ", "7799"},        {"ibm", "432261"},  {"IBM ", "432261"},
        {"GE F", "4132"},   {"ABCDEFGHIJKL", "21222331323341424351"},  // ten letters at most
        {"PRSTUVWXY", "717273818283919293"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(SymbolDigits(c.symbol), c.digits);
    }
}

TEST(OrderEntries, SymbolsSharesAndPricesAsTyped)
{
    // OrderSymbol trims and upper-cases its input; it refuses empty input, digits, punctuation, an
    // inner space and more than ten letters.
    EXPECT_EQ(OrderSymbol(" ibm "), "IBM");
    EXPECT_EQ(OrderSymbol("ABCDEFGHIJ"), "ABCDEFGHIJ");
    for (const char* refused : {"", "  ", "IB3", "BRK.A", "ABCDEFGHIJK", "I M"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(OrderSymbol(refused).has_value());
    }
    EXPECT_EQ(OrderShares(" 100 "), "100");
    // OrderShares accepts only a positive whole number; zero in any form, decimals, signs and
    // grouping spaces are refused.
    for (const char* refused : {"", "0", "00", "1.5", "ten", "-5", "1 000"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(OrderShares(refused).has_value());
    }

    struct Price {
        const char* typed;
        std::optional<LimitPrice> price;
    };
    // The fraction's digits are kept without the slash, so 3/8 → "38" and 1/16 → "116"; spaces
    // around the slash are allowed, while decimals, a missing whole part or trailing text are
    // refused.
    const Price prices[] = {
        {"34 3/8", LimitPrice{"34", "38"}}, {"34", LimitPrice{"34", ""}},     {" 7 1/16 ", LimitPrice{"7", "116"}},
        {"34 3 / 8", LimitPrice{"34", "38"}}, {"34.375", std::nullopt},        {"34 3/", std::nullopt},
        {"34 0.375", std::nullopt},          {"3/8", std::nullopt},            {"", std::nullopt},
        {"34 3/8 x", std::nullopt},
    };
    for (const Price& p : prices) {
        SCOPED_TRACE(p.typed);
        EXPECT_EQ(ParseLimitPrice(p.typed), p.price);
    }
}

TEST(BrokerageSequences, OrdersAsKeyed)
{
    BrokerageOrder order;
    order.symbol = "IBM";
    order.shares = "100";
    order.type = OrderType::Limit;
    order.action = OrderAction::Buy;
    order.duration = OrderDuration::GoodTillCancelled;
    order.price = {"34", "38"};
    // After the shares and a pause comes the order-type digit (2 limit, 3 stop, 1 market) fused
    // with the whole price, then the fraction field, then the duration digit (2 good till
    // cancelled, 1 day).
    EXPECT_EQ(OrderLine(order).sent, "ATDT100#,,,234#,,38#,,2;");
    order.type = OrderType::Stop;
    order.duration = OrderDuration::Day;
    order.price = {"34", ""};
    // A stop price without a fraction still sends the fraction field as a bare "#".
    EXPECT_EQ(OrderLine(order).sent, "ATDT100#,,,334#,,#,,1;");
    order.type = OrderType::Market;
    // A market order ends after its type digit, with no price or duration fields.
    EXPECT_EQ(OrderLine(order).sent, "ATDT100#,,,1;");

    order.action = OrderAction::Sell;
    EXPECT_EQ(SymbolLine(order, std::nullopt).sent, "ATDT432261#,,,,,,,2;");
    // The cash account's leading x becomes 9 and is keyed before the symbol digits; the final 2
    // follows the Sell action.
    EXPECT_EQ(SymbolLine(order, "x123").sent, "ATDT9123#,,,,432261#,,,,,,,2;");
}

TEST(BrokerageSequences, IdentificationKeysDigitsAndHidesThePin)
{
    struct Case {
        const char* ssn;
        const char* sent;
    };
    // Dashes and spaces are dropped, and the nine digits are keyed as 1234 and 56789 with a pause
    // between.
    const Case cases[] = {
        {"123456789", "ATDT,1234,56789,,,,4321#;"},
        {"123-45-6789", "ATDT,1234,56789,,,,4321#;"},
        {" 123 45 6789", "ATDT,1234,56789,,,,4321#;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssn);
        const KeypadText keyed = FidelityIdentification(c.ssn, "4321");
        EXPECT_EQ(keyed.sent, c.sent);
        EXPECT_EQ(keyed.shown, "ATDT,1234,56789,,,,****#;");
    }
    EXPECT_EQ(VanguardIdentification("X001234", "86").sent, "ATDT9001234#,86#,2,,1,1;");
    // The PIN is masked with one star per digit, so the two-digit 86 shows as "**".
    EXPECT_EQ(VanguardIdentification("X001234", "86").shown, "ATDT9001234#,**#,2,,1,1;");
    EXPECT_EQ(VanguardCashAccount("55", "86").sent, "ATDT55#,86#,2,,2;");
    EXPECT_EQ(BrokerageDial("5551234").sent, "ATDT5551234,,,,,;");
    // vfinx is keyed letter by letter: V 83, F 33, I 43, N 62, X 92.
    EXPECT_EQ(QuoteLine(FirstQuotePrefix("3"), "vfinx").sent, "ATDT 3,,2,,3,,,8333436292#;");
}

}  // namespace
}  // namespace tallowmere
