// Numbers of the new-account dialogs and of the controls the program fills and
// reads. The four dialogs share one set of control numbers; each shows the
// fields its kind of account needs.
#pragma once

namespace tallowmere {

inline constexpr int kNewBankAccountDialog = 710;
inline constexpr int kNewFundAccountDialog = 720;
inline constexpr int kNewBondDialog = 730;
inline constexpr int kNewStockDialog = 740;

// "New issue :" (bonds only) and "Account type :".
inline constexpr int kNewIssueYesRadio = 125;
inline constexpr int kNewIssueNoRadio = 130;
inline constexpr int kRegularAccountRadio = 115;
inline constexpr int kIraAccountRadio = 116;

// The edits, with the number of characters each accepts.
inline constexpr int kFundNumberEdit = 280;    // fund no., or the bank account's type
inline constexpr int kMarketSymbolEdit = 210;  // a fund's stock market symbol
inline constexpr int kIdentificationEdit = 220;
inline constexpr int kDescriptionEdit = 290;
inline constexpr int kLine5Edit = 230;  // Social Security no., or a bond's purchase date
inline constexpr int kLine6Edit = 240;  // PIN, or a bond's maturity date
inline constexpr int kQuantityEdit = 250;
inline constexpr int kRateEdit = 260;
inline constexpr int kPriceEdit = 270;

inline constexpr int kFundNumberLength = 20;
inline constexpr int kMarketSymbolLength = 10;
inline constexpr int kIdentificationLength = 20;
inline constexpr int kDescriptionLength = 20;
inline constexpr int kLine5Length = 20;
inline constexpr int kLine6Length = 10;
inline constexpr int kNumberLength = 20;

// "DELETE RECORDS": the account's description, Yes/No and what becomes of its
// log records.
inline constexpr int kDeleteRecordsDialog = 220;
inline constexpr int kDeletedDescriptionText = 111;
inline constexpr int kDeleteYesRadio = 110;
inline constexpr int kDeleteNoRadio = 115;
inline constexpr int kArchiveRecordsCheck = 120;
inline constexpr int kDeleteLogRecordsCheck = 130;

// "SORTING ACCOUNTS": the two positions to exchange.
inline constexpr int kSortAccountsDialog = 600;
inline constexpr int kMoveFromEdit = 220;
inline constexpr int kMoveToEdit = 221;
inline constexpr int kPositionLength = 10;

// "STOCK SPLIT": the account and the new shares for each old share.
inline constexpr int kStockSplitDialog = 850;
inline constexpr int kSplitAccountEdit = 110;
inline constexpr int kSplitRatioEdit = 120;
inline constexpr int kSplitAccountLength = 2;
inline constexpr int kSplitRatioLength = 20;

}  // namespace tallowmere
