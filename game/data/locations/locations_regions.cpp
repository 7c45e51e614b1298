// The Russian, Balkan and East African pickers.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_steps.h"

using locations::Above;
using locations::Below;
using locations::InWindow;
using locations::SetName;

namespace {

// below is an exclusive upper limit; the lower limit is the previous entry's below.
struct Band {
    int below;
    std::int16_t id;
};

// Returns the first band whose limit lies above a. For 27 the limits 15 and 25 are passed and 30
// stops the search, giving id 37. The caller draws Random(115), so values past the last band can
// occur.
std::int16_t RussianArea(int a)
{
    // The limits must stay in rising order. An entry placed after a larger limit could not be
    // reached.
    static constexpr Band kBands[] = {{15, 36},  {25, 39},  {30, 37},  {35, 40},  {40, 41},  {45, 44},
                                      {50, 45},  {55, 170}, {60, 176}, {65, 182}, {70, 183}, {75, 186},
                                      {80, 187}, {85, 193}, {95, 205}, {100, 127}, {103, 239}};
    for (const Band& band : kBands) {
        if (a >= band.below) continue;
        // Setting a level here also stops PickRussianLocation from adding villages or a town, as
        // it does so only at level 0.
        if (band.id == 37) {
            LocationUrbanisation = 3;
            if (Below(60)) LocationUrbanisation = 4;
        } else if (band.id == 127) {
            SetName("Russian Forest");
        } else if (band.id == 239) {
            SetName("Ural Mountains");
            LocationUrbanisation = 3;
        }
        return band.id;
    }
    // Reached for 103 and above; the result is the id of the first band, with no name set.
    return 36;
}

}  // namespace

// Uses just the month; the other parameters give it the signature that Args expects. Either a city
// is drawn, or RussianArea picks the land and a settlement may be added to it.
std::int16_t PickRussianLocation(std::int16_t, std::int16_t month, std::int16_t, std::int16_t)
{
    ResetBattleLocation();
    if (month < 3) LocationOption = 1;
    // The results are dropped, but the calls use up two draws. Removing them would shift all the
    // draws that follow.
    RandomRange1(100);
    RandomRange1(100);
    std::int16_t id = 45;
    if (Random(99) >= 90) {
        LocationUrbanisation = static_cast<std::int16_t>(6 + Random(4));
        locations::ClearName();
        id = Below(35) ? 40 : 35;
        SetName("Russia (City)");
    } else {
        id = RussianArea(Random(115));
        if (Below(35) && LocationUrbanisation == 0) {
            LocationUrbanisation = 3;
            // Level 3 has no name of its own, so a name from RussianArea, such as Russian Forest,
            // stays until this draw succeeds.
            if (Random(100) < 70) {
                LocationUrbanisation = 4;
                SetName("Russia (Villages)");
                if (Below(50)) {
                    LocationUrbanisation = 5;
                    SetName("Russia (Town)");
                }
            }
        }
    }
    if (Below(20)) SetRailwayChance(90);
    return id;
}

// Chooses the land by its own draws, then lets a add a settlement or mountains. It resets the
// location and may set name, level and railway, so callers that want their own values must write
// them afterwards.
std::int16_t PickBalkanLocation()
{
    ResetBattleLocation();
    const int a = RandomRange1(100);
    RandomRange1(100);
    std::int16_t id = 18;
    if (Above(66)) {
        id = 67;
        SetName("The Balkans");
        if (Above(66)) id = 51;
    }
    bool mountains = false;
    // a = 5 gives a town, or a city with id 35 on a further draw above 70; 20 gives villages; 40
    // gives mountains, id 225 or 239. Values of 10, 30 and from 50 up match no band and keep the
    // id and name from above.
    if (a < 10) {
        LocationUrbanisation = 5;
        SetName("The Balkans (Town)");
        if (Above(70)) {
            id = 35;
            LocationUrbanisation = static_cast<std::int16_t>(6 + Random(4));
            SetName("The Balkans (City)");
        }
    } else if (a >= 11 && a <= 29) {
        LocationUrbanisation = 4;
        SetName("The Balkans (Villages)");
    } else if (a >= 31 && a <= 49) {
        id = 225;
        SetName("The Balkans");
        if (Above(70)) id = 239;
        mountains = true;
    }
    // The flag keeps the railway chance from being raised for the mountain ids.
    if (Below(15) && !mountains) SetRailwayChance(90);
    return id;
}

// The id comes from three draws alone; the date windows change just the name and level. There is
// no reset here, so settings it does not write keep the values they had.
std::int16_t PickEastAfricaLocation()
{
    SetName("Tanzania");
    const int a = Random(99), b = Random(99), c = Random(99);
    // Draws of 60, 40 and 85 give 78, leave it, then give 200, because the last success decides.
    const std::int16_t id = locations::OverrideByDraws(77, {{78, 50}, {93, 70}, {200, 80}}, {a, b, c});
    LocationUrbanisation = 1;
    SetRailwayChance(0);
    LocationSavannah = 1;
    // The windows follow each other from October 78 to June 79 without overlap. Outside them the
    // name stays Tanzania at level 1.
    if (InWindow(10, 78, 12, 78)) {
        SetName("Kagera Region, Tanzania");
        LocationUrbanisation = 2;
        if (Above(70)) {
            SetName("Kyaka town, Tanzania");
            LocationUrbanisation = 5;
        }
    } else if (InWindow(1, 79, 2, 79)) {
        SetName("Uganda");
        LocationUrbanisation = 2;
        if (Above(50)) LocationUrbanisation = 3;
    } else if (InWindow(3, 79, 3, 79)) {
        SetName("Lukaya Region, Uganda");
        LocationUrbanisation = 3;
        if (Above(66)) {
            SetName("Lukaya, Uganda");
            LocationUrbanisation = 5;
            if (Above(66)) SetName("Musaka, Uganda");
        }
    } else if (InWindow(4, 79, 4, 79)) {
        if (Above(50)) {
            SetName("Near Entebbe, Uganda");
            LocationUrbanisation = 4;
            if (Above(66)) {
                SetName("Entebbe, Uganda");
                LocationUrbanisation = 5;
            }
        } else {
            SetName("Outskirts of Kampala, Uganda");
            LocationUrbanisation = 4;
        }
    } else if (InWindow(5, 79, 6, 79)) {
        SetName("Jinja Region, Uganda");
        LocationUrbanisation = 2;
    }
    return id;
}
