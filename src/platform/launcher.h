// Starts another program with its arguments, without a shell and without waiting,
// and tells when a companion program it started has ended. It does not say how
// a program ended: the companions hand their results over in files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tallowmere {

enum class WindowShow { Normal, Maximized, Minimized };

class Launcher {
public:
    // Told the path of a companion program, as it was started, when it has ended.
    using EndObserver = std::function<void(const std::string& program)>;

    virtual ~Launcher() = default;
    // True when the program was started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show) = 0;
    // True when `program` names an executable file.
    virtual bool isInstalled(const std::string& program) const = 0;
    // Starts a companion program in `workingDirectory`; its end is told to the
    // end observer. True when it was started.
    virtual bool startCompanion(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& workingDirectory)
        = 0;
    // The one observer of companion ends (the application); an empty one stops
    // the reports.
    virtual void setEndObserver(EndObserver observer) = 0;
};

}  // namespace tallowmere
