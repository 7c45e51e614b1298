#include "game/shell/start_menu.h"

#include "game/shell/drawing_surfaces.h"
#include "game/shell/input_state.h"
#include "game/shell/pump.h"
#include "platform/clock.h"
#include "platform/draw_primitives.h"

namespace {

constexpr int kEscape = 27;
constexpr std::uint8_t kFrameColour = 15;

void DrawMenuFrame()
{
    const plat::Pane& screen = gPanes[kPaneWholeScreen];
    DrawTiledBackground(0);
    const int w = screen.Width() - 1, h = screen.Height() - 1;
    for (int inset = 4; inset <= 6; ++inset) {
        plat::DrawLine(screen, inset, inset, w - inset, inset, kFrameColour);
        plat::DrawLine(screen, w - inset, inset, w - inset, h - inset, kFrameColour);
        plat::DrawLine(screen, w - inset, h - inset, inset, h - inset, kFrameColour);
        plat::DrawLine(screen, inset, h - inset, inset, inset, kFrameColour);
    }
}

} // namespace

// not yet built: the opening menu (slot lists, BATTLE, EDITOR, PREFERENCES,
// ENCYCLOPAEDIA, HELP, START, CAMPAIGNS and the closing screen); this one
// draws a frame and returns on Esc.
void RunStartMenu()
{
    gInputState.lastKey = 0;
    DrawMenuFrame();
    while (true) {
        PumpAndRefresh();
        if (gInputState.lastKey == kEscape) break;
        plat::SleepMs(10);
    }
    gInputState.lastKey = 0;
}
