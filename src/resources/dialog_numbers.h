// Numbers of the shell's dialog templates and of the controls the program reads.
#pragma once

namespace tallowmere {

inline constexpr int kAboutDialog = 990;
inline constexpr int kAboutVersionControl = 101;

inline constexpr int kPasswordDialog = 910;
inline constexpr int kPasswordEdit = 101;

// The one-line input box: prompt in static 100, the answer in edit 101.
inline constexpr int kInputBoxDialog = 32514;
inline constexpr int kInputBoxPrompt = 100;
inline constexpr int kInputBoxEdit = 101;

}  // namespace tallowmere
