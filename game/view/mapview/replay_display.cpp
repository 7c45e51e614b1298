#include "game/view/mapview/replay_display.h"

#include "game/data/recorder/recorder.h"
#include "game/data/flow/battle_state.h"
#include "game/core/shell/screen_layout.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/shot_animation.h"
#include "game/view/mapview/tactical_map.h"
#include "game/view/sound/sound_effects.h"
#include "game/data/shell/waits.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/pump.h"
#include "game/view/shell/text_output.h"

namespace {

constexpr int kInkEntry = 9;

// The hook that watched the texts before recording began (a test's driver):
// it goes on seeing them while the recorder runs, and is put back after.
TextHook gWatcherBeforeRecording = nullptr;

void TextHookRecorder(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                      const char* text)
{
    if (gWatcherBeforeRecording != nullptr) gWatcherBeforeRecording(pane, x, y, table, text);
    if (pane < 1 || pane >= kFixedPaneCount) return;  // the map view is never recorded
    RecordText(static_cast<std::int16_t>(pane), x, y, table[kInkEntry], text);
}

void RefreshHookRecorder(std::int32_t pane) { RecordEvent(kEventRefresh, pane); }

void ReplayText(std::int16_t pane, std::int16_t x, std::int16_t y, std::uint8_t colour, const char* text)
{
    plat::GlyphColourTable table = PlainTextColours();
    table[kInkEntry] = colour;
    DrawString(pane, x, y, table, text);
}

void ReplayShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t kind, std::int16_t a,
                std::int16_t b, std::int16_t tx, std::int16_t ty)
{
    CentreMapOnHex(tx, ty, 1, ViewingSide);
    AnimateShot(x0, y0, x1, y1, kind, a, b);
}

void ReplayMapRedraw(std::int16_t column, std::int16_t row)
{
    ViewState.ViewOriginX = column;
    ViewState.ViewOriginY = row;
    ClampViewOrigin();  // the stream's origin is kept on the map
    RedrawTacticalMap(0, ViewingSide);
}

} // namespace

void SetDrawHooks(bool on)
{
    if (on && gTextHook != TextHookRecorder) {
        gWatcherBeforeRecording = gTextHook;
        SetTextHook(TextHookRecorder);
    } else if (!on && gTextHook == TextHookRecorder) {
        SetTextHook(gWatcherBeforeRecording);
        gWatcherBeforeRecording = nullptr;
    }
    SetRefreshHook(on ? RefreshHookRecorder : nullptr);
}

void InstallReplayDisplay()
{
    ReplayDisplay d;
    d.Text = ReplayText;
    d.Shot = ReplayShot;
    d.MapRedraw = ReplayMapRedraw;
    d.Fill = [](std::int16_t pane, std::int16_t colour) { FillPaneRecorded(pane, static_cast<std::uint8_t>(colour)); };
    d.Wait = [](std::uint32_t ms) { WaitMs(ms); };
    d.CentreOnHex = [](std::int16_t x, std::int16_t y) { CentreMapOnHex(x, y, 1, ViewingSide); };
    d.Sound = [](std::int16_t n) { PlaySoundEffect(n); };
    SetReplayDisplay(d);
}
