/*
 * Fills panes by number, skipping unknown or null ones, and passes fills of the fixed panes to the
 * recorder while the refresh hook is set.
 */
#include "game/view/toolkit/message_bar.h"

#include "platform/draw_primitives.h"

#include "game/data/recorder/recorder.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

void FillPaneRecorded(std::int32_t pane, std::uint8_t colour)
{
    if (pane < 0 || pane >= kPaneCount)
        return;
    const plat::Pane& p = gPanes[static_cast<std::size_t>(pane)];
    if (p.IsNull())
        return;
    plat::FillPane(p, colour);
    // The return above means a null pane leaves no event either.
    if (gRefreshHook != nullptr && pane < kFixedPaneCount)
        RecordEvent(kEventFill, {pane, colour});
}

void ClearMessageBar()
{
    TextBackground = -1;
    FillPaneRecorded(kPaneMessageBar, 0);
    CurrentPane = kPaneMessageBar;
}
