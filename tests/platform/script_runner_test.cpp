/*
 * Tests the scripted backend, which drives the program from a text script instead of a user.
 * TokenizeScriptLine splits a line into words. ScriptedBackend answers dialogs, message boxes,
 * input boxes and line reads from a queue of ScriptAnswer values, throwing ScriptProtocolError
 * when the next answer does not fit the request. Its text window keeps a transcript of what clears
 * and scrolling removed. RunScript runs a whole script with a given home folder, writes to the
 * streams it is passed and returns the exit status.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/scripted/script_runner.h"
#include "resources/dialog_template.h"
#include "support/fresh_directory.h"

namespace tallowmere {
namespace {

TEST(TokenizeScriptLine, SplitsOnBlanksWithQuotesAndComments)
{
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
        bool wellFormed;
    };
    // Blanks separate words; # outside quotes starts a comment. Double quotes group blanks and a
    // literal #, can sit inside a word such as 101="8 %", and take backslash-escaped quotes. An
    // unclosed quote keeps the partial word but marks the line malformed.
    const Case cases[] = {
        {"menu 990", {"menu", "990"}, true},
        {"  input \"two words\"  # a comment", {"input", "two words"}, true},
        {"dialog 800 ok 101=\"8 %\" 102=1", {"dialog", "800", "ok", "101=8 %", "102=1"}, true},
        {"line \"say \\\"hi\\\"\"", {"line", "say \"hi\""}, true},
        {"input \"\"", {"input", ""}, true},
        {"input \"# kept\"", {"input", "# kept"}, true},
        {"# only a comment", {}, true},
        {"input \"open", {"input", "open"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Preset to true, so the well-formed cases pass whether the tokenizer assigns true or only
        // ever clears the flag.
        bool wellFormed = true;
        EXPECT_EQ(TokenizeScriptLine(c.line, wellFormed), c.tokens);
        EXPECT_EQ(wellFormed, c.wellFormed);
    }
}

TEST(ScriptedDialogs, AnswersMustFitTheirRequest)
{
    ScriptedBackend backend;
    TransferRecord transfer;
    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "990", true, {}, ""});
    // The answer names dialog 990 while the program asks for 910, so run throws instead of
    // accepting it.
    EXPECT_THROW(backend.dialogs.run(910, transfer, {}), ScriptProtocolError) << "wrong dialog number";

    // A template name, PASSWORD here, may identify dialog 910. The 30 characters given for control
    // 101 are cut to the edit's limit of 20.
    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", std::string(30, 'x')}}, ""});
    EXPECT_EQ(backend.dialogs.run(910, transfer, {}), DialogResult::Ok);
    EXPECT_EQ(transfer[101].size(), 20u) << "the edit takes at most 20 characters";

    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "910", true, {{"555", "1"}}, ""});
    // A control number that is not in the dialog's template is refused.
    EXPECT_THROW(backend.dialogs.run(910, transfer, {}), ScriptProtocolError) << "no such control";

    backend.answers.push({ScriptAnswer::Kind::MessageBox, 1, "ok", true, {}, ""});
    // A message-box answer cannot answer a yes/no question. The refused answer is still consumed,
    // so the queue is empty for showMessage.
    EXPECT_THROW(backend.dialogs.askYesNo("PRINTER", "Is printer turned on ?"), ScriptProtocolError);
    EXPECT_THROW(backend.dialogs.showMessage("x", "y"), ScriptProtocolError) << "nothing left";
}

TEST(ScriptedDialogs, ChoosingARadioButtonClearsTheOthersOfItsGroup)
{
    // The input box has no radio buttons; any template with a group will do, so
    // find one among the templates the program has.
    const DialogTemplate* withRadios = nullptr;
    const ControlTemplate* first = nullptr;
    const ControlTemplate* second = nullptr;
    // Looks for two distinct radio buttons with positive ids in the same group and keeps the first
    // pair found.
    for (const auto& dialog : DialogTemplates()) {
        for (const auto& a : dialog.controls) {
            for (const auto& b : dialog.controls) {
                if (!withRadios && a.kind == ControlKind::RadioButton && b.kind == ControlKind::RadioButton
                    && a.group == b.group && a.id != b.id && a.id > 0 && b.id > 0) {
                    withRadios = &dialog;
                    first = &a;
                    second = &b;
                }
            }
        }
    }
    if (!withRadios)
        GTEST_SKIP() << "no dialog with a radio group yet";
    ScriptedBackend backend;
    // The first button starts chosen and the answer chooses the second; the backend must then
    // clear the first in the transfer record.
    TransferRecord transfer{{first->id, "1"}, {second->id, "0"}};
    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, std::to_string(withRadios->number), true,
                          {{std::to_string(second->id), "1"}}, ""});
    EXPECT_EQ(backend.dialogs.run(withRadios->number, transfer, {}), DialogResult::Ok);
    EXPECT_EQ(transfer[second->id], "1");
    EXPECT_EQ(transfer[first->id], "0");
}

TEST(ScriptedDialogs, InputBoxKeepsAtMostLengthLessOne)
{
    ScriptedBackend backend;
    backend.answers.push({ScriptAnswer::Kind::Input, 1, "", true, {}, "123456789"});
    backend.answers.push({ScriptAnswer::Kind::Input, 2, "", false, {}, ""});
    std::string text = "start";
    EXPECT_EQ(backend.dialogs.inputBox("CAPTION", "Prompt", text, 5), DialogResult::Ok);
    // With length 5 at most four characters are kept, so 123456789 becomes 1234.
    EXPECT_EQ(text, "1234");
    EXPECT_EQ(backend.dialogs.inputBox("CAPTION", "Prompt", text, 5), DialogResult::Cancel);
    // Cancel leaves the text as it was.
    EXPECT_EQ(text, "1234");
}

TEST(ScriptedTextWindow, EchoesTypedLines)
{
    ScriptedBackend backend;
    backend.answers.push({ScriptAnswer::Kind::Line, 1, "", true, {}, "42"});
    backend.textWindow.write("Amount ? ");
    EXPECT_EQ(backend.textWindow.readLine(), "42");
    EXPECT_EQ(backend.textWindow.buffer().lineText(1).substr(0, 11), "Amount ? 42");
    EXPECT_EQ(backend.textWindow.whereY(), 2);
    EXPECT_FALSE(backend.textWindow.keyWaiting());
}

TEST(ScriptedDialogs, EditsAndTheInputBoxCountCharactersNotBytes)
{
    ScriptedBackend backend;
    TransferRecord transfer;
    // The password edit takes 20 characters: twenty-five "é" are fifty bytes.
    std::string accents;
    for (int i = 0; i < 25; ++i)
        accents += "é";
    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", accents}}, ""});
    EXPECT_EQ(backend.dialogs.run(910, transfer, {}), DialogResult::Ok);
    // Twenty whole characters are the first 40 bytes; a limit in bytes would have kept only ten.
    EXPECT_EQ(transfer[101], accents.substr(0, 40)) << "twenty whole characters";

    backend.answers.push({ScriptAnswer::Kind::Input, 1, "", true, {}, "€€€€€€"});
    std::string text;
    EXPECT_EQ(backend.dialogs.inputBox("CAPTION", "Prompt", text, 5), DialogResult::Ok);
    // € takes three bytes, so keeping four characters keeps 12 bytes.
    EXPECT_EQ(text, "€€€€");
}

TEST(ScriptedTextWindow, TheTranscriptKeepsWhatClearsAndScrollingRemoved)
{
    ScriptedBackend backend;
    ScriptedTextWindow& window = backend.textWindow;
    window.clear();  // nothing written yet: no mark
    window.write("first report");
    window.lineEnd();
    window.gotoXY(10, 3);
    window.write("total");
    window.clear();
    window.clear();  // an empty window again: no second mark
    window.write("second");
    window.lineEnd();
    // 700 lines more push "second" and the first 1 of them off the top.
    for (int i = 1; i <= 700; ++i) {
        window.write("line " + std::to_string(i));
        window.lineEnd();
    }

    const std::vector<TranscriptLine> transcript = window.transcript();
    // First report, total, the clear mark, second and all 700 numbered lines, counting those still
    // on screen as well as those scrolled away.
    ASSERT_EQ(transcript.size(), 4u + 700u);
    auto text = [&](std::size_t i) {
        const std::string& line = transcript[i].text;
        // Lines are compared without their trailing blanks.
        return line.substr(0, line.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(text(0), "first report");
    EXPECT_EQ(text(1), "         total");
    EXPECT_EQ(transcript[2].kind, TranscriptLine::Kind::Cleared);
    EXPECT_EQ(text(3), "second");
    EXPECT_EQ(text(4), "line 1") << "scrolled off, kept in order";
    EXPECT_EQ(text(703), "line 700");
    EXPECT_EQ(window.buffer().lineText(1).substr(0, 6), "line 2");
}

class ScriptRun : public ::testing::Test {
protected:
    // Each run writes the script into the fixture's folder and uses folder/home as the home, so a
    // test can place configuration there first; out and err keep what earlier runs of the same
    // test wrote.
    int run(const std::string& script)
    {
        testing::WriteFile(folder / "run.script", script);
        ScriptOptions options;
        options.scriptPath = folder / "run.script";
        options.home = home;
        return RunScript(options, out, err);
    }

    testing::FreshDirectory folder;
    std::string home = folder / "home";
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScriptRun, AConfigurationTheProgramCannotReadIsReportedOnStandardError)
{
    std::filesystem::create_directories(home);
    std::string text = ConfigurationText(ShippedConfiguration());
    text.replace(0, 6, "  abc ");
    testing::WriteFile(home + "/funds.cfg", text);

    EXPECT_EQ(run("date 1996-12-05\nmenu 910\nscreen\n"), 1);
    EXPECT_EQ(out.str(), "") << "the run ends at the line that started the program";
    EXPECT_EQ(err.str(), "funds: script line 2: the program ended (status 1): File " + home
                             + "/funds.cfg, line 1: expected the password number (a whole number from -32768 to "
                               "32767), found \"abc\"\n");
}

TEST_F(ScriptRun, AnOrdinaryEndSaysNothing)
{
    // A normal run returns 0 and writes nothing to err.
    EXPECT_EQ(run("date 1996-12-05\nmenu 910\nmenu 920\nscreen\n"), 0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptRun, TheTranscriptDumpMarksClears)
{
    EXPECT_EQ(run("date 1996-12-05\nmenu 910\ntranscript\n"), 0);
    EXPECT_EQ(out.str(), "transcript\n");
    // An extra word makes the line malformed: status 2, distinct from the program's own failure
    // status 1, with the script line named in the message.
    EXPECT_EQ(run("date 1996-12-05\ntranscript extra\n"), 2);
    EXPECT_NE(err.str().find("script line 2: wrong number of words for \"transcript\""), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
