// Numbers of the companion programs' dialog templates and of the controls the
// program fills and reads.
#pragma once

namespace tallowmere {

// "Quotes from CompuServe": the login and telephone number of the quote service.
inline constexpr int kQuoteServiceDialog = 750;
inline constexpr int kQuoteServiceUserIdEdit = 740;
inline constexpr int kQuoteServicePasswordEdit = 745;
inline constexpr int kQuoteServicePhoneEdit = 750;
// funds.cfg keeps the user ID and the password as 20 characters each; the
// telephone number is dialled as typed and kept to 35.
inline constexpr int kQuoteServiceLoginLength = 20;
inline constexpr int kQuoteServicePhoneLength = 35;

}  // namespace tallowmere
