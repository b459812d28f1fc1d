// A Hayes modem for tests, on a pseudo-terminal: the program opens the slave
// side as its serial port and this object answers on the master side like a
// modem set with V0 (numeric result codes ended by CR): 0 OK, 3 NO CARRIER to a
// dial command without ";", 4 ERROR to a line over 40 characters, 6 NO
// DIALTONE, 7 BUSY, 8 NO ANSWER where told to. It can echo, stay silent, go
// silent after some commands, or vanish (close the pseudo-terminal). Every line
// it receives is logged with the time it arrived.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tallowmere::testing {

class FakeModem {
public:
    struct Behaviour {
        bool echo = false;
        bool silent = false;
        int silentAfter = -1;  // lines answered before going silent; -1 never
        int vanishAfter = -1;  // lines received before the pseudo-terminal is closed; -1 never
        const char* dialResult = nullptr;  // the code every dial command gets, e.g. "7" for BUSY
    };
    struct Line {
        std::string text;
        std::chrono::steady_clock::time_point when;
    };

    explicit FakeModem(Behaviour behaviour)
        : m_behaviour(behaviour)
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_device = ptsname(m_master);
        // Raw from the start, and held open, so that nothing is echoed or turned
        // into line ends before the program opens and sets up the port.
        m_slave = ::open(m_device.c_str(), O_RDWR | O_NOCTTY);
        termios settings{};
        tcgetattr(m_slave, &settings);
        cfmakeraw(&settings);
        tcsetattr(m_slave, TCSANOW, &settings);
        m_thread = std::thread([this] { run(); });
    }
    ~FakeModem()
    {
        m_stop = true;
        m_thread.join();
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    const std::string& device() const { return m_device; }
    std::vector<Line> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const Line& line : lines())
            result.push_back(line.text);
        return result;
    }
    // Every byte received, as it came.
    std::string received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    bool vanished() const { return m_vanished; }
    std::chrono::steady_clock::time_point vanishedAt() const
    {
        std::lock_guard lock(m_mutex);
        return m_vanishedAt;
    }

private:
    void run()
    {
        std::string pending;
        while (!m_stop && !m_vanished) {
            pollfd watched{m_master, POLLIN, 0};
            if (poll(&watched, 1, 20) <= 0 || !(watched.revents & POLLIN))
                continue;
            char buffer[256];
            const ssize_t count = ::read(m_master, buffer, sizeof buffer);
            if (count <= 0)
                continue;
            for (ssize_t i = 0; i < count; ++i) {
                const char c = buffer[i];
                {
                    std::lock_guard lock(m_mutex);
                    m_received += c;
                }
                if (c != '\r') {
                    pending += c;
                    if (pending == "+++") {
                        log(pending);
                        pending.clear();
                        answer("0");
                    }
                    continue;
                }
                log(pending);
                respond(pending);
                pending.clear();
                if (m_vanished)
                    break;
            }
        }
    }

    void log(const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({text, std::chrono::steady_clock::now()});
    }

    void respond(const std::string& line)
    {
        const int count = static_cast<int>(lines().size());
        if (m_behaviour.vanishAfter >= 0 && count >= m_behaviour.vanishAfter) {
            std::lock_guard lock(m_mutex);
            m_vanishedAt = std::chrono::steady_clock::now();
            closeMaster();
            m_vanished = true;
            return;
        }
        if (m_behaviour.echo)
            send(line + "\r");
        const bool dial = line.size() >= 3 && line.compare(0, 3, "ATD") == 0;
        if (line.size() > 40)
            answer("4");
        else if (dial && m_behaviour.dialResult)
            answer(m_behaviour.dialResult);
        else if (dial && line.back() != ';')
            answer("3");
        else
            answer("0");
    }

    void answer(const char* code)
    {
        if (m_behaviour.silent)
            return;
        if (m_behaviour.silentAfter >= 0 && ++m_answered > m_behaviour.silentAfter)
            return;
        send(std::string(code) + "\r");
    }

    void send(const std::string& bytes)
    {
        if (m_master >= 0 && ::write(m_master, bytes.data(), bytes.size()) < 0)
            return;
    }

    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    Behaviour m_behaviour;
    int m_master = -1;
    int m_slave = -1;
    int m_answered = 0;
    std::string m_device;
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    std::string m_received;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_vanished{false};
    std::chrono::steady_clock::time_point m_vanishedAt;
    std::thread m_thread;
};

}  // namespace tallowmere::testing
