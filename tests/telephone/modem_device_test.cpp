/*
 * Tests how a modem device is chosen for a port: parsing and formatting "COMn=device" lines,
 * writing and reading the stored choice in modem.dev, and the order DeviceForPort follows. The
 * parse test runs a table, and each accepted line is formatted and parsed again. The lookup test
 * adds one source after another to a single ScriptedContext, so each assertion depends on the
 * state the earlier steps left.
 */
#include "telephone/modem_device.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/fresh_directory.h"
#include "support/scripted_context.h"
#include "telephone/modem_link.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ScriptedContext;

TEST(ModemDevice, TheStoredLineNamesAPortAndADevice)
{
    struct Case {
        const char* line;
        int port;  // 0: refused
        const char* device;
    };
    // Accepted lines lose their CR LF, and an '=' inside the device path is kept. Refused lines
    // have no number, port zero, an empty device, no '=', a lower-case prefix, or characters after
    // the digits.
    const Case cases[] = {
        {"COM1=/dev/ttyUSB0", 1, "/dev/ttyUSB0"},
        {"COM12=/dev/serial/by-id/usb-Modem=1\r\n", 12, "/dev/serial/by-id/usb-Modem=1"},
        {"COM=/dev/ttyS0", 0, ""},
        {"COM0=/dev/ttyS0", 0, ""},
        {"COM2=", 0, ""},
        {"COM2/dev/ttyS1", 0, ""},
        {"com2=/dev/ttyS1", 0, ""},
        {"COM2x=/dev/ttyS1", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto chosen = ParseChosenDevice(c.line);
        // ASSERT stops the case here, so a refused line is never dereferenced below.
        ASSERT_EQ(chosen.has_value(), c.port != 0);
        if (!chosen)
            continue;
        EXPECT_EQ(chosen->port, c.port);
        EXPECT_EQ(chosen->device, c.device);
        // The round trip must keep the device even when it holds its own '=', as in "usb-Modem=1".
        EXPECT_EQ(ParseChosenDevice(ChosenDeviceLine(*chosen))->device, chosen->device);
    }
}

TEST(ModemDevice, TheEnvironmentThenTheTrialThenTheStoredChoiceThenTheUsualDevice)
{
    FreshDirectory folder;
    ScriptedContext run;
    run.ctx.useHome(folder.path());
    WriteChosenDevice(run.ctx, {2, "/dev/ttyUSB0"});
    EXPECT_EQ(testing::ReadFile(folder / "modem.dev"), "COM2=/dev/ttyUSB0\r\n");
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 2), "/dev/ttyUSB0");
    // Port 3 has no stored choice and falls to /dev/ttyS2, one below the port number.
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 3), "/dev/ttyS2") << "the choice holds for its own port only";

    run.states.telephone.trialDevice = "/dev/ttyACM1";
    // A set trial device wins over the stored choice for the same port.
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 2), "/dev/ttyACM1");
    run.states.telephone.trialDevice = "";
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 2), "/dev/ttyS1") << "a trial without a device leaves the stored one aside";
    // Clearing the optional removes the trial, so the environment variable below competes with the
    // stored choice.
    run.states.telephone.trialDevice.reset();

    run.backend.systemInfo.setEnvironment("TALLOWMERE_COM2", "/dev/pts/4");
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 2), "/dev/pts/4");

    WriteChosenDevice(run.ctx, {2, ""});
    // Writing an empty device deletes the file rather than storing "COM2=".
    EXPECT_FALSE(std::filesystem::exists(folder / "modem.dev")) << "no device chosen: no file";

    testing::WriteFile(folder / "modem.dev", "ttyUSB0\r\n");
    // A line without the "COMn=" form makes reading throw instead of giving an empty choice.
    EXPECT_THROW(ReadChosenDevice(run.ctx), DataFileError);
}

}  // namespace
}  // namespace tallowmere
