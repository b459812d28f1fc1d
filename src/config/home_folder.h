// The data home (the program directory of the data files): where it is, and
// the shipped files a fresh one starts with. Executables are not looked for
// here; they stand beside funds.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tallowmere {

// The files a fresh home receives, as shipped in <prefix>/share/tallowmere.
inline constexpr std::array<const char*, 3> kShippedFiles{"funds.cfg", "manual_f.doc", "optional.act"};

// The lock that the running program keeps in its home; a home holding nothing
// else is still fresh.
inline constexpr const char* kLockFileName = "funds.lck";
// Present in a home while it is being seeded: a start that finds it seeds again
// whatever is still missing.
inline constexpr const char* kSeedingFolder = "seed.partial";

// A variable of the program's environment, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The home given with --home (`given`), else TALLOWMERE_HOME, else
// $XDG_DATA_HOME/tallowmere, else ~/.local/share/tallowmere; made absolute.
// Throws CommandError when the environment names none.
std::string ResolveDataHome(const std::string& given, const EnvironmentLookup& environment);

// <prefix>/share/tallowmere for funds installed as <prefix>/bin/funds; the
// build tree keeps the same layout.
std::string ShippedDefaultsDirectory(const std::string& executableDirectory);

// A home that does not exist yet, or is an empty directory (apart from the
// lock), or still holds the seeding folder of a seeding cut short, is created
// and receives the shipped files, each written whole and renamed into place; a
// file that exists is never overwritten. Files missing from
// `defaultsDirectory` are left out, except funds.cfg and optional.act, whose
// shipped contents the program knows itself. True when the home was seeded;
// the seeding folder is then left for the start-up to remove once the
// demonstration portfolio is in place.
bool SeedDataHome(const std::string& home, const std::string& defaultsDirectory);

// The header line of an empty correspondents file optional.act.
std::string OptionalActHeader();

}  // namespace tallowmere
