/*
 * Cuts a modem command that is too long for one line into pieces the modem will take. The sent
 * text and its masked shown text are cut at the same places. A command within the limit comes back
 * whole. A longer one must be a dial command ending in ";": every piece but the last ends in ";",
 * and every piece after the first begins again with the same "ATDT" or "ATDP".
 */
#include "telephone/keypad_text.h"

namespace tallowmere {

namespace {

constexpr std::size_t kDialPrefixLength = 4;  // "ATDT" or "ATDP"

bool isDialCommand(std::string_view text)
{
    return text.size() > kDialPrefixLength && (text.starts_with("ATDT") || text.starts_with("ATDP"));
}

}  // namespace

std::optional<std::vector<KeypadText>> SplitForModem(const KeypadText& command)
{
    if (command.sent.size() <= kModemLineLimit)
        return std::vector<KeypadText>{command};
    // Only a dial command held open by a closing ";" can be continued in a second command, so
    // anything else over the limit is refused.
    if (!isDialCommand(command.sent) || !command.sent.ends_with(';'))
        return std::nullopt;
    const std::string prefix = command.sent.substr(0, kDialPrefixLength);
    std::vector<KeypadText> parts;
    KeypadText rest = command;
    while (rest.sent.size() > kModemLineLimit) {
        // The last "," that still leaves room for the closing ";".
        const std::size_t cut = rest.sent.rfind(',', kModemLineLimit - 2);
        // A "," inside the prefix, or no "," at all, leaves no usable cut.
        if (cut == std::string::npos || cut < kDialPrefixLength)
            return std::nullopt;
        KeypadText head;
        head.sent = rest.sent.substr(0, cut + 1) + ";";
        // This uses the same cut position as sent, which relies on shown being as long as sent;
        // add and addSecret keep that true.
        head.shown = rest.shown.substr(0, cut + 1) + ";";
        parts.push_back(head);
        KeypadText tail;
        tail.sent = prefix + rest.sent.substr(cut + 1);
        tail.shown = prefix + rest.shown.substr(cut + 1);
        // Stops the loop if a tail would not be shorter than what it came from.
        if (tail.sent.size() >= rest.sent.size())
            return std::nullopt;
        rest = tail;
    }
    parts.push_back(rest);
    return parts;
}

}  // namespace tallowmere
