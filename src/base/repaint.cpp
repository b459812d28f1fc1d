/*
 * Repaints the main window by handing the context to MeasureClient.
 */
#include "base/repaint.h"

#include "base/screen_text.h"

namespace tallowmere {

void Repaint(Context& ctx)
{
    MeasureClient(ctx);
}

}  // namespace tallowmere
