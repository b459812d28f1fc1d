// The data home (the program directory of the data files): where it is, and
// the shipped files a fresh one starts with. Executables are not looked for
// here; they stand beside funds.
#pragma once

#include <array>
#include <string>

namespace tallowmere {

struct Context;

// The files a fresh home receives, as shipped in <prefix>/share/tallowmere.
inline constexpr std::array<const char*, 3> kShippedFiles{"funds.cfg", "manual_f.doc", "optional.act"};

// The home given with --home (already in ctx.config.programDirectory), else
// TALLOWMERE_HOME, else $XDG_DATA_HOME/tallowmere, else
// ~/.local/share/tallowmere; made absolute. Throws CommandError when the
// environment names none.
std::string ResolveDataHome(const Context& ctx);

// <prefix>/share/tallowmere for funds installed as <prefix>/bin/funds; the
// build tree keeps the same layout.
std::string ShippedDefaultsDirectory(const std::string& executableDirectory);

// A home that does not exist yet, or is an empty directory, is created and
// receives the shipped files; a file that exists is never overwritten. Files
// missing from `defaultsDirectory` are left out, except funds.cfg and
// optional.act, whose shipped contents the program knows itself. True when
// the home was seeded.
bool SeedDataHome(const std::string& home, const std::string& defaultsDirectory);

// Resolves and seeds the home and sets ctx.config.programDirectory. A home
// seeded now also receives the demonstration portfolio.
void PrepareDataHome(Context& ctx);

// The header line of an empty correspondents file optional.act.
std::string OptionalActHeader();

}  // namespace tallowmere
