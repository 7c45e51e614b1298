// Ukraine, Byelorussia and Poland: the border places chosen by band.
#include "game/core/numbers/random.h"

#include "game/data/locations/locations.h"
#include "game/data/locations/locations_pick.h"
#include "game/data/locations/locations_steps.h"

using locations::SetName;

namespace locations {

const BorderNames kUkraineRussia = {"Ukraine", "Russia", "Ukraine/Russia Border", "Ukraine (Villages)",
                                    "Ukraine (Town)", "Ukraine (City)", "Russia (Villages)", "Russia (Town)",
                                    "Russia (City)"};
const BorderNames kUkraineByelorussia = {"Ukraine", "Byelorussia", "Ukraine/Byelorussia Border",
                                         "Ukraine (Villages)", "Ukraine (Town)", "Ukraine (City)",
                                         "Byelorussia (Villages)", "Byelorussia (Town)", "Byelorussia (City)"};
const BorderNames kPolandByelorussia = {"Poland", "Byelorussia", "Poland/Byelorussia Border",
                                        "Poland (Villages)", "Poland (Town)", "Poland (City)",
                                        "Byelorussia (Villages)", "Byelorussia (Town)", "Byelorussia (City)"};

// Maps v to a theme id and reports through named whether PickBorderPlace may swap in the other
// country's name. The 40 to 49 band names the border itself and 11 to 19, 75 to 79 and 80 up set
// no name, so these leave named false. Values outside the listed bands end at 127 with the home
// name: v = 25 passes every range test and does so.
std::int16_t BorderBandId(int v, const BorderNames& names, bool& named)
{
    named = false;
    if (v >= 11 && v <= 19) return 47;
    if (v >= 40 && v <= 49) {
        SetName(names.border);
        LocationUrbanisation = 3;
        return 8;
    }
    // No SetName here, so the earlier name stands unless MaybeOther replaces it.
    if (v >= 70 && v <= 74) {
        named = true;
        return 167;
    }
    if (v >= 75 && v <= 79) return 220;
    if (v >= 80) return 19;
    named = true;
    SetName(names.home);
    if (v >= 30 && v <= 39) return 35;
    if (v >= 50 && v <= 59) return 36;
    if (v >= 60 && v <= 69) return 223;
    return 127;
}

// Each home name becomes the other country's by a Random(100) below 40.
void MaybeOther(const char* other)
{
    if (Random(100) < 40) SetName(other);
}

// Combines a rare city, the band of battle.a and a later settlement stage. The settlement stage
// changes name and urbanisation only, so the id still comes from the band.
std::int16_t PickBorderPlace(const Battle& battle, const BorderNames& names)
{
    if (Random(99) >= 95) {
        LocationUrbanisation = static_cast<std::int16_t>(6 + Random(4));
        SetName(names.homeCity);
        MaybeOther(names.otherCity);
        return 19;
    }
    bool named = false;
    const std::int16_t id = BorderBandId(battle.a, names, named);
    if (named) MaybeOther(names.other);
    // Urbanisation must still be 0, so the border band, which has set 3, keeps its name. A value
    // left over from an earlier pick would block this stage too.
    if (Random(99) <= 29 && LocationUrbanisation == 0) {
        LocationUrbanisation = 3;
        // Each deeper draw overwrites the last: 3 keeps the band's name, 4 takes a villages name,
        // 5 a town name.
        if (Random(100) <= 69) {
            LocationUrbanisation = 4;
            SetName(names.homeVillages);
            MaybeOther(names.otherVillages);
            if (Random(99) <= 49) {
                LocationUrbanisation = 5;
                SetName(names.homeTown);
                MaybeOther(names.otherTown);
            }
        }
    }
    return id;
}

}  // namespace locations
