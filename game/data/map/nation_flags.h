// The nation flag table: which picture or frame shows a nation's flag.
#pragma once

#include <cstdint>

// kind 1: first frame of the flag button in the current button sheet; kind 2:
// the picture of the nation's marker on the map (9700 + the kind-3 value);
// kind 3: the small flag's frame (9500 + it is the victory-flag picture).
std::int16_t NationFlagShape(std::int16_t nation, std::int16_t kind);
