// A broker's or bank's statement as the statements program reads it, whatever
// the file's format (OFX, QFX, QIF or a mapped CSV): its investment
// transactions with the security each names, in file order. Plain data; the
// readers fill it (ofx_statement.h, qif_statement.h, csv_statement.h) and the
// import matches and records it (statement_import.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/price_file.h"

namespace tallowmere {

// What a transaction does to the shares of its security. Other: it moves no
// shares (a dividend paid in cash, interest, a fee, a transfer of cash); the
// log has no record for it, and the preview lists it as such.
enum class StatementAction { Purchase, Sale, Reinvestment, Split, Other };

// "Purchase", "Sale", "Reinvested dividend", "Split", "Other".
std::string ActionName(StatementAction action);

// A calendar day of a statement; the log keeps it as "mm-dd-yy".
struct StatementDate {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;

    auto operator<=>(const StatementDate&) const = default;
};

// "1996-12-05".
std::string IsoDate(const StatementDate& date);
// "12-05-96"; nothing for a year the two-digit years of the log cannot hold
// (before 1950 or after 2049).
std::optional<std::string> LogDate(const StatementDate& date);
// True for a real day of the Gregorian calendar.
bool ValidDate(const StatementDate& date);

// How a statement names a security; any of the three may be empty.
struct SecurityId {
    std::string ticker;  // upper case
    std::string cusip;   // or another identifier the broker gives (ISIN)
    std::string name;

    // "EXIDX", else the identifier, else the name: how the preview names it.
    std::string label() const;
};

struct StatementTransaction {
    int line = 0;  // the file's line where the transaction stands
    StatementAction action = StatementAction::Other;
    std::string actionText;  // as the file words it ("BUYMF", "ReinvDiv", "Bought")
    StatementDate date;
    SecurityId security;
    // Shares bought, sold or reinvested, always above 0 (the action gives the
    // direction); for a split without a ratio, the shares it added.
    double shares = 0;
    double price = 0;
    // The money of the transaction as the file states it (positive), when it
    // does; else shares × price is taken.
    std::optional<double> amount;
    // A split's ratio as new shares for old ones (2 for 1: 2 and 1), when the
    // file gives it.
    double splitNew = 0;
    double splitOld = 0;
    // The broker's own id of the transaction (OFX FITID, a CSV id column).
    std::string transactionId;

    double money() const { return amount.value_or(shares * price); }
};

enum class StatementFormat { Ofx, Qfx, Qif, Csv };

// "OFX", "QFX", "QIF", "CSV".
std::string FormatName(StatementFormat format);

struct Statement {
    StatementFormat format = StatementFormat::Csv;
    std::string account;  // the broker's account as the file names it, when it does
    std::vector<StatementTransaction> transactions;
    // Lines of a CSV file that hold no transaction (totals, notes), listed.
    std::vector<SkippedLine> skipped;
};

// The action a word of a QIF or CSV file stands for, compared without regard
// to case: reinvestments ("ReinvDiv", "Reinvest Dividend", "Dividend
// Reinvestment"), splits ("StkSplit", "Stock Split"), purchases ("Buy",
// "Bought", "Purchase", "BuyX"), sales ("Sell", "Sold", "Redemption",
// "SellX"); anything else is Other.
StatementAction ActionOfWord(std::string_view word);

}  // namespace tallowmere
