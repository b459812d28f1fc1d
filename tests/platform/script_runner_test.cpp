#include <gtest/gtest.h>

#include "platform/scripted/scripted_backend.h"
#include "platform/scripted/script_runner.h"
#include "resources/dialog_template.h"

namespace tallowmere {
namespace {

TEST(TokenizeScriptLine, SplitsOnBlanksWithQuotesAndComments)
{
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
        bool wellFormed;
    };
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
    EXPECT_THROW(backend.dialogs.run(910, transfer, {}), ScriptProtocolError) << "wrong dialog number";

    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", std::string(30, 'x')}}, ""});
    EXPECT_EQ(backend.dialogs.run(910, transfer, {}), DialogResult::Ok);
    EXPECT_EQ(transfer[101].size(), 20u) << "the edit takes at most 20 characters";

    backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "910", true, {{"555", "1"}}, ""});
    EXPECT_THROW(backend.dialogs.run(910, transfer, {}), ScriptProtocolError) << "no such control";

    backend.answers.push({ScriptAnswer::Kind::MessageBox, 1, "ok", true, {}, ""});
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
    EXPECT_EQ(text, "1234");
    EXPECT_EQ(backend.dialogs.inputBox("CAPTION", "Prompt", text, 5), DialogResult::Cancel);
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

}  // namespace
}  // namespace tallowmere
