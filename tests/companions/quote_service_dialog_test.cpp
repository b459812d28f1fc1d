/*
 * Tests the dialog that edits the quote service login, with RunQuoteServiceDialog driven through a
 * Context whose dialog port is a RecordingDialogs. RecordingDialogs keeps the transfer record the
 * program filled and, on OK, overwrites it with scripted texts before handing it back. Each test
 * builds a DialogRun, sets ok and typed, runs the dialog, then inspects what was shown, the dialog
 * template found by its number, or the configuration stored in the home. The checks cover the
 * initial values shown without padding, the password being the only masked edit, the cut to each
 * edit's maximum length, and Cancel leaving the configuration untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "companions/quote_service_dialog.h"
#include "config/credentials.h"
#include "resources/companions_dialog_numbers.h"
#include "resources/dialog_template.h"
#include "support/scripted_context.h"

namespace tallowmere {
namespace {

using testing::ScriptedContext;

// Remembers what the program put into the dialog and answers with fixed texts,
// longer than the edits of the real dialog would take, so that what is stored
// is cut by the program itself.
class RecordingDialogs : public Dialogs {
public:
    // The dialog number and a copy of the transfer record are saved before any typed text is
    // applied, so shown holds only what the program put in. With ok false, Cancel is returned and
    // transfer is left as it is. Otherwise each typed control's text replaces the program's value
    // and Ok is returned.
    DialogResult run(int number, TransferRecord& transfer, const std::function<void()>&) override
    {
        dialogNumber = number;
        shown = transfer;
        if (!ok)
            return DialogResult::Cancel;
        for (const auto& [control, text] : typed)
            transfer[control] = text;
        return DialogResult::Ok;
    }
    // The other prompts answer No or Cancel and show nothing, so the dialog's only input is what
    // run supplies.
    Answer askYesNo(const std::string&, const std::string&) override { return Answer::No; }
    void showMessage(const std::string&, const std::string&) override {}
    DialogResult inputBox(const std::string&, const std::string&, std::string&, int) override
    {
        return DialogResult::Cancel;
    }

    // ok chooses the result of run, and typed holds the texts taken as entered by the user. shown
    // and dialogNumber are set by the last call to run.
    bool ok = true;
    TransferRecord typed;
    TransferRecord shown;
    int dialogNumber = 0;
};

struct DialogRun {
    // The Context gets the scripted backend's ports with only the dialog port replaced by dialogs.
    // The members are declared backend, dialogs, ctx, so both exist before ctx is built from them.
    DialogRun()
        : ctx(Ports{backend.screen, backend.textWindow, dialogs, backend.menu, backend.clock, backend.printer,
                    backend.serialPort, backend.launcher, backend.help, backend.desktop, backend.systemInfo})
    {
        // The dialog reads and writes no file: a home without a folder does.
        ctx.useHome("");
        // These stored values are what the first test expects back in the three edits, with no
        // padding.
        Configuration& values = ctx.home().configuration();
        values.compuserveUserId = CredentialText("76543,210");
        values.compuservePassword = CredentialText("SECRET*WORD");
        values.compuservePhone = "555-0100";
    }
    ScriptedBackend backend;
    RecordingDialogs dialogs;
    Context ctx;
};

// With ok false the dialog is cancelled, so shown holds exactly the initial texts the program put
// into the edits.
TEST(QuoteServiceDialog, StartsWithTheStoredLoginWithoutItsPadding)
{
    DialogRun run;
    run.dialogs.ok = false;
    RunQuoteServiceDialog(run.ctx);
    EXPECT_EQ(run.dialogs.dialogNumber, kQuoteServiceDialog);
    EXPECT_EQ(run.dialogs.shown[kQuoteServiceUserIdEdit], "76543,210");
    EXPECT_EQ(run.dialogs.shown[kQuoteServicePasswordEdit], "SECRET*WORD");
    EXPECT_EQ(run.dialogs.shown[kQuoteServicePhoneEdit], "555-0100");
}

// The template's password edit must be the only control of kind PasswordEdit. Then, from a
// cancelled run, no other control's initial text may contain the password.
TEST(QuoteServiceDialog, ThePasswordIsTypedIntoAMaskedEditOnly)
{
    const DialogTemplate* dialog = FindDialogTemplate(kQuoteServiceDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, "Quotes from CompuServe");
    for (const ControlTemplate& control : dialog->controls) {
        SCOPED_TRACE(control.id);
        if (control.id == kQuoteServicePasswordEdit) {
            EXPECT_EQ(control.kind, ControlKind::PasswordEdit);
        } else {
            EXPECT_NE(control.kind, ControlKind::PasswordEdit);
        }
    }
    DialogRun run;
    run.dialogs.ok = false;
    RunQuoteServiceDialog(run.ctx);
    for (const auto& [control, text] : run.dialogs.shown) {
        if (control != kQuoteServicePasswordEdit) {
            EXPECT_EQ(text.find("SECRET"), std::string::npos) << "control " << control;
        }
    }
    // Running the dialog draws nothing on the screen and sends nothing to the printer.
    EXPECT_TRUE(run.backend.screen.displayList().items().empty()) << "nothing is drawn";
    EXPECT_TRUE(run.backend.printer.received().empty());
}

// The template's limits are 20, 20 and 35 characters. The typed texts are longer, so the stored
// values show the program's own cut.
TEST(QuoteServiceDialog, EditsKeepNoMoreThanFundsCfgStores)
{
    const DialogTemplate* dialog = FindDialogTemplate(kQuoteServiceDialog);
    ASSERT_NE(dialog, nullptr);
    struct Edit {
        int control;
        int length;
    };
    for (const Edit edit : {Edit{kQuoteServiceUserIdEdit, 20}, Edit{kQuoteServicePasswordEdit, 20},
                            Edit{kQuoteServicePhoneEdit, 35}}) {
        SCOPED_TRACE(edit.control);
        const auto found = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                        [&](const ControlTemplate& c) { return c.id == edit.control; });
        ASSERT_NE(found, dialog->controls.end());
        EXPECT_EQ(found->maxLength, edit.length);
    }

    DialogRun run;
    run.dialogs.typed = {
        {kQuoteServiceUserIdEdit, "12345678901234567890XYZ"},
        {kQuoteServicePasswordEdit, "pässwörd"},
        {kQuoteServicePhoneEdit, "1-800-555-0199,,,,9,,,,1234567890123456789"},
    };
    EXPECT_TRUE(RunQuoteServiceDialog(run.ctx));
    const Configuration& values = run.ctx.home().configuration();
    // The 23-character user id keeps only its first 20 characters.
    EXPECT_EQ(values.compuserveUserId, "12345678901234567890");
    // Padded to the 20 positions of the file, counted in characters.
    EXPECT_EQ(values.compuservePassword, "pässwörd" + std::string(12, ' '));
    // The phone text keeps only its first 35 characters.
    EXPECT_EQ(values.compuservePhone, "1-800-555-0199,,,,9,,,,123456789012");
}

// typed is set even though the dialog is cancelled. RecordingDialogs never applies it on Cancel,
// RunQuoteServiceDialog returns false, and each field equals the copy taken before the run.
TEST(QuoteServiceDialog, CancelKeepsTheStoredValues)
{
    DialogRun run;
    run.dialogs.ok = false;
    run.dialogs.typed = {{kQuoteServiceUserIdEdit, "other"}, {kQuoteServicePhoneEdit, "1"}};
    const Configuration before = run.ctx.home().configuration();
    EXPECT_FALSE(RunQuoteServiceDialog(run.ctx));
    EXPECT_EQ(run.ctx.home().configuration().compuserveUserId, before.compuserveUserId);
    EXPECT_EQ(run.ctx.home().configuration().compuservePassword, before.compuservePassword);
    EXPECT_EQ(run.ctx.home().configuration().compuservePhone, before.compuservePhone);
}

}  // namespace
}  // namespace tallowmere
