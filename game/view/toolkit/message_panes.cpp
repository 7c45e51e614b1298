/*
 * Allocates a temporary pane, draws a filled and framed box with centred text into it, presents
 * the screen and leaves the pane allocated for the caller.
 */
#include "game/view/toolkit/message_panes.h"

#include "platform/draw_primitives.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

int ShowFramedMessage(const char* text, int x0, int y0, int x1, int y1, int fill)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    const int pane = AllocTempPane(x0 + ox, y0 + oy, x1 + ox, y1 + oy);
    if (pane < 0) return -1;
    const plat::Pane& p = gPanes[static_cast<std::size_t>(pane)];
    plat::FillPane(p, static_cast<std::uint8_t>(fill));
    // Last column and row, counted from 0: a width of 100 gives 99.
    const int w = p.Width() - 1, h = p.Height() - 1;
    plat::DrawLine(p, 0, 0, w, 0, 14);
    plat::DrawLine(p, 0, h, w, h, 14);
    plat::DrawLine(p, 0, 0, 0, h, 14);
    plat::DrawLine(p, w, 0, w, h, 14);
    // PrintCentred takes no pane, so CurrentPane is switched for the call and then put back.
    const std::int32_t saved = CurrentPane;
    CurrentPane = pane;
    PrintCentred(0, 0, static_cast<std::int16_t>(p.Width()), static_cast<std::int16_t>(p.Height()), "%s", text);
    CurrentPane = saved;
    PresentScreen();
    return pane;
}
