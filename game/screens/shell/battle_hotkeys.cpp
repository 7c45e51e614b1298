// The keys a watching player may press while the computer acts.
#include <cctype>
#include <cstdio>

#include "game/core/shell/preference_index.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/display.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"

namespace {

void Message(const char* text)
{
    CurrentDisplay().KeyMessage(text);
}

void Toggle(int pref) { gPref[pref] = gPref[pref] == 0 ? 1 : 0; }

} // namespace

void HandleBattleHotkeys()
{
    Display& d = CurrentDisplay();
    const int key = d.PumpAndTakeKey();
    const int c = std::tolower(key & 0xFF);
    switch (c) {
    case 0: break;
    case 'z': d.NextZoomLevel(); break;
    case 'u': d.ToggleSmokeLayer(); break;
    case ']': Toggle(PREF_ID_TAG); break;
    case 'a':
        Toggle(PREF_ANIMATION);
        Message(gPref[PREF_ANIMATION] ? "ANIMATIONS ON" : "Animations Off");
        break;
    case 's':
        Toggle(PREF_SOUND);
        gPref[PREF_MUSIC] = gPref[PREF_SOUND];
        Message(gPref[PREF_SOUND] ? "SOUND ON" : "Sound Off");
        break;
    case 'm':
        SmoothMoveFlag = SmoothMoveFlag ? 0 : 1;
        Message(SmoothMoveFlag ? "SMOOTH MOVE ON" : "Smooth Move Off");
        break;
    case 'p': d.PreferencesScreen(); break;
    case 'o': d.ToggleVictoryMarkers(); break;
    case 'y':
    case ',': {
        gPref[PREF_DELAY] = static_cast<std::int16_t>(gPref[PREF_DELAY] + 1 > 4 ? 0 : gPref[PREF_DELAY] + 1);
        char text[32];
        std::snprintf(text, sizeof text, "Delay Length %d", gPref[PREF_DELAY]);
        Message(text);
        break;
    }
    case '[': gPref[PREF_FAST_ART] = 1; break;
    default: TakeOverRequest = 1; break;
    }
}
