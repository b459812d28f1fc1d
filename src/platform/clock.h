// The time of day and the calendar date, read to the hundredth of a second, and
// the idle step of the program's busy waits.
#pragma once

namespace tallowmere {

struct ClockReading {
    int year = 1996;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading now() const = 0;
    // One pass of a busy wait: lets a little time go by. It may repaint windows
    // but never delivers user input.
    virtual void idle() = 0;
};

}  // namespace tallowmere
