/*
 * Re-reads the client size, so that later clicks scale to the resized window.
 */
#include "view/repaint.h"

#include "view/screen_text.h"

namespace tallowmere {

void Repaint(Context& ctx)
{
    MeasureClient(ctx);
}

}  // namespace tallowmere
