#include "storage/portfolio_files.h"

#include <array>
#include <filesystem>

#include "storage/data_home.h"
#include "base/errors.h"
#include "storage/file_access.h"
#include "storage/record_text.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

// Fixed names for the groups whose names do not suit a file name; an empty entry
// takes the group's name from the group table.
constexpr std::array<const char*, kGroupCount + 1> kFixedBaseNames{
    "",      "",      "",      "Rowe",    "",      "",       "Oppenhmr", "",      "Century", "",      "Merrill",
    "",      "Value", "File1", "File2",   "File3", "Fbroker", "Fidcash", "Vbroker", "File4", "File5"};

// Whether the account file holds anything past its header line (which may end
// in CR LF, LF or a CR alone).
bool holdsAccounts(const DataHome& home, const std::string& accountFile)
{
    if (FileMissing(home, accountFile))
        return false;
    const std::string content = LoadDataFile(home, accountFile);
    const auto lineEnd = content.find_first_of("\r\n");
    if (lineEnd == std::string::npos)
        return false;
    return content.find_first_not_of(" \t\r\n", lineEnd) != std::string::npos;
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

void ensureDirectory(const std::string& directory)
{
    std::error_code error;
    const fs::path path(directory);
    if (fs::is_directory(path, error))
        return;
    fs::create_directories(path, error);
    if (!fs::is_directory(path, error))
        throw CommandError("The portfolio directory " + directory + " could not be created.");
}

}  // namespace

SetKind KindOfSet(SetCode setCode)
{
    switch (setCode) {
    case SetCode::Stocks:
        return SetKind::Stocks;
    case SetCode::Banks:
        return SetKind::Banks;
    case SetCode::Bonds:
        return SetKind::Bonds;
    default:
        if (IsFundGroupSet(setCode))
            return SetKind::FundGroup;
        throw CommandError("There is no account set with the code " + std::to_string(CodeNumber(setCode)) + ".");
    }
}

std::string GroupBaseName(const GroupTable& groupTable, int group)
{
    if (group < 1 || group > kGroupCount)
        throw CommandError("There is no fund group " + std::to_string(group) + ".");
    const auto index = static_cast<std::size_t>(group);
    const std::string fixed = kFixedBaseNames[index];
    return fixed.empty() ? groupTable[index] : fixed;
}

AccountSetPaths SetPathsIn(const GroupTable& groupTable, const std::string& portfolioDirectory, SetCode setCode)
{
    switch (KindOfSet(setCode)) {
    case SetKind::Stocks:
        return {portfolioDirectory + "stock.act", portfolioDirectory + "stock.stk"};
    case SetKind::Banks:
        return {portfolioDirectory + "banks.act", portfolioDirectory + "banks.stk"};
    case SetKind::Bonds:
        return {portfolioDirectory + "bonds.act", portfolioDirectory + "bonds.stk"};
    case SetKind::FundGroup:
        break;
    }
    const std::string base = portfolioDirectory + GroupBaseName(groupTable, GroupNumber(setCode));
    return {base + ".act", base + ".stk"};
}

std::string BondPaymentLogPath(const DataHome& home)
{
    return home.filePath("bonds.log");
}

std::string PortfolioDirectory(const std::string& home, int portfolioNumber)
{
    if (home.empty())
        throw CommandError("The program directory is not known; no portfolio can be opened.");
    switch (portfolioNumber) {
    case 1:
        return home + "/";
    case 2:
        return home + "/folio2/";
    case 3:
        return home + "/folio3/";
    case kDemonstrationPortfolio:
        return home + "/demo/";
    default:
        throw CommandError("There is no portfolio number " + std::to_string(portfolioNumber) + ".");
    }
}

Portfolio::Portfolio(DataHome& home, int number)
    : m_home(&home)
    , m_number(number)
    , m_directory(PortfolioDirectory(home.directory(), number))
{
    const std::string& directory = m_directory;
    PortfolioPaths& paths = m_paths;
    paths.shareLog = directory + "share.log";
    paths.optionalStk = directory + "optional.stk";
    paths.shareArc = directory + "share.arc";
    paths.salesLog = directory + "sales.log";
    paths.stockAct = directory + "stock.act";
    paths.stockStk = directory + "stock.stk";
    paths.bondsAct = directory + "bonds.act";
    paths.bondsStk = directory + "bonds.stk";
    paths.banksAct = directory + "banks.act";
    paths.banksStk = directory + "banks.stk";
    paths.copyDat = directory + "copy.dat";
    paths.historyDat = directory + "history.dat";
    paths.plotterDat = directory + "plotter.dat";
    paths.budgetDat = directory + "budget.dat";
    paths.incomeDat = directory + "income.dat";
    paths.quoteDat = home.filePath("quote.dat");
    paths.quoteLog = home.filePath("quote.log");
}

