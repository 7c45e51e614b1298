/*
 * Turns random draws and the battle date into names, levels, climate and ids for the location
 * pickers. The results go partly into return values and partly into shared globals such as
 * PendingLocationName and LocationUrbanisation, so a later call overwrites an earlier one. Above
 * and Below take one draw each, and the ladder and override helpers are built on them. A ladder
 * that stops early takes fewer draws, so changing the order or number of calls changes the places
 * that follow.
 */
#include "game/data/locations/locations_steps.h"

#include <cstring>

#include "game/core/numbers/random.h"

#include "game/data/flow/battledate.h"

namespace locations {

std::int16_t Urban(int base, int range)
{
    return static_cast<std::int16_t>(base + Random(static_cast<std::int16_t>(range)));
}

bool IsOneOf(int n, std::initializer_list<int> nations)
{
    for (int k : nations)
        if (n == k) return true;
    return false;
}

void SetName(const char* name)
{
    std::strncpy(PendingLocationName, name, kLocationNameSize - 1);
    // strncpy writes no terminator when the name fills the space it is given, so the last byte is
    // set by hand.
    PendingLocationName[kLocationNameSize - 1] = '\0';
}

void ClearName() { PendingLocationName[0] = '\0'; }

bool Above(int threshold) { return Random(99) > threshold; }
bool Below(int threshold) { return Random(99) < threshold; }

// Passes on just the bounds, as month and year pairs. The battle date must already be set, since
// no Battle is handed in.
bool InWindow(int m0, int y0, int m1, int y1)
{
    return IsBattleDateInRange(static_cast<std::int16_t>(m0), static_cast<std::int16_t>(y0),
                               static_cast<std::int16_t>(m1), static_cast<std::int16_t>(y1));
}

// Leaves the climate alone when the month does not qualify, so an earlier value survives. December
// gives climate 2 without the option; January with hardWinter gives both.
void WinterRule(int month, bool hardWinter)
{
    if (month == 12 || month == 1 || month == 2)
        LocationClimate = 2;
    else if ((month == 11 || month == 3) && Above(60))
        LocationClimate = 2;
    if (hardWinter && LocationClimate == 2 && (month == 1 || month == 2)) LocationOption = 1;
}

void Ladder(int p, int q, int r, const LadderNames& names, std::int16_t& id, std::int16_t cityId, int cityBase,
            int cityRange)
{
    if (!Above(p)) return;
    LocationUrbanisation = 4;
    SetName(names.villages);
    if (!Above(q)) return;
    LocationUrbanisation = 5;
    SetName(names.town);
    if (!Above(r)) return;
    LocationUrbanisation = static_cast<std::int16_t>(cityBase + Random(static_cast<std::int16_t>(cityRange)));
    SetName(names.city);
    if (cityId >= 0) id = cityId;
}

// An entry does not end the loop. From 196 with {159, 70}, {161, 50}, {145, 70}, draws of 80, 60
// and 20 give 161.
std::int16_t OverrideList(std::int16_t first, std::initializer_list<Override> entries)
{
    std::int16_t id = first;
    for (const Override& e : entries)
        if (Above(e.threshold)) id = e.id;
    return id;
}

std::int16_t OverrideByDraws(std::int16_t first, std::initializer_list<Override> entries,
                             std::initializer_list<int> draws)
{
    std::int16_t id = first;
    const int* draw = draws.begin();
    for (const Override& e : entries) {
        // Entries and draws pair up by position, and the shorter list ends the walk.
        if (draw == draws.end()) break;
        if (*draw++ > e.threshold) id = e.id;
    }
    return id;
}

std::int16_t JungleCascade(int threshold, int lastThreshold)
{
    static constexpr std::int16_t kSteps[] = {101, 94, 86, 83, 76, 73, 91, 80, 85, 87, 89};
    std::int16_t id = 96;
    // The id shows which step succeeded last, not how many did: if just the third draw passes, the
    // result is 86.
    for (std::int16_t step : kSteps)
        if (Above(threshold)) id = step;
    if (Above(lastThreshold)) id = 200;
    return id;
}

}  // namespace locations
