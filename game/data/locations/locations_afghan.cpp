// Afghanistan: the war years month by month, and the years around them.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_afghan_table.h"
#include "game/data/locations/locations_pick.h"
#include "game/data/locations/locations_steps.h"

using locations::Above;
using locations::Below;
using locations::InWindow;
using locations::SetName;

namespace {

std::int16_t CityUrbanisation(int range)
{
    return static_cast<std::int16_t>(6 + Random(static_cast<std::int16_t>(range)));
}

// Chooses a place for dates outside the war window. A first draw of 90 or more gives a city with
// id 19 and ends here; otherwise open country is drawn, which may turn into the green zone or be
// built up.
std::int16_t OutsideTheWar()
{
    if (Random(99) >= 90) {
        LocationUrbanisation = CityUrbanisation(4);
        LocationArid = 1;
        LocationSavannah = 0;
        SetName("Kandahar");
        // Each name draw overwrites the one before, so Kabul wins if both pass and Kandahar stays
        // if both fail.
        if (Random(100) < 40) SetName("Khost");
        if (Random(100) < 40) SetName("Kabul");
        return 19;
    }
    std::int16_t id = Below(33) ? 72 : 59;
    LocationArid = Below(50) ? 1 : 0;
    if (Below(30)) {
        id = 74;
        SetName("Afghanistan (green zone)");
        LocationArid = 1;
        LocationUrbanisation = 3;
        if (Below(33)) LocationUrbanisation = 4;
        if (Below(20)) LocationUrbanisation = 5;
        SetSummerSavannah();
    }
    // A green zone already has level 3 to 5 here and is left alone; only a place still at level 0
    // can gain houses, villages or a town.
    if (Below(30) && LocationUrbanisation == 0) {
        LocationUrbanisation = 3;
        if (Random(100) < 70) {
            LocationUrbanisation = 4;
            SetName("Afghanistan (villages)");
            if (Below(45)) LocationArid = 1;
            if (id == 74) {
                SetName("Afghan green zone (villages)");
                SetSummerSavannah();
            }
            if (Below(50)) {
                LocationUrbanisation = 5;
                SetName("Afghanistan (town)");
                LocationArid = 1;
            }
        }
    }
    return id;
}

// Splits a draw between two valley ids: 32 gives 72, 33 gives 59.
std::int16_t ValleyId(int i) { return i > 32 ? 59 : 72; }

// The common pattern of the war's month windows.
std::int16_t ApplyWindow(const locations::AfghanWindow& w)
{
    const int i = Random(99);
    std::int16_t id = ValleyId(i);
    // The draw for 239 is made only if the row allows it. When it fails, or the row has no such
    // valley, a second draw may set LocationArid; if that fails too, a 1 set earlier by
    // DuringTheWar stays.
    if (w.valley239 && Random(100) < 60) {
        id = 239;
        LocationArid = 0;
    } else if (Random(99) <= 49) {
        LocationArid = 1;
    }
    SetName(w.area);
    if (w.areaAlt != nullptr && Above(66)) SetName(w.areaAlt);
    if (w.areaAlt2 != nullptr && Above(66)) SetName(w.areaAlt2);
    if (w.urban != 0) {
        LocationUrbanisation = w.urban;
        return id;
    }
    // Villages end the search with the valley id kept; a town or city changes it to 148.
    if (Below(33)) {
        LocationUrbanisation = 4;
        return id;
    }
    if (w.town != nullptr) {
        if (!Below(15)) return id;
        LocationUrbanisation = 5;
        SetName(w.town);
        id = 148;
    }
    if (w.city != nullptr && Below(15)) {
        LocationUrbanisation = CityUrbanisation(4);
        SetName(w.city);
        if (w.cityAlt != nullptr && Above(50)) SetName(w.cityAlt);
        id = 148;
    }
    return id;
}

std::int16_t KabulDecember79()
{
    if (Random(2) == 1) {
        LocationUrbanisation = CityUrbanisation(4);
        const std::int16_t id = Below(60) ? 231 : 19;
        SetName("Kabul");
        LocationSavannah = 1;
        return id;
    }
    LocationUrbanisation = 3;
    const std::int16_t id = ValleyId(Random(99));
    SetName("Salang Tunnel Area");
    return id;
}

std::int16_t KunarFebruary80()
{
    // Both draws are taken before the branches, though the town case returns 148 without them.
    // Villages set level 4 and still take their id from these draws.
    const int i = Random(99), j = Random(100);
    SetName("Kunar Valley");
    if (Below(33)) {
        LocationUrbanisation = 4;
    } else if (Below(15)) {
        LocationUrbanisation = 5;
        SetName("Kunar Valley (Town)");
        if (Below(15)) SetName("Shindand");
        return 148;
    }
    return j < 60 ? 239 : ValleyId(i);
}

// March 1980: the Kunar valley, or from a draw above 70 the Paktia province.
std::int16_t March80()
{
    const bool paktia = Above(70);
    // ApplyWindow does not read the dates of these rows: DuringTheWar has already matched the
    // month.
    const locations::AfghanWindow kunar = {3, 80, 3, 80, "Kunar Valley", nullptr, nullptr, "Kunar Valley (Town)",
                                           nullptr, nullptr, true, 0};
    const locations::AfghanWindow paktiaWindow = {3, 80, 3, 80, "Paktia Province", nullptr, nullptr,
                                                  locations::kPaktiaTown, "Khost City", nullptr, false, 0};
    return ApplyWindow(paktia ? paktiaWindow : kunar);
}

// Sets a general place first, id 59 or the arid 72, then lets the date replace it. December 1979
// to March 1980 are tested before the table; a month found in neither returns the general place.
std::int16_t DuringTheWar()
{
    std::int16_t id = 59;
    if (Below(33)) {
        id = 72;
        SetName("Afghanistan");
        LocationArid = 1;
        LocationSavannah = 0;
    }
    if (InWindow(12, 79, 12, 79)) return KabulDecember79();
    if (InWindow(1, 80, 1, 80)) {
        LocationUrbanisation = CityUrbanisation(4);
        id = Below(60) ? 231 : 12;
        SetName("Kandahar");
        return id;
    }
    if (InWindow(2, 80, 2, 80)) return KunarFebruary80();
    if (InWindow(3, 80, 3, 80)) return March80();
    for (const locations::AfghanWindow& w : locations::kAfghanWindows)
        if (InWindow(w.firstMonth, w.firstYear, w.lastMonth, w.lastYear)) return ApplyWindow(w);
    return id;
}

}  // namespace

namespace locations {

// Sets the defaults both branches build on. The level must be 0 at this point, as OutsideTheWar
// tests for it before adding villages.
std::int16_t PickAfghanLocation(const Battle&)
{
    ResetBattleLocation();
    LocationUrbanisation = 0;
    SetName("Afghanistan");
    LocationTreeOptionA = 1;
    SetRailwayChance(0);
    if (!InWindow(12, 79, 3, 88)) return OutsideTheWar();
    return DuringTheWar();
}

}  // namespace locations