AccountSetPaths Portfolio::setPaths(SetCode setCode) const
{
    return SetPathsIn(m_home->groupTable(), m_directory, setCode);
}

std::string Portfolio::setName(SetCode setCode) const
{
    switch (KindOfSet(setCode)) {
    case SetKind::Stocks:
        return "Stocks";
    case SetKind::Banks:
        return "Banks";
    case SetKind::Bonds:
        return "Bonds";
    case SetKind::FundGroup:
        break;
    }
    return m_home->groupName(GroupNumber(setCode));
}

void PreparePortfolioFiles(Portfolio& portfolio)
{
    ensureDirectory(portfolio.directory());
    if (portfolio.number() == 1)
        return;
    // Portfolio 1's groups come into being through the configuration dialog and
    // on first use; the other portfolios get every group's pair that the
    // configuration file selects as it stands now, all in one update.
    DataHome& home = portfolio.home();
    std::string setAside;
    {
        StorageUpdate update(home);
        LoadConfiguration(home);
        for (int group = 1; group <= kGroupCount; ++group) {
            if (home.configuration().selection[static_cast<std::size_t>(group)] == 0 || IsBrokerageGroup(group))
                continue;
            const AccountSetPaths files = portfolio.setPaths(FundGroupSet(group));
            if (!FileMissing(home, files.holdingsFile))
                continue;
            // Every other group is still prepared; the user hears of each set
            // whose accounts were put aside.
            const std::string note = CreateSetFiles(home, files, LastUpdate::Include);
            if (!note.empty())
                setAside += (setAside.empty() ? "" : " ") + note;
        }
        update.commit();
    }
    if (!setAside.empty())
        throw CommandError(setAside);
}

std::string CreateSetFiles(DataHome& home, const AccountSetPaths& files, LastUpdate header)
{
    // The backup, the account file and the holdings file change together: a
    // kill in between never leaves an emptied account file without its backup,
    // nor a pair that disagrees.
    StorageUpdate update(home);
    const bool keptAccounts = holdsAccounts(home, files.accountFile);
    const std::string backup = files.accountFile + ".bak";
    if (keptAccounts)
        RewriteDataFile(home, backup, LoadDataFile(home, files.accountFile));
    RewriteDataFile(home, files.accountFile, DataFileText().line(AccountHeader()).str());
    std::string holdingsHeader = ReservedHeader();
    if (header == LastUpdate::Include)
        holdingsHeader += "  " + home.lastUpdateText();
    RewriteDataFile(home, files.holdingsFile, DataFileText().line(holdingsHeader).str());
    update.commit();
    if (!keptAccounts)
        return {};
    return "The holdings file " + files.holdingsFile + " was missing, so the account set was started again empty. "
        "The accounts of " + files.accountFile + " are kept in " + backup + ". To restore them, put back "
        + fileName(files.holdingsFile) + " from a backup copy and copy " + fileName(backup) + " over "
        + fileName(files.accountFile) + ".";
}

bool PrepareAccountSet(Portfolio& portfolio, SetCode setCode)
{
    // A brokerage group's account file has no holdings file beside it, and its
    // absence must never make the program empty the account file.
    if (IsBrokerageSet(setCode))
        return false;
    const AccountSetPaths files = portfolio.setPaths(setCode);
    std::string note;
    {
        // The look at the holdings file and the files made after it are one
        // step for other programs.
        StorageUpdate update(portfolio.home());
        if (!FileMissing(portfolio.home(), files.holdingsFile))
            return false;
        note = CreateSetFiles(portfolio.home(), files,
                              KindOfSet(setCode) == SetKind::FundGroup ? LastUpdate::Include : LastUpdate::Omit);
        update.commit();
    }
    if (!note.empty())
        throw CommandError(note);
    return true;
}

}  // namespace tallowmere
