// Storage tests run in a program directory of their own; see PortfolioTest.
#pragma once

#include "support/portfolio_test.h"

namespace tallowmere::testing {

using StorageTest = PortfolioTest;

}  // namespace tallowmere::testing
