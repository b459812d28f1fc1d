#include "companions/quote_service_dialog.h"

#include <string>
#include <string_view>

#include "view/context.h"
#include "view/help_commands.h"
#include "base/utf8_text.h"
#include "config/credentials.h"
#include "resources/companions_dialog_numbers.h"

namespace tallowmere {

namespace {

// funds.cfg pads the login to 20 characters; the edit starts without the
// padding, so that the user types after the last real character.
std::string withoutPadding(std::string_view stored)
{
    const size_t end = stored.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : stored.substr(0, end + 1));
}

}  // namespace

bool RunQuoteServiceDialog(Context& ctx)
{
    Configuration& values = ctx.home().configuration();
    // The password goes into a masked edit and nowhere else: it is never drawn,
    // printed or written to the work file.
    TransferRecord transfer{
        {kQuoteServiceUserIdEdit, withoutPadding(values.compuserveUserId)},
        {kQuoteServicePasswordEdit, withoutPadding(values.compuservePassword)},
        {kQuoteServicePhoneEdit, std::string(CutToCharacters(values.compuservePhone, kQuoteServicePhoneLength))},
    };
    if (ctx.ports.dialogs.run(kQuoteServiceDialog, transfer, [&ctx] { ShowContextHelp(ctx); }) == DialogResult::Cancel)
        return false;
    values.compuserveUserId = CredentialText(transfer[kQuoteServiceUserIdEdit]);
    values.compuservePassword = CredentialText(transfer[kQuoteServicePasswordEdit]);
    values.compuservePhone = std::string(CutToCharacters(transfer[kQuoteServicePhoneEdit], kQuoteServicePhoneLength));
    return true;
}

}  // namespace tallowmere
