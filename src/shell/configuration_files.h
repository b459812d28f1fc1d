// The files the program configuration reads and makes ready: the banking
// program's account list, and the account files of the chosen fund groups in
// portfolio 1 and the demonstration portfolio.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

// A file of that name in the directory, whatever the case of its letters
// ("ACCOUNT.DAT" for "account.dat"); the exact name is preferred.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& directory,
                                                          std::string_view name);

// The ten account names of the banking program's account.dat: a first line of
// figures, then three lines per account of which the first is its name (cut to
// 20 characters). A file with fewer lines throws DataFileError.
std::array<std::string, 10> ParseBankAccountNames(std::string_view text, const std::string& fileName);

// For portfolio 1 and then the demonstration portfolio (when its directory
// exists), every selected fund group but the brokerages: a group without a
// holdings file gets both files with their headers only; a group with one has
// both files read and written back whole, the accounts lettered "A", "B", ...
// in file order. Portfolios 2 and 3 get theirs when they are opened. All in
// one storage update, the caller's when one is open (the configuration saves
// funds.cfg in the same update). Returns, when a group's accounts had to be put
// aside (CreateSetFiles), the text that says so, for the caller to show once
// the update is committed; empty otherwise.
[[nodiscard]] std::string PrepareChosenGroupFiles(Context& ctx);

}  // namespace tallowmere
