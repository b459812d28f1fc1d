// The help window: a topic found by its keyword, the contents, help on using
// help, and closing it.
#pragma once

#include <string>

namespace tallowmere {

class Help {
public:
    virtual ~Help() = default;
    virtual void showTopic(const std::string& keyword) = 0;
    virtual void showContents() = 0;
    virtual void showHelpOnHelp() = 0;
    virtual void quit() = 0;
};

}  // namespace tallowmere
