#include "game/view/map/replay_display.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battle_state.h"
#include "game/data/recorder/recorder.h"
#include "game/data/shell/waits.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/shot_animation.h"
#include "game/view/map/tactical_map.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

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

// The refresh hook that was there before the recording began, put back after it.
bool gRecording = false;
RefreshHook gRefreshBefore = nullptr;

} // namespace

void SetDrawHooks(bool on)
{
    if (on == gRecording) return;
    gRecording = on;
    if (on) {
        gWatcherBeforeRecording = gTextHook;
        gRefreshBefore = gRefreshHook;
    }
    SetTextHook(on ? TextHookRecorder : gWatcherBeforeRecording);
    SetRefreshHook(on ? RefreshHookRecorder : gRefreshBefore);
    if (!on) gWatcherBeforeRecording = nullptr;
}

