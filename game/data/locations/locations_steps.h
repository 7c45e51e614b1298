// Small steps the location pickers share: names, chance draws, date windows,
// the winter rule and the village-town-city ladder.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/data/locations/locations.h"

namespace locations {

// base + Random(range): the built-up level of a town or city.
std::int16_t Urban(int base, int range);
bool IsOneOf(int n, std::initializer_list<int> nations);

// Copies the name, cut to fit the buffer.
void SetName(const char* name);
void ClearName();

// Random(99) > threshold; one draw whatever the result.
bool Above(int threshold);
// Random(99) < threshold; one draw whatever the result.
bool Below(int threshold);

bool InWindow(int m0, int y0, int m1, int y1);

// Climate 2 in deep winter (November and March only by a draw); with
// hardWinter the option marks January and February in that climate.
void WinterRule(int month, bool hardWinter);

struct LadderNames {
    const char* villages;
    const char* town;
    const char* city;
};
// Above p: villages; then above q: a town; then above r: a city of
// cityBase + Random(cityRange), which sets cityId when it is 0 or more.
void Ladder(int p, int q, int r, const LadderNames& names, std::int16_t& id, std::int16_t cityId = -1,
            int cityBase = 7, int cityRange = 2);

// The id starts at first; each later entry takes over when its draw beats its
// threshold, so the last successful draw decides.
struct Override {
    std::int16_t id;
    int threshold;
};
std::int16_t OverrideList(std::int16_t first, std::initializer_list<Override> entries);
// As OverrideList with draws made beforehand.
std::int16_t OverrideByDraws(std::int16_t first, std::initializer_list<Override> entries,
                             std::initializer_list<int> draws);

// Ids of the jungle: eleven draws above threshold each move on, a twelfth above
// lastThreshold gives 200.
std::int16_t JungleCascade(int threshold = 80, int lastThreshold = 70);

}  // namespace locations
