/*
 * Runs the modem setup dialog. The configuration's speed, data format, dial prefix and init string
 * are loaded into the transfer record, and the choices are written back only after OK. Nothing is
 * written before the dialog returns, so Cancel leaves the configuration as it was.
 * InitStringFromEntry normalises the typed init string.
 */
#include "telephone/modem_setup.h"

#include <cctype>

#include "view/context.h"
#include "view/help_commands.h"
#include "resources/telephone_dialog_numbers.h"
#include "telephone/modem_link.h"

namespace tallowmere {

namespace {

struct SpeedChoice {
    int control;
    const char* code;
};
// The stored code cannot tell 14400 from 19200: a 14400 bit/s modem is driven at
// 19200 bit/s.
constexpr SpeedChoice kSpeeds[] = {
    {kSpeed1200Radio, "12"}, {kSpeed2400Radio, "24"},  {kSpeed9600Radio, "96"},
    {kSpeed14400Radio, "19"}, {kSpeed19200Radio, "19"},
};

// Radio buttons travel through the transfer record as "1" or "0".
std::string flag(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

std::string InitStringFromEntry(std::string_view entry)
{
    std::string text;
    for (char c : entry) {
        // Line breaks are dropped and letters upper-cased: "at&f\r\n" becomes "AT&F".
        if (c != '\r' && c != '\n')
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::size_t first = text.find_first_not_of(' ');
    // An entry of nothing but blanks stores the shipped init string.
    if (first == std::string::npos)
        return std::string(kDefaultInitString);
    // A missing "AT" is put in front, so "&F" is stored as "AT&F".
    if (!text.starts_with("AT"))
        text = "AT" + text;
    // The length limit is applied after "AT" is added, so the prefix counts toward it.
    if (text.size() > static_cast<std::size_t>(kInitStringLength))
        text.resize(static_cast<std::size_t>(kInitStringLength));
    return text;
}

DialogResult ModemSetupDialog(Context& ctx)
{
    ctx.shell.screenState = kModemSetupScreen;
    Configuration& values = ctx.home().configuration();
    TransferRecord transfer;
    transfer[kInitStringEdit] = values.modemInit;
    // All speed radios are cleared first, so exactly one is set below.
    for (const SpeedChoice& speed : kSpeeds)
        transfer[speed.control] = "0";
    const std::string& code = values.modemSpeed;
    // A stored "19" shows the 19200 radio, since 14400 stores the same code. An unknown code shows
    // 2400, matching the speed SettingsFromConfiguration falls back to.
    const int selected = code == "12" ? kSpeed1200Radio
        : code == "96"               ? kSpeed9600Radio
        : code == "19"               ? kSpeed19200Radio
                                     : kSpeed2400Radio;
    transfer[selected] = "1";
    // Any data format other than 1 shows as 8N1, the same rule the port settings use.
    transfer[kFormat8N1Radio] = flag(values.dataFormat != 1);
    transfer[kFormat7E1Radio] = flag(values.dataFormat == 1);
    transfer[kPulseRadio] = flag(values.dialPrefix == "ATDP");
    transfer[kToneRadio] = flag(values.dialPrefix != "ATDP");
    if (ctx.ports.dialogs.run(kModemSetupDialog, transfer, [&ctx] { ShowContextHelp(ctx); }) == DialogResult::Cancel)
        return DialogResult::Cancel;
    // Tone dialling is stored unless the tone radio is off.
    values.dialPrefix = transfer[kToneRadio] == "1" ? "ATDT" : "ATDP";
    values.modemInit = InitStringFromEntry(transfer[kInitStringEdit]);
    // The loop stores the code of the radio that is on; 14400 and 19200 both store "19".
    for (const SpeedChoice& speed : kSpeeds) {
        if (transfer[speed.control] == "1")
            values.modemSpeed = speed.code;
    }
    // Only the 7E1 radio gives format 1; anything else stores 0.
    values.dataFormat = transfer[kFormat7E1Radio] == "1" ? 1 : 0;
    return DialogResult::Ok;
}

}  // namespace tallowmere
