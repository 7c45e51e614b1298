// What a read repairs after the chunks are in place: the loading player's
// preferences, the type caches and the values a file must not bring.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/records/chunk_blocks.h"

using PreferenceCopy = std::array<std::int16_t, kPreferenceCount>;

PreferenceCopy KeepPreferences();
// The post-load rules of a file type.
void ApplyPostLoadRules(std::int16_t type, const PreferenceCopy& kept);
