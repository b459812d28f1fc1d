// Starts another program with its arguments, without a shell and without waiting.
#pragma once

#include <string>
#include <vector>

namespace tallowmere {

enum class WindowShow { Normal, Maximized, Minimized };

class Launcher {
public:
    virtual ~Launcher() = default;
    // True when the program was started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show) = 0;
};

}  // namespace tallowmere
