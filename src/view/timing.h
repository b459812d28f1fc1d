// Waits and time measurement on the time-of-day clock, and the bell. Waits are
// busy loops: they deliver no user input while they run.
#pragma once

#include <string>

namespace tallowmere {

struct Context;

enum class PauseDisplay { Off, Seconds };

// The longest wait the seconds-and-hundredths measure can tell apart.
inline constexpr int kLongestPause = 5999;

// Waits until `hundredths` have passed (at most kLongestPause) and returns the
// elapsed hundredths; with Seconds the running time is shown at (480, 30).
int Pause(Context& ctx, int hundredths, PauseDisplay display);
// Elapsed hundredths between two readings of seconds and hundredths, within a minute.
int ElapsedHundredths(int startSecond, int startHundredths, int second, int hundredths);
// "  1.50 sec."
std::string SecondsText(int hundredths);

void Beep(Context& ctx);

enum class StopwatchMode { Start, Read };
// Read stores the elapsed seconds and the "m:ss" text in ctx.shell.stopwatch.
void Stopwatch(Context& ctx, StopwatchMode mode);

// PromptEnter: with text, "and press <ENTER>" is written at column 60 of the next
// line; then a "?" at the cursor, which the typed answer overwrites.
enum class PromptStyle { QuestionMarkOnly, WithEnterHint };
void PromptEnter(Context& ctx, PromptStyle style);

// The end of a page in the text window: after `lineEnds` line ends,
// "Press  <ENTER>  to continue" at `column`, a typed line awaited; then the
// text window is cleared and the main window brought to the top.
void ContinueFromTextWindow(Context& ctx, int column, int lineEnds = 1);

// The common end of a command that worked in the text window (the data-file
// utilities, the budget): unless it already waited for Enter, "Press  <ENTER>
// to continue" two lines below the cursor and a line awaited; then the text
// window cleared, the main window in front and cleared, a form feed after a
// printed listing, and no screen left to come back to.
void EndTextWindowJob(Context& ctx, bool waited, bool printed);

}  // namespace tallowmere
