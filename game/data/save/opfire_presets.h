// The three op-fire filter presets of "\game data\opfire.INI".
#pragma once

#include <cstdint>

#include "formats/profile.h"

#include "game/data/records/chunk_blocks.h"

inline constexpr const char* kOpFirePresetFile = "\\game data\\opfire.INI";

// Fills the record from preset n (1..3): values with their defaults, switches
// 1 only when the file says exactly 1, no overwatch hex, filter flag 0. Other
// preset numbers change nothing.
void ReadOpFirePreset(std::int16_t n, OpFireFilterRecord& record);
// Writes the record's fields to preset n (1..3); false when n is outside 1..3
// or the file could not be written (the old file then stays).
bool WriteOpFirePreset(std::int16_t n, const OpFireFilterRecord& record);

// The profile writers of the presets: a number in decimal, a flag as 1 or 0.
void WritePresetNumber(fmt::Profile& profile, const char* section, const char* key, std::int32_t value);
void WritePresetFlag(fmt::Profile& profile, const char* section, const char* key, std::int32_t flag);

// The same over a profile in memory, for the file routines and the tests.
void ReadOpFirePresetFrom(const fmt::Profile& profile, std::int16_t n, OpFireFilterRecord& record);
void WriteOpFirePresetTo(fmt::Profile& profile, std::int16_t n, const OpFireFilterRecord& record);
