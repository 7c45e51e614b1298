/*
 * Carries the preferences between gPref and the profile file, driven by two tables. Reading walks
 * the first, which gives each index its key, default and rule, and sends every value through
 * ClampPreference. Writing walks the second, which holds indices only and finds their keys in the
 * first. A digest over the battle-rule values lets two sets of them be compared.
 */
#include "game/data/shell/preferences_file.h"

#include <algorithm>
#include <string>

#include "game/core/files/data_files.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

namespace {

using R = PreferenceRule;

// Returns nullptr for an index without a row; WritePreferencesTo then skips it.
const PreferenceKey* FindKey(std::int16_t index)
{
    for (const PreferenceKey& k : kPreferenceReadOrder)
        if (k.index == index) return &k;
    return nullptr;
}

} // namespace

// A new preference needs a row here and its index in kPreferenceWriteOrder: without the row it is
// neither read nor written, without the index it is read but not saved. Defaults pass through the
// rule as well, so each must lie within its rule's range to survive.
const PreferenceKey kPreferenceReadOrder[42] = {
    {PREF_HIDDEN_FIRE, "PREF_HIDDEN_FIRE", 1, R::Switch},
    {PREF_FAST_ART, "PREF_FAST_ART", 0, R::Switch},
    {PREF_MUSIC, "PREF_MUSIC", 1, R::Switch},
    {PREF_ANIMATION, "PREF_ANIMATION", 1, R::Switch},
    {PREF_MOVE_RADIUS, "PREF_MOVE_RADIUS", 1, R::Switch},
    {PREF_HEX_SIDE, "PREF_HEX_SIDE", 0, R::Switch},
    {PREF_ID_TAG, "PREF_ID_TAG", 0, R::Switch},
    {PREF_OBJ_FLAGS, "PREF_OBJ_FLAGS", 1, R::Switch},
    {PREF_AUTO_RALLY, "PREF_AUTO_RALLY", 1, R::Switch},
    {PREF_SOUND, "PREF_SOUND", 1, R::Switch},
    {PREF_AITKHVY, "PREF_AITKHVY", 0, R::Switch},
    {PREF_USER_PREF, "PREF_USER_PREF", 1, R::Switch},
    {PREF_COUNTRY_EXP, "PREF_COUNTRY_EXP", 1, R::Switch},
    {PREF_AMMO, "PREF_AMMO", 1, R::Switch},
    {PREF_COMMAND, "PREF_COMMAND", 1, R::Switch},
    {PREF_MORALE, "PREF_MORALE", 1, R::Switch},
    {PREF_SPOTTER, "PREF_SPOTTER", 1, R::Switch},
    {PREF_MOVE_SHOOT, "PREF_MOVE_SHOOT", 1, R::Switch},
    {PREF_MINES, "PREF_MINES", 1, R::Switch},
    {PREF_BREAK, "PREF_BREAK", 0, R::Switch},
    {PREF_DELAY, "PREF_DELAY", 0, R::Delay},
    {PREF_ANIM_LEVEL, "PREF_ANIM_LEVEL", 4, R::NotNegative},
    {PREF_SOUND_VOL, "PREF_SOUND_VOL", 2, R::NotNegative},
    {PREF_SPOT0, "PREF_SPOT0", 100, R::AtLeastOne},
    {PREF_SPOT1, "PREF_SPOT1", 100, R::AtLeastOne},
    {PREF_HIT0, "PREF_HIT0", 100, R::AtLeastOne},
    {PREF_HIT1, "PREF_HIT1", 100, R::AtLeastOne},
    {PREF_ROUT0, "PREF_ROUT0", 100, R::AtLeastOne},
    {PREF_ROUT1, "PREF_ROUT1", 100, R::AtLeastOne},
    {PREF_ARTY_EFFECT, "PREF_ARTY_EFFECT", 100, R::AtLeastOne},
    {PREF_TANK_TOUGH0, "PREF_TANK_TOUGH0", 100, R::AtLeastOne},
    {PREF_TANK_TOUGH1, "PREF_TANK_TOUGH1", 100, R::AtLeastOne},
    {PREF_INF_TOUGH0, "PREF_INF_TOUGH0", 100, R::AtLeastOne},
    {PREF_INF_TOUGH1, "PREF_INF_TOUGH1", 100, R::AtLeastOne},
    {PREF_TROOP_QUAL0, "PREF_TROOP_QUAL0", 70, R::AtLeastOne},
    {PREF_TROOP_QUAL1, "PREF_TROOP_QUAL1", 70, R::AtLeastOne},
    {PREF_POINT0, "PREF_POINT0", 10000, R::Points},
    {PREF_POINT1, "PREF_POINT1", 0, R::Points},
    {PREF_AIR0, "PREF_AIR0", -1, R::AirSorties},
    {PREF_AIR1, "PREF_AIR1", -1, R::AirSorties},
    {PREF_MAP_WIDTH, "PREF_MAP_WIDTH", 100, R::MapWidthRange},
    {PREF_MAP_HEIGHT, "PREF_MAP_HEIGHT", 80, R::MapHeightRange},
};

