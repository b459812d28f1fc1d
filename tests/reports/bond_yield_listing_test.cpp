/*
 * Checks the fixed-width text of the bond listing: the header built from the savings rate, one
 * bond's line, and the line for a bond cancelled for maturing too soon.
 */
#include <gtest/gtest.h>

#include "reports/bond_yield_listing.h"

namespace tallowmere {
namespace {

TEST(BondListing, HeaderPutsTheSavingsRateAndHeadingsInTheirWidths)
{
    const std::vector<std::string> header = BondListingHeader(5);
    ASSERT_EQ(header.size(), 3u);
    // 58 wide with one decimal, "%", "DURA-" in 8 and "%" in 4.
    EXPECT_EQ(header[0], std::string(55, ' ') + "5.0%   DURA-   %");
    // NAME 9, RATE 13, DATE 8, PRICE 8, MOODY 8, S&P. 6, INTEREST 9, TION 5, CHANGE 8.
    EXPECT_EQ(header[1], "     NAME         RATE    DATE   PRICE   MOODY  S&P. INTEREST TION  CHANGE");
    EXPECT_EQ(header[2], "");
    // 12.34 shows as 12.3, one character wider than 5.0, so the leading blanks drop from 55 to 54
    // and the rate still ends at column 58.
    EXPECT_EQ(BondListingHeader(12.34)[0], std::string(54, ' ') + "12.3%   DURA-   %");
}

TEST(BondListing, BondLineKeepsEveryColumnWidth)
{
    const BondEntry bond{"TREAS", 8, 100, 3, 2001, 10};
    const BondResults results{8.4, 8.0, 7.544347, 4.291796, 4.126727};
    // name 16, rate 8.3, month 3, "/", year 4, price 7.2, three yields 7.3,
    // duration 6.1, change 7.2: 73 characters.
    const std::string line = BondListingLine(bond, results);
    EXPECT_EQ(line, "           TREAS   8.000  3/2001 100.00  8.400  8.000  7.544   4.3   4.13");
    EXPECT_EQ(line.size(), 73u);
    const BondEntry longName{"LONGNAME10", 12.5, 97.25, 11, 1999, 7};
    // LONGNAME10 has 10 characters, so 6 blanks fill its 16 columns; 9.66052 rounds to 9.7 and
    // 8.832985 to 8.83.
    EXPECT_EQ(BondListingLine(longName, {22.47, 18.737374, 12.437198, 9.66052, 8.832985}),
              "      LONGNAME10  12.500 11/1999  97.25 22.470 18.737 12.437   9.7   8.83");
}

TEST(BondListing, CancelledLineNumbersTheBondInTwoPlaces)
{
    EXPECT_EQ(BondCancelledLine(2), "Bond no.  2 has time to maturity < 1 year. Calculation cancelled");
    // The number is right-aligned in two columns after "no. ", so 2 gets an extra blank, while 100
    // overflows and shifts the text one column right.
    EXPECT_EQ(BondCancelledLine(100), "Bond no. 100 has time to maturity < 1 year. Calculation cancelled");
}

}  // namespace
}  // namespace tallowmere
