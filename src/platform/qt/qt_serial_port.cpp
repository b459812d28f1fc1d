/*
 * Wraps one QSerialPort behind the SerialPort interface. open closes any earlier device, opens the
 * path read-write and applies the settings in a fixed order, keeping a readable reason in
 * m_problem when it fails. Reads, writes and waits act only while the port is open and otherwise
 * return -1, empty or false. Errors stay in the port until takeError reports and clears them. A
 * modem wait is bracketed by beginWait, repeated waitCancelled polls and endWait; the Cancel box
 * is created on a poll after kCancelBoxDelay and removed by endWait or the destructor.
 */
#include "platform/qt/qt_serial_port.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

namespace tallowmere {

namespace {

// A short command is answered within this time; the Cancel box would only flicker.
constexpr qint64 kCancelBoxDelay = 1000;

}  // namespace

QtSerialPort::QtSerialPort(QWidget* owner)
    : m_owner(owner)
{
}

QtSerialPort::~QtSerialPort()
{
    // Removes any Cancel box left from an unfinished wait before the port is closed.
    endWait();
    close();
}

SerialOpen QtSerialPort::open(const std::string& device, const SerialSettings& settings)
{
    // Each attempt starts from a closed port and a blank problem, so openProblem reports only this
    // attempt.
    close();
    m_problem.clear();
    m_port.setPortName(QString::fromStdString(device));
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_problem = m_port.errorString().toStdString();
        // Only a permission failure gets the hint appended; other errors keep Qt's message alone.
        if (m_port.error() == QSerialPort::PermissionError)
            m_problem += " - the user must be in the dialout group";
        return SerialOpen::CannotOpen;
    }
    const char* refused = nullptr;
    // The first setting refused stops the chain and is named in m_problem. A dataBits other than 7
    // gives 8 bits, a parity other than 'E' gives none, and a stopBits other than 2 gives one.
    if (!m_port.setBaudRate(settings.baudRate))
        refused = "the speed";
    else if (!m_port.setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8))
        refused = "the data bits";
    else if (!m_port.setParity(settings.parity == 'E' ? QSerialPort::EvenParity : QSerialPort::NoParity))
        refused = "the parity";
    else if (!m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop))
        refused = "the stop bits";
    else if (!m_port.setFlowControl(QSerialPort::NoFlowControl))
        refused = "the flow control";
    if (refused) {
        m_problem = std::string(refused) + ": " + m_port.errorString().toStdString();
        // A port that cannot take the settings is closed again, so isOpen is false after
        // SettingsRefused.
        m_port.close();
        return SerialOpen::SettingsRefused;
    }
    // Clears any error left from configuring, so the first takeError reflects only traffic.
    m_port.clearError();
    return SerialOpen::Opened;
}

void QtSerialPort::flush()
{
    if (!m_port.isOpen())
        return;
    // Discards the bytes the driver holds in both directions, then drains what Qt has already
    // buffered for reading.
    m_port.clear(QSerialPort::AllDirections);
    m_port.readAll();
}

int QtSerialPort::write(std::string_view bytes)
{
    if (!m_port.isOpen())
        return -1;
    const qint64 written = m_port.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written < 0)
        return -1;
    // A modem takes a command line whole; at 1200 bit/s 40 characters take a
    // third of a second. A device that went away ends the wait at once.
    QElapsedTimer writing;
    writing.start();
    // Waits at most about one second, in 50 ms steps, for the output to drain. The accepted count
    // is returned either way, even when bytes are still pending.
    while (m_port.bytesToWrite() > 0 && writing.elapsed() < 1000) {
        m_port.waitForBytesWritten(50);
        const QSerialPort::SerialPortError error = m_port.error();
        // A timeout only means that the 50 ms step ran out, so the loop goes on; any other error
        // stops it.
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            break;
    }
    return static_cast<int>(written);
}

std::string QtSerialPort::read()
{
    if (!m_port.isOpen())
        return {};
    return m_port.readAll().toStdString();
}

bool QtSerialPort::waitForInput(int milliseconds)
{
    if (!m_port.isOpen())
        return false;
    // Input that is already buffered counts at once, without waiting.
    if (m_port.bytesAvailable() > 0)
        return true;
    return m_port.waitForReadyRead(milliseconds);
}

int QtSerialPort::takeError()
{
    const QSerialPort::SerialPortError error = m_port.error();
    // Timeouts from the waits are not reported as faults. The error is cleared on both paths, so
    // each fault is returned once, as its QSerialPort code.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
        m_port.clearError();
        return 0;
    }
    m_port.clearError();
    return static_cast<int>(error);
}

std::vector<std::string> QtSerialPort::listDevices() const
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    return devices;
}

void QtSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void QtSerialPort::beginWait(const std::string& label)
{
    m_waitLabel = QString::fromStdString(label);
    // Starts the clock that waitCancelled compares with kCancelBoxDelay; endWait invalidates it.
    m_waiting.start();
}

bool QtSerialPort::waitCancelled()
{
    // With no owner window, or outside beginWait and endWait, a wait can never be cancelled.
    if (!m_owner || !m_waiting.isValid())
        return false;
    // The box appears only on the first poll after one second. A 0..0 range makes it a busy
    // indicator, and a minimum duration of 0 shows it at once.
    if (!m_cancelBox && m_waiting.elapsed() >= kCancelBoxDelay) {
        m_cancelBox = new QProgressDialog(QStringLiteral("Waiting for the modem (%1) ...").arg(m_waitLabel),
                                          QStringLiteral("Cancel"), 0, 0, m_owner);
        m_cancelBox->setWindowTitle(QStringLiteral("Modem"));
        m_cancelBox->setWindowModality(Qt::ApplicationModal);
        m_cancelBox->setMinimumDuration(0);
        m_cancelBox->show();
    }
    if (!m_cancelBox)
        return false;
    // The box is modal: the only input these events can deliver is to it.
    QCoreApplication::processEvents();
    // wasCanceled stays true once it is clicked, so later polls in the same wait keep returning
    // true until endWait.
    return m_cancelBox->wasCanceled();
}

void QtSerialPort::endWait()
{
    m_waiting.invalidate();
    if (m_cancelBox) {
        m_cancelBox->hide();
        // Deletion is deferred to the event loop; the pointer is reset at once, so the next wait
        // creates a fresh box.
        m_cancelBox->deleteLater();
        m_cancelBox = nullptr;
    }
}

}  // namespace tallowmere
