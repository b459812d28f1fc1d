// The process-wide state of portfolio storage: the open portfolio's directory,
// the full path of every per-portfolio data file, and the last-update text that
// a freshly created holdings file carries in its header.
#pragma once

#include <string>

namespace tallowmere {

// Full paths, formed when a portfolio is opened; each member is named after the
// file it leads to. Empty until the first portfolio is opened.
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
    std::string quoteDat;  // program directory, shared by all portfolios
    std::string quoteLog;  // program directory, shared by all portfolios
};

struct StorageState {
    // Ends with "/". Portfolio 1 lives in the program directory itself.
    std::string portfolioDirectory;
    PortfolioPaths paths;
    // The last-update text most recently read from or written to a holdings
    // header; a single blank until a set has been read.
    std::string lastUpdateText = " ";
};

}  // namespace tallowmere
