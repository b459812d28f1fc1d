// A run of the program on the scripted backend whose printer is the real Qt
// printer output, with a fresh home seeded from the build's shipped files and
// portfolio 1 opened, so that the printer commands can be chosen.
#pragma once

#include <memory>
#include <string>

#include "platform/qt/qt_printer.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"
#include "storage/data_home.h"

namespace tallowmere::testing {

struct PrinterRun {
    explicit PrinterRun(std::string home)
        : printer(backend.systemInfo)
        , ports{backend.screen,     backend.textWindow, backend.dialogs,  backend.menu,
                backend.clock,      printer,            backend.serialPort, backend.launcher,
                backend.help,       backend.desktop,    backend.systemInfo}
        , home(std::move(home))
    {
        backend.clock.set(1996, 12, 5, 10, 0, 0);
        backend.systemInfo.setEnvironment("TEMP", "");
        backend.systemInfo.setEnvironment("TMP", "");
    }

    Application& start()
    {
        program = std::make_unique<Application>(ports, LaunchOptions{{}, TALLOWMERE_BINARY_DIR "/bin", home});
        program->start();
        // Configured before, so that the first opening asks nothing.
        if (!program->ended()) {
            program->context().home().configuration().configurationState = 2;
            SaveConfiguration(program->context().home());
            program->command(910);
        }
        return *program;
    }

    // Answers the next "Is printer turned on ?".
    void answer(const char* target)
    {
        ScriptAnswer answer;
        answer.kind = ScriptAnswer::Kind::MessageBox;
        answer.target = target;
        backend.answers.push(answer);
    }

    ScriptedBackend backend;
    QtPrinter printer;
    Ports ports;
    std::string home;
    std::unique_ptr<Application> program;
};

}  // namespace tallowmere::testing