// Sets only the order of writing. It holds the same 42 indices as the read table, and both array
// sizes are repeated in the header.
const std::int16_t kPreferenceWriteOrder[42] = {
    PREF_HIDDEN_FIRE, PREF_MUSIC,      PREF_OBJ_FLAGS,   PREF_SOUND,       PREF_ID_TAG,      PREF_HEX_SIDE,
    PREF_AUTO_RALLY,  PREF_ANIMATION,  PREF_MOVE_RADIUS, PREF_USER_PREF,   PREF_BREAK,       PREF_AMMO,
    PREF_COMMAND,     PREF_MORALE,     PREF_SPOTTER,     PREF_MOVE_SHOOT,  PREF_MINES,       PREF_COUNTRY_EXP,
    PREF_SOUND_VOL,   PREF_ANIM_LEVEL, PREF_DELAY,       PREF_SPOT0,       PREF_SPOT1,       PREF_HIT0,
    PREF_HIT1,        PREF_ROUT0,      PREF_ROUT1,       PREF_TROOP_QUAL0, PREF_TROOP_QUAL1, PREF_TANK_TOUGH0,
    PREF_TANK_TOUGH1, PREF_INF_TOUGH0, PREF_INF_TOUGH1,  PREF_ARTY_EFFECT, PREF_MAP_WIDTH,   PREF_FAST_ART,
    PREF_POINT0,      PREF_POINT1,     PREF_AIR0,        PREF_AIR1,        PREF_AITKHVY,     PREF_MAP_HEIGHT,
};

std::int16_t ClampPreference(const PreferenceKey& key, std::int32_t v)
{
    const auto to16 = [](std::int32_t x) { return static_cast<std::int16_t>(x); };
    switch (key.rule) {
    // Any number but 1 turns the switch off, so 2 and -1 both store 0.
    case R::Switch: return v == 1 ? 1 : 0;
    case R::Delay: return to16(std::clamp(v, 0, 4));
    // The profile reader saturates to 32 bits; the block holds 16, so keep
    // the value inside its range rather than let the low bits through.
    case R::NotNegative: return to16(std::clamp(v, 0, 32767));
    // Zero is raised as well: 0 and -5 both become 1, and 40000 is held at 32767.
    case R::AtLeastOne: return to16(std::clamp(v, 1, 32767));
    case R::Points: {
        // A number above 65000 is cut to 65000 whole: its low 16 bits alone
        // (70000 would keep 4464) are not what the file asked for. Below that
        // the value is compared as the unsigned 16 bits the block keeps.
        if (v > 65000) return static_cast<std::int16_t>(static_cast<std::uint16_t>(65000));
        // The 16 bits are kept in a signed field, so 40000 is stored as -25536 and must be cast
        // back to unsigned before use. A negative number wraps before the comparison: -1 becomes
        // 65535 and is cut to 65000.
        const auto u = static_cast<std::uint16_t>(v);
        return static_cast<std::int16_t>(u > 65000 ? 65000 : u);
    }
    // The lower limit is -1, not 0, because -1 is the default of both air keys and has to pass
    // unchanged.
    case R::AirSorties: return to16(std::clamp(v, -1, 50));
    case R::MapWidthRange: return to16(std::clamp(v, 20, 160));
    case R::MapHeightRange: return to16(std::clamp(v, 20, 200));
    }
    // Reached only if the rule holds none of the listed values.
    return 0;
}

void ReadPreferencesFrom(const fmt::Profile& profile)
{
    for (const PreferenceKey& k : kPreferenceReadOrder)
        gPref[k.index] = ClampPreference(k, profile.GetInt(kPreferencesSection, k.key, k.fallback));
}

void WritePreferencesTo(fmt::Profile& profile)
{
    for (std::int16_t index : kPreferenceWriteOrder) {
        const PreferenceKey* k = FindKey(index);
        if (k == nullptr) continue;
        // Undoes the signed storage of points: -25536 in gPref is written as 40000. The other
        // rules keep their sign, so an air value of -1 stays -1 in the file.
        const std::int32_t v = k->rule == R::Points ? static_cast<std::int32_t>(static_cast<std::uint16_t>(gPref[index]))
                                                    : static_cast<std::int32_t>(gPref[index]);
        profile.SetInt(kPreferencesSection, k->key, v);
    }
}

void ReadPreferences()
{
    // Tested before the file is read, so gPref is either refilled for every key or left wholly
    // alone.
    if (gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0') return;
    ReadPreferencesFrom(fmt::Profile::FromFile(ResolveGamePath(kPreferencesFile)));
}

bool WritePreferences()
{
    const std::string path = ResolveGamePath(kPreferencesFile);
    // Starts from the file's present content and sets the known keys over it, instead of building
    // the profile from nothing.
    fmt::Profile profile = fmt::Profile::FromFile(path);
    WritePreferencesTo(profile);
    return profile.Save(path);
}

// The result depends on the order of kBattleRulePreferences as well as on the values, so
// reordering or extending that list changes digests for unchanged preferences. The highest index
// read is 81, so prefs must reach at least that far.
std::uint32_t BattleRuleDigest(const std::int16_t* prefs)
{
    std::uint32_t h = 2166136261u;   // FNV-1a over the values' bytes
    for (int i : kBattleRulePreferences) {
        const auto v = static_cast<std::uint16_t>(prefs[i]);
        // Takes the low byte first by arithmetic, so the digest is the same on any byte order: 300
        // feeds in 44, then 1. The cast to unsigned 16 bits above keeps a negative value to two
        // bytes.
        for (std::uint32_t byte : {v & 0xFFu, static_cast<unsigned>(v) >> 8}) h = (h ^ byte) * 16777619u;
    }
    return h;
}
