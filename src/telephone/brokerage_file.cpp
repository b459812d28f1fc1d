/*
 * Reads and writes a brokerage's account file: a header line of three zero numbers, the account
 * details, and optionally the commission schedule, each line ending in CR LF. ParseBrokerageFile
 * reads in exactly the order FormatBrokerageDetails and FormatSchedule write, so a change to one
 * side must be matched on the other. Every write goes through RewriteDataFile, with
 * restrictToOwner applied to the temporary name before it and keepPrivate to the final name after
 * it. StoreSchedule loads the file first and writes its details back with the new schedule.
 */
#include "telephone/brokerage_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "view/context.h"
#include "base/numbers.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

constexpr std::string_view kEndOfLine = "\r\n";
constexpr const char* kHeader = "the brokerage file's header (three numbers)";

std::string header()
{
    // The three reserved numbers of every account file's header, always 0 here.
    return FormatFixed(0, 10, 6) + FormatFixed(0, 6, 0) + FormatInteger(0, 6) + std::string(kEndOfLine);
}

// A detail line; a file cut short after the header reads as empty details.
std::string detailLine(DataFileReader& reader, std::size_t maxLength, std::string_view what)
{
    return reader.atEnd() ? std::string() : reader.text(maxLength, what);
}

// The reads must follow FormatSchedule's order: six bases, six percentages, then the tier-1
// minimum and maximum, the tier-2 minimum and maximum, and the overriding minimum; one endLine
// closes the schedule.
CommissionSchedule readSchedule(DataFileReader& reader)
{
    CommissionSchedule schedule;
    for (double& base : schedule.bases)
        base = reader.number("the base charges of the six bands");
    for (double& percentage : schedule.percentages)
        percentage = reader.number("the percentages of the six bands");
    schedule.minimumTier1 = reader.number("the minimum charge per share");
    schedule.maximumTier1 = reader.number("the maximum charge");
    schedule.minimumTier2 = reader.number("the minimum charge per share after the first tier");
    schedule.maximumTier2 = reader.number("the maximum charge per share after the first tier");
    schedule.overridingMinimum = reader.number("the overriding minimum charge");
    reader.endLine();
    return schedule;
}

// Owner read and write only, whatever the umask. The rewrite goes through
// "<name>.tmp": made beforehand with these permissions, the new text is never
// readable by others, not even before the rename.
void restrictToOwner(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // When the file cannot be opened, nothing is changed and the rewrite goes ahead.
    if (handle >= 0) {
        ::fchmod(handle, S_IRUSR | S_IWUSR);
        ::close(handle);
    }
}

void keepPrivate(const std::string& path)
{
    // Errors are caught in the error code and dropped: a missing file is skipped, and a failed
    // permission change does not undo the write already done.
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored))
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ignored);
}

}  // namespace

int BrokerageGroup(Brokerage brokerage)
{
    return brokerage == Brokerage::Fidelity ? kFidelityBrokerageGroup : kVanguardBrokerageGroup;
}

std::string BrokerageName(Brokerage brokerage)
{
    return brokerage == Brokerage::Fidelity ? "FIDELITY" : "VANGUARD";
}

CommissionSchedule DefaultSchedule(Brokerage brokerage)
{
    CommissionSchedule schedule;
    if (brokerage == Brokerage::Fidelity) {
        schedule.bases = {29.50, 55.50, 75.50, 99.50, 154.50, 254.50};
        schedule.percentages = {1.70, 0.66, 0.34, 0.22, 0.11, 0.09};
        schedule.minimumTier1 = 0.085;
        schedule.minimumTier2 = 0.04;
        schedule.maximumTier1 = 54.00;
        schedule.maximumTier2 = 0.55;
        schedule.overridingMinimum = 38.00;
    } else {
        schedule.bases = {25.00, 35.00, 50.00, 60.00, 120.00, 125.00};
        schedule.percentages = {1.60, 0.84, 0.40, 0.30, 0.125, 0.11};
        schedule.minimumTier1 = 0.0275;
        schedule.maximumTier1 = 0.48;
        schedule.overridingMinimum = 36.25;
    }
    return schedule;
}

std::string BrokerageFilePath(const Context& ctx, Brokerage brokerage)
{
    // The account file of the portfolio's fund group set for group 16 or 18.
    return ctx.portfolio().setPaths(FundGroupSet(BrokerageGroup(brokerage))).accountFile;
}

