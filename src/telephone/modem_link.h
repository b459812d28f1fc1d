// The conversation with the Hayes modem on the serial port: opening the port
// with the configured speed and data format, resetting and initialising the
// modem, sending one command and waiting for its numeric result, and closing at
// the end of the run. Every wait has a time limit and a Cancel; the results are
// read as whole lines, the command's echo skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "telephone/telephone_state.h"
#include "platform/serial_port.h"
#include "telephone/keypad_sequences.h"

namespace tallowmere {

struct Context;

// The shipped initialisation: factory settings, numeric results without echo,
// speaker until carrier, one second of carrier wait, two seconds per ",", 120 ms
// touch tones, the basic result set.
inline constexpr std::string_view kDefaultInitString = "AT &F Q0 V0 E0 M1 S7=1 S8=2 S11=120 X0";

// What a modem's result line says.
enum class ModemReply { None, Ok, Connect, Ring, NoCarrier, Error, NoDialtone, Busy, NoAnswer };

// Assembles the bytes a modem sends into lines ended by CR (line feeds and
// blanks around them do not count) and turns each line into a result: numeric
// codes as a modem set with V0 sends them, or their words. The echo of the
// command (a line beginning with "AT" or "+++") and lines that are no result
// are passed over.
class ResultLineReader {
public:
    std::vector<ModemReply> feed(std::string_view bytes);

private:
    std::string m_line;
};
ModemReply ReplyOfLine(std::string_view line);

// How long the modem may take to answer a command, in hundredths: about ten
// seconds, two more for each "," pause and, for a dial command, a quarter second
// for each key.
int WaitLimit(std::string_view command);

// The device behind "COM<n>": the environment variable TALLOWMERE_COM<n> when
// set, else the device chosen for port n in the configuration (modem.dev, or
// the one the configuration is trying), else /dev/ttyS<n-1>.
std::string DeviceForPort(const Context& ctx, TelephoneState& telephone, int port);
// The port settings of funds.cfg: speed code "12", "24", "96", "19" and data
// format 0 (8, N, 1) or 1 (7, E, 1).
SerialSettings SettingsFromConfiguration(std::string_view speedCode, int dataFormat);

bool ModemAvailable(const Context& ctx);

// Opens, sets up and initialises the modem when it is configured and the port is
// not open yet; the outcome is in ctx.telephone (lineState, modemError,
// modemStatus).
void OpenModem(Context& ctx, TelephoneState& telephone);

// Sends one command (the line end is added here, except for "+++") and waits as
// `mode` says. False when the command did not go through: the modem answered
// ERROR, BUSY, NO DIALTONE or NO ANSWER (reported in words, the port stays
// open), the user cancelled the wait, or the modem did not answer at all (then
// the port is closed and the account-info commands are greyed). A command the
// modem could not take whole (over 40 characters) is sent in parts cut at a
// "," or refused.
bool ModemCommand(Context& ctx, TelephoneState& telephone, const KeypadText& command, WaitMode mode);
// Sends the commands in order and stops at the first that fails; shows what
// was dialled, PINs masked, on the main window.
bool SendKeypadCommands(Context& ctx, TelephoneState& telephone, const KeypadCommands& commands);


// At program exit: a modem still holding an initialised line is escaped to
// command state and reset; the port is closed in every case.
void CloseModemOnExit(Context& ctx, TelephoneState& telephone);

}  // namespace tallowmere
