// The blocks of the third stage of the location choice, one routine a region.
#pragma once

#include <cstdint>

#include "game/data/locations/locations_pick.h"
#include "game/data/locations/locations_steps.h"

namespace locations {

// The Americas; sets skipToKorea for Cuba against South Africa.
std::int16_t AmericasBlock(const Battle& b, bool& skipToKorea);
std::int16_t IndochinaBlock(const Battle& b);
std::int16_t SoutheastAsiaBlock();
std::int16_t SouthernAfricaBlock(const Battle& b, std::int16_t id);
std::int16_t KoreaBlock(const Battle& b);
std::int16_t IraqBlock(const Battle& b);
std::int16_t NorthAfricaBlock(const Battle& b, int nation);

// The ladder with a railway draw at its first step, and with its town or city
// step left out where a place has none.
struct LadderSteps {
    bool railway = false;  // Random(99) below 10 at the villages: railway chance 60
    bool noTown = false;
    bool noCity = false;
};
void LadderWith(int p, int q, int r, const LadderNames& names, std::int16_t& id, std::int16_t cityId, int cityBase,
                int cityRange, LadderSteps steps);

// The Mediterranean places: a base id or the northern hills, then villages, town, city.
struct MediterraneanNames {
    const char* land;
    const char* north;
    LadderNames ladder;
    std::int16_t base, altBase;
};
std::int16_t MediterraneanPlaces(const MediterraneanNames& names);

void RailwayBelow(int threshold, int percent);

}  // namespace locations
