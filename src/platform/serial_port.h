// A serial port with a modem on it, opened by name ("COM1" ... or a device path).
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

struct SerialSettings {
    int baudRate = 2400;
    int dataBits = 8;
    char parity = 'N';  // 'N' none, 'E' even
    int stopBits = 1;
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual bool open(const std::string& name, const SerialSettings& settings) = 0;
    virtual bool isOpen() const = 0;
    // Discards what is waiting in the input and output queues.
    virtual void flush() = 0;
    // Returns the number of bytes queued for sending, or -1 on an error.
    virtual int write(std::string_view bytes) = 0;
    // Returns whatever has arrived, without waiting.
    virtual std::string read() = 0;
    // Non-zero when the port reports a communication error; reading clears it.
    virtual int takeError() = 0;
    virtual void close() = 0;
};

}  // namespace tallowmere
