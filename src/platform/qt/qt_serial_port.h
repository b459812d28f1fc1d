// The serial port on QSerialPort: a device opened by its path (USB modems and
// pseudo-terminals are not always listed by port enumeration), raw, with the
// speed and data format of the configuration. While the program waits for the
// modem a small box with a Cancel button appears after a second; it is modal,
// so the main window takes no other command meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QSerialPort>

#include "platform/serial_port.h"

class QWidget;

namespace tallowmere {

class QtSerialPort : public SerialPort {
public:
    // `owner`: the window the Cancel box belongs to; without one no box is shown.
    explicit QtSerialPort(QWidget* owner = nullptr);
    ~QtSerialPort() override;

    SerialOpen open(const std::string& device, const SerialSettings& settings) override;
    std::string openProblem() const override { return m_problem; }
    bool isOpen() const override { return m_port.isOpen(); }
    void flush() override;
    int write(std::string_view bytes) override;
    std::string read() override;
    bool waitForInput(int milliseconds) override;
    int takeError() override;
    void close() override;
    std::vector<std::string> listDevices() const override;

    void beginWait(const std::string& label) override;
    bool waitCancelled() override;
    void endWait() override;

private:
    QWidget* m_owner;
    QSerialPort m_port;
    std::string m_problem;
    QString m_waitLabel;
    QElapsedTimer m_waiting;
    QPointer<QProgressDialog> m_cancelBox;
};

}  // namespace tallowmere
