/*
 * Scales the title spot (180, 50) of a 1024 x 714 grid to the client area: 1920 x 1080 gives (338,
 * 76) and height 48.
 */
#include "greeter/greeter_layout.h"

#include <cmath>

namespace tallowmere::greeter {

TitleLayout LayoutTitle(int clientWidth, int clientHeight)
{
    const bool large = clientWidth > 900 && clientHeight > 560;
    return {static_cast<int>(std::lround(180.0 * clientWidth / 1024)),
            static_cast<int>(std::lround(50.0 * clientHeight / 714)), large ? 48 : 32};
}

}  // namespace tallowmere::greeter
