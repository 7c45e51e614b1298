/*
 * Keeps three numbered presets in one profile file, a section for each. Two tables pair each key
 * with a record member, and reading and writing both walk them, so a new setting needs only a new
 * row. ReadOpFirePresetFrom and WriteOpFirePresetTo work on a profile in memory; ReadOpFirePreset
 * and WriteOpFirePreset add the file around them.
 */
#include "game/data/save/opfire_presets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/game_path.h"

namespace {

// The fallback is used when the key is missing from the section.
struct ValueKey {
    const char* key;
    std::uint8_t OpFireFilterRecord::*field;
    std::int32_t fallback;
};
struct FlagKey {
    const char* key;
    std::uint8_t OpFireFilterRecord::*field;
};

// With neither armour key present the limits are 0 and 255, the widest span a byte allows.
const ValueKey kValues[] = {
    {"AFVArmourMin", &OpFireFilterRecord::AFVArmourMin, 0},
    {"AFVArmourMax", &OpFireFilterRecord::AFVArmourMax, 255},
    {"AFVEngagementRange", &OpFireFilterRecord::AFVEngagementRange, 66},
    {"InfEngagementRange", &OpFireFilterRecord::InfEngagementRange, 9},
    {"SoftVehicleEngagementRange", &OpFireFilterRecord::SoftVehicleEngagementRange, 11},
    {"ATGEngagementRange", &OpFireFilterRecord::ATGEngagementRange, 0},
};
const FlagKey kFlags[] = {
    {"CircleEngageAFV", &OpFireFilterRecord::CircleEngageAFV},
    {"CircleEngageInfantry", &OpFireFilterRecord::CircleEngageInfantry},
    {"CircleEngageSoftVehicles", &OpFireFilterRecord::CircleEngageSoftVehicles},
    {"CircleEngageATG", &OpFireFilterRecord::CircleEngageATG},
    {"AAAHold", &OpFireFilterRecord::AAAHold},
};

bool IsPreset(std::int16_t n) { return n >= 1 && n <= 3; }

std::string SectionOf(std::int16_t n)
{
    // Preset 2 gives "opfire2"; even -32768 would need only 13 of the 16 bytes.
    char section[16];
    std::snprintf(section, sizeof section, "opfire%d", static_cast<int>(n));
    return section;
}

std::string PresetPath() { return fmt::GamePath(kOpFirePresetFile); }

} // namespace

void WritePresetNumber(fmt::Profile& profile, const char* section, const char* key, std::int32_t value)
{
    profile.SetInt(section, key, value);
}

void WritePresetFlag(fmt::Profile& profile, const char* section, const char* key, std::int32_t flag)
{
    // Any nonzero flag is stored as 1, the one value the reader takes as set.
    profile.SetInt(section, key, flag != 0 ? 1 : 0);
}

void ReadOpFirePresetFrom(const fmt::Profile& profile, std::int16_t n, OpFireFilterRecord& record)
{
    // For a number outside 1..3 the record keeps what it held.
    if (!IsPreset(n)) return;
    const std::string section = SectionOf(n);
    // A value beyond a byte is kept inside the byte's range (300 is 255, not its low byte 44).
    for (const ValueKey& v : kValues)
        record.*v.field = static_cast<std::uint8_t>(std::clamp(profile.GetInt(section, v.key, v.fallback), 0, 255));
    // A missing key, or a value such as 2, reads as 0.
    for (const FlagKey& f : kFlags) record.*f.field = profile.GetInt(section, f.key, 0) == 1 ? 1 : 0;
    // These fields have no key in the file, so loading a preset puts them back to fixed values.
    record.OverwatchRadius = 0;
    record.OverwatchX = -1;
    record.OverwatchY = -1;
    record.FilterFlag = 0;
}

void WriteOpFirePresetTo(fmt::Profile& profile, std::int16_t n, const OpFireFilterRecord& record)
{
    if (!IsPreset(n)) return;
    const std::string section = SectionOf(n);
    for (const ValueKey& v : kValues) WritePresetNumber(profile, section.c_str(), v.key, record.*v.field);
    for (const FlagKey& f : kFlags) WritePresetFlag(profile, section.c_str(), f.key, record.*f.field);
}

void ReadOpFirePreset(std::int16_t n, OpFireFilterRecord& record)
{
    if (!IsPreset(n)) return;
    ReadOpFirePresetFrom(fmt::Profile::FromFile(PresetPath()), n, record);
}

bool WriteOpFirePreset(std::int16_t n, const OpFireFilterRecord& record)
{
    if (!IsPreset(n)) return false;
    const std::string path = PresetPath();
    if (path.empty()) return false;
    // The existing file is loaded first so that the other presets' sections are saved again with
    // this one.
    fmt::Profile profile = fmt::Profile::FromFile(path);
    WriteOpFirePresetTo(profile, n, record);
    return profile.Save(path);
}