BrokerageFile ParseBrokerageFile(const std::string& fileName, std::string_view text, Brokerage brokerage)
{
    DataFileReader reader(fileName, text);
    BrokerageFile file;
    // Each pass reads one block: the header, the details and, unless the text ends there, a
    // schedule. A later block replaces the details and schedule of an earlier one.
    while (!reader.atEnd()) {
        reader.number(kHeader);
        reader.number(kHeader);
        reader.integer(kHeader);
        reader.endLine();
        BrokerageAccountDetails details;
        if (brokerage == Brokerage::Fidelity)
            details.ssn = detailLine(reader, kSsnLength, "the Social Security number");
        // The PIN is stored with its digits substituted and is turned back to clear here;
        // FormatBrokerageDetails does the reverse with Scramble::Hide.
        details.pin = ScrambleDigits(detailLine(reader, kBrokeragePinLength, "the PIN"), Scramble::Reveal);
        details.account = detailLine(reader, kBrokerageAccountLength, "the account number");
        file.details = details;
        // The reset comes before the end check, so a last block without a schedule leaves none
        // even when an earlier block had one.
        file.schedule.reset();
        if (reader.atEnd())
            break;
        file.schedule = readSchedule(reader);
    }
    return file;
}

BrokerageFile LoadBrokerageFile(Context& ctx, Brokerage brokerage)
{
    const std::string path = BrokerageFilePath(ctx, brokerage);
    // A missing file gives empty details and no schedule, which the brokerage menu takes as not
    // yet set up.
    if (FileMissing(ctx.home(), path))
        return {};
    const std::string text = LoadDataFile(ctx.home(), path);
    return ParseBrokerageFile(path, text, brokerage);
}

std::string FormatBrokerageDetails(Brokerage brokerage, const BrokerageAccountDetails& details)
{
    std::string text = header();
    if (brokerage == Brokerage::Fidelity)
        text += details.ssn + std::string(kEndOfLine);
    // Only the PIN is substituted; the SSN and the account number are written as they are held.
    text += ScrambleDigits(details.pin, Scramble::Hide) + std::string(kEndOfLine);
    text += details.account + std::string(kEndOfLine);
    return text;
}

std::string FormatSchedule(const CommissionSchedule& schedule)
{
    // 29.5 -> "   29.50"; 0.125 -> "   0.125"; 0.085 -> "    0.0850".
    std::string text;
    // Three bases per line, then three percentages per line, with the same field order
    // readSchedule uses.
    for (int first : {0, 3}) {
        for (int band = first; band < first + 3; ++band)
            text += FormatFixed(schedule.bases[static_cast<std::size_t>(band)], 8, 2);
        text += kEndOfLine;
    }
    for (int first : {0, 3}) {
        for (int band = first; band < first + 3; ++band)
            text += FormatFixed(schedule.percentages[static_cast<std::size_t>(band)], 8, 3);
        text += kEndOfLine;
    }
    text += FormatFixed(schedule.minimumTier1, 10, 4) + FormatFixed(schedule.maximumTier1, 10, 4) + std::string(kEndOfLine);
    text += FormatFixed(schedule.minimumTier2, 10, 4) + FormatFixed(schedule.maximumTier2, 10, 4) + std::string(kEndOfLine);
    text += FormatFixed(schedule.overridingMinimum, 8, 2) + std::string(kEndOfLine);
    return text;
}

void WriteBrokerageDetails(Context& ctx, Brokerage brokerage, const BrokerageAccountDetails& details)
{
    const std::string path = BrokerageFilePath(ctx, brokerage);
    // The temporary file is made owner-only before RewriteDataFile writes through it, and the
    // final file's mode is set afterwards. No schedule is written, so the next load finds none.
    restrictToOwner(path + ".tmp");
    RewriteDataFile(ctx.home(), path, FormatBrokerageDetails(brokerage, details));
    keepPrivate(path);
}

void StoreSchedule(Context& ctx, Brokerage brokerage, const CommissionSchedule& schedule)
{
    // Loading first keeps the details and makes a damaged file throw before anything is written.
    // Any earlier schedule is dropped, because only the details are reused.
    const BrokerageFile file = LoadBrokerageFile(ctx, brokerage);
    const std::string path = BrokerageFilePath(ctx, brokerage);
    restrictToOwner(path + ".tmp");
    RewriteDataFile(ctx.home(), path, FormatBrokerageDetails(brokerage, file.details) + FormatSchedule(schedule));
    keepPrivate(path);
}

}  // namespace tallowmere
