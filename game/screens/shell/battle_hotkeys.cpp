// The keys a watching player may press while the computer acts.
#include "game/screens/shell/battle_hotkeys.h"

#include <cctype>
#include <cstdio>

#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"

#include "game/rules/computer/computer_state.h"

#include "game/view/toolkit/input_state.h"

namespace {

void Message(const char* text) { CurrentMessages().KeyMessage(text); }

// Any value other than 0 counts as on and becomes 0.
void Toggle(int pref) { gPref[pref] = gPref[pref] == 0 ? 1 : 0; }

// One window-message pump; the last key typed (then cleared), 0 for none.
int PumpAndTakeKey()
{
    GameWindowLayer().Pump();
    const int key = gInputState.lastKey;
    gInputState.lastKey = 0;
    return key;
}

} // namespace

void HandleBattleHotkeys()
{
    // The mask keeps the code within 0 to 255, the range tolower accepts, and lower case lets
    // shifted letters work too. No key gives 0, which does nothing.
    const int c = std::tolower(PumpAndTakeKey() & 0xFF);
    MapEffects& map = CurrentMapEffects();
    switch (c) {
    case 0: break;
    case 'z': map.NextZoomLevel(); break;
    case 'u': map.ToggleSmokeLayer(); break;
    case ']': Toggle(PREF_ID_TAG); break;
    case 'a':
        Toggle(PREF_ANIMATION);
        Message(gPref[PREF_ANIMATION] ? "ANIMATIONS ON" : "Animations Off");
        break;
    case 's':
        Toggle(PREF_SOUND);
        // Music copies the new sound setting instead of being toggled, so the two agree afterwards
        // even if they differed before.
        gPref[PREF_MUSIC] = gPref[PREF_SOUND];
        Message(gPref[PREF_SOUND] ? "SOUND ON" : "Sound Off");
        break;
    case 'm':
        SmoothMoveFlag = SmoothMoveFlag ? 0 : 1;
        Message(SmoothMoveFlag ? "SMOOTH MOVE ON" : "Smooth Move Off");
        break;
    case 'p': CurrentPhaseScreens().PreferencesScreen(); break;
    case 'o': map.ToggleVictoryMarkers(); break;
    case 'y':
    case ',': {
        // Steps through 0 to 4 and wraps: 3 becomes 4, 4 becomes 0.
        gPref[PREF_DELAY] = static_cast<std::int16_t>(gPref[PREF_DELAY] + 1 > 4 ? 0 : gPref[PREF_DELAY] + 1);
        char text[32];
        std::snprintf(text, sizeof text, "Delay Length %d", gPref[PREF_DELAY]);
        Message(text);
        break;
    }
    // Sets the preference and does not toggle it, so a second press changes nothing.
    case '[': gPref[PREF_FAST_ART] = 1; break;
    // Only raises the request; this function does not hand over control itself.
    default: TakeOverRequest = 1; break;
    }
}
