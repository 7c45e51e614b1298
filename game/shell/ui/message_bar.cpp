#include "game/shell/ui/message_bar.h"

#include "game/data/recorder/recorder.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/pump.h"
#include "game/shell/ui/text_output.h"
#include "platform/draw_primitives.h"

namespace {
constexpr std::int32_t kEventFill = 9;
}

void FillPaneRecorded(std::int32_t pane, std::uint8_t colour)
{
    if (pane < 0 || pane >= kPaneCount)
        return;
    const plat::Pane& p = gPanes[static_cast<std::size_t>(pane)];
    if (p.IsNull())
        return;
    plat::FillPane(p, colour);
    // not yet built: the fill event's colour field waits for the recorder's
    // multi-field events; the pane is recorded alone.
    if (gRefreshHook != nullptr && pane < kFixedPaneCount)
        RecordEvent(kEventFill, pane);
}

void ClearMessageBar()
{
    TextBackground = -1;
    FillPaneRecorded(kPaneMessageBar, 0);
    CurrentPane = kPaneMessageBar;
}
