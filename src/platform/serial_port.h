// A serial port with a modem on it, opened by device path ("/dev/ttyS1",
// "/dev/ttyUSB0", a pseudo-terminal). The program writes command lines and reads
// the modem's answers; it never waits without a limit: reads return at once and
// waitForInput takes a time limit. A wait the user may cancel is bracketed by
// beginWait and endWait.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct SerialSettings {
    int baudRate = 2400;
    int dataBits = 8;
    char parity = 'N';  // 'N' none, 'E' even
    int stopBits = 1;
};

enum class SerialOpen {
    Opened,
    CannotOpen,       // the device is missing, taken or not permitted
    SettingsRefused,  // opened, but it would not take the speed or data format
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual SerialOpen open(const std::string& device, const SerialSettings& settings) = 0;
    // Why the last open failed, in words ("Permission denied").
    virtual std::string openProblem() const = 0;
    virtual bool isOpen() const = 0;
    // Discards what is waiting in the input and output queues.
    virtual void flush() = 0;
    // Returns the number of bytes queued for sending, or -1 on an error.
    virtual int write(std::string_view bytes) = 0;
    // Returns whatever has arrived, without waiting.
    virtual std::string read() = 0;
    // Waits at most `milliseconds` for input; true when some is waiting.
    virtual bool waitForInput(int milliseconds) = 0;
    // Non-zero when the port reports a communication error (the device went
    // away, a line error); reading clears it.
    virtual int takeError() = 0;
    virtual void close() = 0;

    // A wait the user can end: the port offers a Cancel while it lasts.
    virtual void beginWait(const std::string& label) { static_cast<void>(label); }
    virtual bool waitCancelled() { return false; }
    virtual void endWait() {}

    // The serial devices the system knows of ("/dev/ttyS0", "/dev/ttyUSB0"), for
    // the user to choose the modem's from; a device not listed can still be
    // opened by its path.
    virtual std::vector<std::string> listDevices() const { return {}; }
};

}  // namespace tallowmere
