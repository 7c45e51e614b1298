/*
 * Feeds the text and refreshes drawn during a recording into the recorder, through hooks that
 * SetDrawHooks installs and later swaps back for the ones it found.
 */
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

void TextHookRecorder(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table,
                      const char* text)
{
    if (pane < 1 || pane >= kFixedPaneCount) return;  // the map view is never recorded
    // Of the colour table only the ink entry is recorded, as a single colour.
    RecordText(static_cast<std::int16_t>(pane), x, y, table[kInkEntry], text);
}

void RefreshHookRecorder(std::int32_t pane) { RecordEvent(kEventRefresh, pane); }

// The hooks that were there before the recording began, put back after it.
bool gRecording = false;
TextHook gTextBefore = nullptr;
RefreshHook gRefreshBefore = nullptr;

} // namespace

void SetDrawHooks(bool on)
{
    // A repeated call must do nothing: a second switch-on would save the recorder's own hooks as
    // the earlier ones, and switching off would then leave them in place.
    if (on == gRecording) return;
    gRecording = on;
    if (on) {
        gTextBefore = gTextHook;
        gRefreshBefore = gRefreshHook;
    }
    SetTextHook(on ? TextHookRecorder : gTextBefore);
    SetRefreshHook(on ? RefreshHookRecorder : gRefreshBefore);
}

