// One portfolio of a data home as the engine works on it: its number, its
// folder and the path of every data file in it. Any code can hold Portfolio
// objects of the same home side by side (the summary of all portfolios reads 1
// to 3 at once) without touching what the window shows. Making one reads and
// writes nothing; PreparePortfolioFiles (portfolio_files.h) creates its folder.
#pragma once

#include <string>

#include "storage/data_home.h"
#include "storage/set_code.h"

namespace tallowmere {

inline constexpr int kDemonstrationPortfolio = 9;

// Full paths of the portfolio's files; each member is named after the file it
// leads to.
struct PortfolioPaths {
    std::string shareLog;     // share.log, the transaction log
    std::string optionalStk;  // optional.stk, the note of the last transaction
    std::string shareArc;     // share.arc, archived transactions
    std::string salesLog;     // sales.log, matched sale lots
    std::string stockAct;
    std::string stockStk;
    std::string bondsAct;
    std::string bondsStk;
    std::string banksAct;
    std::string banksStk;
    std::string copyDat;
    std::string historyDat;  // price history
    std::string plotterDat;  // owned by the plotting companion program
    std::string budgetDat;
    std::string incomeDat;
    std::string quoteDat;  // the data home's, shared by all portfolios
    std::string quoteLog;  // the data home's, shared by all portfolios
};

struct AccountSetPaths {
    std::string accountFile;   // ".act"
    std::string holdingsFile;  // ".stk"
};

class Portfolio {
public:
    // Portfolio 1, 2, 3 or kDemonstrationPortfolio; any other number throws
    // CommandError.
    Portfolio(DataHome& home, int number);

    DataHome& home() const { return *m_home; }
    int number() const { return m_number; }
    bool isDemonstration() const { return m_number == kDemonstrationPortfolio; }
    // Ends with "/". Portfolio 1 lives in the data home itself.
    const std::string& directory() const { return m_directory; }
    const PortfolioPaths& paths() const { return m_paths; }

    // The two files of an account set (a fund group's set, or SetCode::Stocks,
    // Banks or Bonds; any other code throws CommandError).
    AccountSetPaths setPaths(SetCode setCode) const;
    // The set's name as listings show it: the fund group's name, or "Stocks",
    // "Banks", "Bonds".
    std::string setName(SetCode setCode) const;

private:
    DataHome* m_home;
    int m_number;
    std::string m_directory;
    PortfolioPaths m_paths;
};

// The folder of portfolio 1, 2, 3 or 9 in the home, ending with "/".
std::string PortfolioDirectory(const std::string& home, int portfolioNumber);

}  // namespace tallowmere
