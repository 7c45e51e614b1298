// The preferences screen: its 42 items, what a button does to the block, and
// the screen loop that the opening menu and the battle screens open.
#pragma once

#include <cstdint>

#include "game/data/shell/preferences_file.h"
#include "game/data/shell/shift_option.h"

enum class PreferenceItemKind : std::uint8_t { None, Switch, Level, Side0, Side1, Single, MapSize };

struct PreferenceItem {
    PreferenceItemKind kind;
    std::int16_t x, y;
    bool locked;  // fixed in a game of two humans
    const char* label;
    const char* prompt;  // of the number box; null where there is none
    std::int16_t step, minimum, maximum;
};

inline constexpr int kPreferenceItems = 42;
inline constexpr std::int16_t kPreferencesExit = 9999;

// Item i (0..41); a None item for any other number.
const PreferenceItem& PreferenceItemAt(int i);
// The block index an item shows: items 36 and 37 show the battle points 80 and 81.
std::int16_t PreferenceIndexOfItem(int item);

// What the screen needs to know to act on a button.
struct PreferenceContext {
    bool locked = false;  // unlockAll 0 in a game of two humans outside the editor
};
// True when the lock holds back the button id.
bool PreferenceButtonLocked(std::int16_t id, const PreferenceContext& context);
// The switch, minus or plus button id applied to gPref; true when it names an item
// it may change (ids of no item change nothing).
bool ApplyPreferenceButton(std::int16_t id, const PreferenceContext& context);
// A typed number for the value box of the item; cancelled keeps the value.
void StoreTypedPreference(int item, std::int32_t typed, bool cancelled);
// The value text of the item ("XXX", "%d%%" or "%d").
void PreferenceValueText(int item, char* out, int size);

// Runs the screen; unlockAll 0 locks the rules in a game of two humans,
// applyMapSize 1 shows the map size and applies it to the map on leaving.
void PreferencesScreen(std::int16_t unlockAll, std::int16_t applyMapSize);
