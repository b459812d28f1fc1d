// Pictures of the main window and the text window for the script runner, drawn
// offscreen with the windows' own painting code.
#pragma once

#include "platform/scripted/script_runner.h"

namespace tallowmere {

class QtSnapshotRenderer : public SnapshotRenderer {
public:
    bool renderScreen(const std::string& path, const DisplayList& items, ClientSize size) override;
    bool renderTextWindow(const std::string& path, const TextBuffer& buffer) override;
};

}  // namespace tallowmere
