// The process-wide state of portfolio storage: the open portfolio's directory,
// the full path of every per-portfolio data file, and the last-update text that
// a freshly created holdings file carries in its header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// One file's change held back by an open update (storage/update_journal.h),
// at most one per file: a later change to the same file is merged into it.
struct StagedChange {
    enum class Kind { Rewrite, Append };
    Kind kind = Kind::Rewrite;
    std::string path;
    // Append only: the file's length before the change; the bytes go after it.
    std::uintmax_t sizeBefore = 0;
    // Rewrite: the whole new text. Append: the bytes added.
    std::string bytes;
};

// The changes of the update that is open, in the order they were made.
struct OpenUpdate {
    std::vector<StagedChange> changes;
    // Updates opened inside it join it; only the outermost one commits.
    int depth = 1;
    // Set when an update inside it ended without committing: the outer one
    // then refuses to commit what is only part of the change.
    bool abandoned = false;
};

struct StorageState {
    // Ends with "/". Portfolio 1 lives in the program directory itself.
    std::string portfolioDirectory;
    PortfolioPaths paths;
    // The last-update text most recently read from or written to a holdings
    // header; a single blank until a set has been read.
    std::string lastUpdateText = " ";
    // Present while an update is open: the data-file writers stage their
    // changes here instead of writing them.
    std::optional<OpenUpdate> update;
};

}  // namespace tallowmere
