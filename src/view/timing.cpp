/*
 * Measures time using the clock's seconds and hundredths, which wrap every minute. On that measure
 * it builds the busy-wait Pause, the bell, the stopwatch and the text-window prompts. Pause polls
 * the clock and idles between readings, and Beep waits half a second before ringing. Stopwatch
 * keeps its start in the shell state, so Read measures from the most recent Start.
 * EndTextWindowJob finishes a text-window command: it waits for Enter unless that was already
 * done, clears the main window and leaves no screen state.
 */
#include "view/timing.h"

#include <algorithm>
#include <cstdio>

#include "view/context.h"
#include "view/printer_output.h"
#include "view/screen_text.h"

namespace tallowmere {

int ElapsedHundredths(int startSecond, int startHundredths, int second, int hundredths)
{
    // The seconds difference is wrapped into 0..59. Worked case: from 58.90 to 1.20 gives 3 * 100
    // + (20 - 90) = 230.
    int elapsed = 100 * (((second - startSecond) % 60 + 60) % 60) + (hundredths - startHundredths);
    if (elapsed < 0)
        elapsed += 100;
    return elapsed;
}

std::string SecondsText(int hundredths)
{
    char buffer[32];
    // The value is six wide with two decimals, so 150 becomes "  1.50 sec.".
    std::snprintf(buffer, sizeof buffer, "%6.2f sec.", hundredths / 100.0);
    return buffer;
}

int Pause(Context& ctx, int hundredths, PauseDisplay display)
{
    // Requests longer than kLongestPause are cut to it.
    hundredths = std::min(hundredths, kLongestPause);
    const ClockReading start = ctx.ports.clock.now();
    int previous = 0;
    for (;;) {
        const ClockReading now = ctx.ports.clock.now();
        const int elapsed = ElapsedHundredths(start.second, start.hundredths, now.second, now.hundredths);
        // The measure wraps every minute, and near the end of a minute it cannot
        // reach every value; once it falls back, the longest wait it can tell
        // has gone by, so the wait ends rather than running on for ever.
        if (elapsed < previous)
            return previous;
        previous = elapsed;
        // With Seconds, the running time is redrawn on every poll, not only at the end.
        if (display == PauseDisplay::Seconds)
            ShowText(ctx, SecondsText(elapsed), 480, 30, 1);
        if (elapsed >= hundredths)
            return elapsed;
        // Between readings the loop hands time to the clock port instead of spinning on it.
        ctx.ports.clock.idle();
    }
}

void Beep(Context& ctx)
{
    // The half-second wait comes before the bell character and line end are sent to the text
    // window.
    Pause(ctx, 50, PauseDisplay::Off);
    ctx.ports.textWindow.write("\a");
    ctx.ports.textWindow.lineEnd();
}

void Stopwatch(Context& ctx, StopwatchMode mode)
{
    auto& watch = ctx.shell.stopwatch;
    const ClockReading now = ctx.ports.clock.now();
    if (mode == StopwatchMode::Start) {
        watch.minute = now.minute;
        watch.second = now.second;
        watch.hundredths = now.hundredths;
        return;
    }
    int hundredths = now.hundredths - watch.hundredths;
    int seconds = now.second - watch.second;
    int minutes = now.minute - watch.minute;
    // The borrows run from hundredths into seconds, then from seconds into minutes. Worked case:
    // from 5:58.90 to 6:01.20, hundredths -70 becomes 30, seconds -58 becomes 2 and minutes end at
    // 0. That gives 2.30 seconds and the text "0:02".
    if (hundredths < 0) {
        hundredths += 100;
        --seconds;
    }
    if (seconds < 0) {
        seconds += 60;
        --minutes;
    }
    // Minutes are taken modulo 60, so a run that crosses the hour still counts correctly if it
    // lasts less than an hour.
    minutes = (minutes % 60 + 60) % 60;
    watch.elapsedSeconds = minutes * 60 + seconds + hundredths / 100.0;
    watch.text = std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void PromptEnter(Context& ctx, PromptStyle style)
{
    auto& window = ctx.ports.textWindow;
    if (style == PromptStyle::WithEnterHint) {
        window.lineEnd();
        window.gotoXY(60, window.whereY());
        window.write("and press <ENTER>");
        // 60 + 17 characters written, then 45 back: column 32 of that line.
        window.gotoXY(window.whereX() - 45, window.whereY());
    }
    window.write("?");
    // The cursor steps back one column, so the first typed character overwrites the "?".
    window.gotoXY(window.whereX() - 1, window.whereY());
}

void ContinueFromTextWindow(Context& ctx, int column, int lineEnds)
{
    auto& window = ctx.ports.textWindow;
    for (int i = 0; i < lineEnds; ++i)
        window.lineEnd();
    window.gotoXY(column, window.whereY());
    window.write("Press  <ENTER>  to continue");
    // Any typed line continues; its text is not looked at.
    window.readLine();
    window.clear();
    ctx.ports.screen.bringToTop();
}

void EndTextWindowJob(Context& ctx, bool waited, bool printed)
{
    if (waited) {
        ctx.ports.textWindow.clear();
        ctx.ports.screen.bringToTop();
    } else {
        // Two line ends, then the prompt at column 20.
        ContinueFromTextWindow(ctx, 20, 2);
    }
    ClearScreen(ctx);
    // The form feed goes out only after a printed listing, and PrintFormFeed adds it only while
    // the switch is on.
    if (printed)
        PrintFormFeed(ctx);
    ctx.shell.screenState = kNoScreen;
}

}  // namespace tallowmere
