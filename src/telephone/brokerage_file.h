// The brokerage files Fbroker.act (Fidelity Brokerage, fund group 16) and
// Vbroker.act (Vanguard Brokerage, group 18) of a portfolio: the account details
// that identify the household at the brokerage's telephone service, and the
// commission schedule. It reads and writes them; the dialogs that fill them and
// the calculation that uses the schedule are elsewhere.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

enum class Brokerage { Fidelity, Vanguard };

// 16 or 18.
int BrokerageGroup(Brokerage brokerage);
// "FIDELITY" or "VANGUARD", as the titles spell it.
std::string BrokerageName(Brokerage brokerage);

inline constexpr int kBrokerageBands = 6;

// Six bands of transaction amount, each a base charge plus a percentage of the
// principal, held between a per-share minimum and maximum and an overriding
// minimum per transaction. Vanguard has one tier of each; its tier-2 values
// stay 0.
struct CommissionSchedule {
    std::array<double, kBrokerageBands> bases{};
    std::array<double, kBrokerageBands> percentages{};
    double minimumTier1 = 0;
    double minimumTier2 = 0;
    double maximumTier1 = 0;
    double maximumTier2 = 0;
    double overridingMinimum = 0;
    bool operator==(const CommissionSchedule&) const = default;
};

CommissionSchedule DefaultSchedule(Brokerage brokerage);

// The Social Security number (Fidelity only; Vanguard identifies by account
// number), the PIN in clear and the account number.
struct BrokerageAccountDetails {
    std::string ssn;
    std::string pin;
    std::string account;
    bool operator==(const BrokerageAccountDetails&) const = default;
};

inline constexpr std::size_t kSsnLength = 20;
inline constexpr std::size_t kBrokeragePinLength = 10;
inline constexpr std::size_t kBrokerageAccountLength = 20;

struct BrokerageFile {
    // Empty account number: no details yet.
    BrokerageAccountDetails details;
    // Missing when no schedule has been set up.
    std::optional<CommissionSchedule> schedule;
};

// The brokerage file of the open portfolio.
std::string BrokerageFilePath(const Context& ctx, Brokerage brokerage);

// The file's text as read: a header line of three numbers, the details, then the
// schedule's seven lines of numbers. A text that ends after the header (or is
// empty) holds no details yet; one that ends after the details, no schedule.
// Further blocks may follow; the last one read counts. Anything else that does
// not fit throws DataFileError.
BrokerageFile ParseBrokerageFile(const std::string& fileName, std::string_view text, Brokerage brokerage);
// A missing file is a file without details.
BrokerageFile LoadBrokerageFile(Context& ctx, Brokerage brokerage);

// The header and the details: the SSN line for Fidelity only, the PIN with its
// digits substituted (an empty line when there is none), the account number.
std::string FormatBrokerageDetails(Brokerage brokerage, const BrokerageAccountDetails& details);
// The seven schedule lines. Percentages keep three decimals, so that Vanguard's
// 0.125 % reads back as it was set.
std::string FormatSchedule(const CommissionSchedule& schedule);

// Rewrites the file with the header and the details only. The file holds a
// Social Security number and a PIN: it is readable by the user alone (0600).
void WriteBrokerageDetails(Context& ctx, Brokerage brokerage, const BrokerageAccountDetails& details);
// Puts the schedule after the details the file holds, in place of any earlier
// schedule, so that the file keeps one block. The file is rewritten whole, as
// privately as above; a damaged file throws DataFileError and stays as it is.
void StoreSchedule(Context& ctx, Brokerage brokerage, const CommissionSchedule& schedule);

}  // namespace tallowmere
