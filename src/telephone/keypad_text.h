// A modem command as it is dialled and as it may be shown: the PIN and access
// codes are masked in the shown form, so that no screen, printed copy or log
// ever holds them in clear. Also the modem's command-length rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// The longest command line a Hayes modem takes, line end not counted.
inline constexpr std::size_t kModemLineLimit = 40;

struct KeypadText {
    std::string sent;
    std::string shown;

    KeypadText() = default;
    KeypadText(std::string_view text)  // NOLINT: a plain text is a command without secrets
        : sent(text)
        , shown(text)
    {
    }
    KeypadText& add(std::string_view text)
    {
        sent += text;
        shown += text;
        return *this;
    }
    KeypadText& addSecret(std::string_view text)
    {
        sent += text;
        shown += std::string(text.size(), '*');
        return *this;
    }
    bool operator==(const KeypadText&) const = default;
};

// A dial command longer than the modem takes is cut after a "," into commands
// that each end in ";" (the modem returns to command state, the line stays
// held) and each begin with the dial command's "ATDT"/"ATDP". Nothing comes back
// when the command cannot be cut so: no "," at a usable place, or a command
// that is not a dial command ending in ";".
std::optional<std::vector<KeypadText>> SplitForModem(const KeypadText& command);

}  // namespace tallowmere
