/*
 * Reads and prepares the files the configuration needs. FindFileIgnoringCase locates the banking
 * program's account list whatever the case of its letters, and ParseBankAccountNames takes the
 * account names from it line by line. PrepareChosenGroupFiles walks portfolio 1 and, when present,
 * the demonstration portfolio. For each selected non-brokerage group, rewriteGroupFiles either
 * creates the files or rewrites them, all inside one StorageUpdate committed at the end.
 */
#include "shell/configuration_files.h"

#include <cctype>

#include "view/context.h"
#include "base/errors.h"
#include "base/utf8_text.h"
#include "storage/account_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

constexpr std::size_t kBankNameLength = 20;
constexpr int kBankAccounts = 10;

// Compares byte by byte under std::tolower; the cast to unsigned char keeps bytes above 127 valid
// arguments. Names of different length never match.
bool sameIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i])))
            return false;
    }
    return true;
}

// The text of accounts put aside, or empty.
std::string rewriteGroupFiles(Context& ctx, const std::string& directory, int group)
{
    const AccountSetPaths files = SetPathsIn(ctx.home().groupTable(), directory, FundGroupSet(group));
    // A missing holdings file means the group's files are created anew, and whatever
    // CreateSetFiles returns is passed on as the note.
    if (FileMissing(ctx.home(), files.holdingsFile))
        return CreateSetFiles(ctx.home(), files, LastUpdate::Include);
    AccountSet set = ParseAccountSet(FundGroupSet(group), files, LoadDataFile(ctx.home(), files.accountFile),
                                     LoadDataFile(ctx.home(), files.holdingsFile), NewIssueMark::Keep);
    // Letters follow the order in the file, whatever gaps deletions left.
    for (std::size_t i = 0; i < set.accounts.size(); ++i)
        set.accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
    RewriteDataFile(ctx.home(), files.accountFile, FormatAccountFile(set));
    RewriteDataFile(ctx.home(), files.holdingsFile, FormatHoldingsFile(set, HoldingWidths::Rewrite));
    return {};
}

}  // namespace

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          std::string_view name)
{
    std::error_code error;
    const std::filesystem::path exact = directory / std::filesystem::path(std::string(name));
    // The exact name wins; a failed check just falls through to the scan.
    if (std::filesystem::is_regular_file(exact, error))
        return exact;
    std::filesystem::directory_iterator entries(directory, error);
    if (error)
        return std::nullopt;
    for (const auto& entry : entries) {
        // The first match in directory order is returned, and that order is up to the file system.
        if (entry.is_regular_file(error) && sameIgnoringCase(entry.path().filename().string(), name))
            return entry.path();
    }
    return std::nullopt;
}

std::array<std::string, 10> ParseBankAccountNames(std::string_view text, const std::string& fileName)
{
    std::array<std::string, 10> names;
    std::size_t position = 0;
    int lineNumber = 0;
    // Each call returns the next line without its line end, accepting CR LF, and a last line may
    // lack one. Reading past the end throws with the number of the line expected, so a file needs
    // 31 lines: one of figures and three for each of ten accounts.
    auto nextLine = [&](const std::string& expected) {
        if (position >= text.size())
            throw DataFileError(fileName, lineNumber + 1, expected);
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        position = end + 1;
        ++lineNumber;
        return line;
    };
    nextLine("the first line of figures");
    for (int account = 0; account < kBankAccounts; ++account) {
        const std::string which = "bank account " + std::to_string(account + 1);
        names[static_cast<std::size_t>(account)] = std::string(CutToCharacters(nextLine("the name of " + which), kBankNameLength));
        nextLine("the second line of " + which);
        nextLine("the third line of " + which);
    }
    return names;
}

std::string PrepareChosenGroupFiles(Context& ctx)
{
    std::vector<std::string> directories{PortfolioDirectory(ctx.home().directory(), 1)};
    const std::string demonstration = PortfolioDirectory(ctx.home().directory(), kDemonstrationPortfolio);
    std::error_code error;
    if (std::filesystem::is_directory(demonstration, error))
        directories.push_back(demonstration);
    std::string setAside;
    StorageUpdate update(ctx.home());
    for (const std::string& directory : directories) {
        for (int group = 1; group <= kGroupCount; ++group) {
            if (ctx.home().configuration().selection[static_cast<std::size_t>(group)] == 0 || group == kFidelityBrokerageGroup
                || group == kVanguardBrokerageGroup)
                continue;
            const std::string note = rewriteGroupFiles(ctx, directory, group);
            // Notes from all groups in both portfolios are joined with single spaces.
            if (!note.empty())
                setAside += (setAside.empty() ? "" : " ") + note;
        }
    }
    update.commit();
    return setAside;
}

}  // namespace tallowmere
