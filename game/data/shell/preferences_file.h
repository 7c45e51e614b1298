// The preference block's file "\game data\Game Preferences.ini": every used
// index with its key and default, the reader with its clamps and the writer.
#pragma once

#include <cstdint>
#include <iterator>

#include "formats/profile.h"

inline constexpr const char* kPreferencesFile = "\\game data\\Game Preferences.ini";
inline constexpr const char* kPreferencesSection = "PREFERENCES";

// How the reader stores a value of the file.
enum class PreferenceRule : std::uint8_t {
    Switch,      // 1 when the file says exactly 1, else 0
    Delay,       // 0..4
    NotNegative, // raised to 0
    AtLeastOne,  // raised to 1
    Points,      // unsigned 16-bit, cut to 65000
    AirSorties,  // -1..50
    MapWidthRange,  // 20..160
    MapHeightRange, // 20..200
};

struct PreferenceKey {
    std::int16_t index;
    const char* key;
    std::int16_t fallback;
    PreferenceRule rule;
};

// The keys in the reader's order; the writer has an order of its own.
extern const PreferenceKey kPreferenceReadOrder[42];
extern const std::int16_t kPreferenceWriteOrder[42];

// The value the reader stores for `fileValue` of the key.
std::int16_t ClampPreference(const PreferenceKey& key, std::int32_t fileValue);
// Every key from the profile into gPref (missing keys take their defaults).
void ReadPreferencesFrom(const fmt::Profile& profile);
// Every key of gPref into the profile, the battle points unsigned.
void WritePreferencesTo(fmt::Profile& profile);

// Fills the used indices from the file; changes nothing while either side has
// an e-mail password (an e-mail game plays with the preferences it carries).
void ReadPreferences();
// Writes every used index to the file; false when it could not be written
// (the old file then stays as it was).
bool WritePreferences();

// The battle-rule preferences of a two-player game stay as the file has
// them: breakdowns, ammunition, command, morale, spotters, move and shoot,
// mines, training, the per-side strengths, artillery, the map size, hidden
// fire, air sorties and battle points.
inline constexpr int kBattleRulePreferences[] = {9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25,
                                          26, 27, 28, 29, 30, 31, 32, 33, 35, 38, 39, 41, 80, 81};
static_assert(std::size(kBattleRulePreferences) == 28);

// A digest of the battle-rule preferences, so that a ledger can tell when a
// file changed them.
std::uint32_t BattleRuleDigest(const std::int16_t* prefs);   // kPreferenceCount values
