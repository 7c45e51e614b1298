// The German and Franco-German pickers.
#include <initializer_list>

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/locations/locations_steps.h"

using locations::Below;
using locations::SetName;

namespace {

// True from year 92 on when either side is Russia; the order of the two nations does not matter.
// The German pickers then hand the whole choice to PickRussianLocation.
bool RussiaAfter91(std::int16_t year, std::int16_t nationA, std::int16_t nationB)
{
    return year > 91 && (nationA == nation::Russia || nationB == nation::Russia);
}

// Widens to int for the sum and narrows once, so callers can assign straight to
// LocationUrbanisation.
std::int16_t CityUrbanisation(int base, int range)
{
    return static_cast<std::int16_t>(base + Random(static_cast<std::int16_t>(range)));
}

// The bound is exclusive, and a list must run in ascending order because NameByBand stops at the
// first match.
struct NameBand {
    int below;
    const char* name;
};

// Names the place by the first band h lies below; false when it lies past them all.
bool NameByBand(int h, std::initializer_list<NameBand> bands)
{
    // With bands 20 and 30, h = 19 takes the first name and h = 20 the second. When no band fits,
    // the name is left untouched, so the caller can go on with its own cases.
    for (const NameBand& band : bands)
        if (h < band.below) {
            SetName(band.name);
            return true;
        }
    return false;
}

// Only lifts smaller values: an urbanisation of 9 or more is kept and costs no further draw.
void RaiseToMetropolis()
{
    if (LocationUrbanisation < 9) LocationUrbanisation = CityUrbanisation(9, 5);
}

// Turns the picker's d1 into a first name and theme id. Second names are drawn after the first is
// set and simply overwrite it. A d1 of 90 or more sets no name, leaving it as ResetBattleLocation
// cleared it, and returns 9.
std::int16_t NorthFirstStage(int d1)
{
    if (d1 <= 49) {
        if (Below(20)) {
            SetName("Soltau");
            SetRailwayChance(40);
        }
        return 38;
    }
    if (d1 <= 59) {
        SetName("Koenigslutter");
        if (Below(20)) SetName("Bad Pyrmont");
        return 9;
    }
    if (d1 <= 69) {
        SetName("Teutoburger Wald");
        if (Below(30)) SetName("Seesen");
        return 227;
    }
    if (d1 <= 74) {
        SetName("Osnabrueck");
        return 227;
    }
    if (d1 <= 79) {
        SetName("Vogelsang");
        // No later north stage resets this code, so 255 stays even when a city, villages or town
        // name replaces Vogelsang.
        LocationRoadCode = 255;
        if (Below(80)) LocationUrbanisation = 3;
        if (Below(50)) SetName("Detmold");
        return 16;
    }
    if (d1 <= 84) {
        SetName("Hildesheim");
        return 63;
    }
    if (d1 <= 89) {
        SetName("Weserbergland");
        return 35;
    }
    return 9;
}

// Replaces the first stage's result altogether: the name is cleared and the id starts again at 38.
// Only the bands from 80 to 94 change it, to 9, and raise urbanisation to the metropolis level.
std::int16_t NorthCity(std::int16_t id)
{
    const int h = RandomRange1(100);
    LocationUrbanisation = CityUrbanisation(6, 3);
    locations::ClearName();
    id = 38;
    if (h < 20) {
        SetName("Muenster");
        if (Below(55)) SetName("Bad Nenndorf");
    } else if (h < 40) {
        SetName("Hameln");
    } else if (h < 60) {
        SetName("Paderborn");
        if (Below(55)) SetName("Bielefeld");
    } else if (h < 80) {
        SetName("Braunschweig");
        if (Below(55)) SetName("Hamm");
        // Overrides the city value set above, so this band can end at the town level of 5.
        if (locations::Above(75)) LocationUrbanisation = 5;
    } else if (h < 90) {
        SetName("Unna");
        id = 9;
        RaiseToMetropolis();
    } else if (h < 95) {
        SetRailwayChance(40);
        SetName("Dortmund");
        id = 9;
        if (Below(50)) SetName("Hannover");
        RaiseToMetropolis();
    } else {
        SetName("Germany (City)");
    }
    return id;
}

// Keeps the first stage's id except for the Ruhr (57) and Osnabrueck (227) bands. The table covers
// h below 50, and the chain after it carries on from there: h = 55 finds no band and becomes
// Rheine.
std::int16_t NorthVillages(std::int16_t id)
{
    LocationUrbanisation = 4;
    const int h = RandomRange1(100);
    if (NameByBand(h, {{20, "Vechta"}, {30, "Padereborn"}, {40, "Diepholz"}, {50, "Recklinghausen"}})) return id;
    if (h < 60) {
        SetName("Rheine");
        SetRailwayChance(40);
    } else if (h < 70) {
        SetName("Stadthagen");
    } else if (h < 80) {
        id = 57;
        SetRailwayChance(40);
        SetName("Ruhr");
        // The Ruhr band alone can go up to town level, with its name changed to match.
        if (Below(40)) {
            LocationUrbanisation = 5;
            SetName("Ruhr (Town)");
        }
    } else if (h <= 90) {
        // This bound is inclusive, unlike those above it, so h = 90 is still Osnabrueck and 91 is
        // the first value to get the general name.
        SetName("Osnabrueck");
        id = 227;
    } else {
        SetName("Germany (Villages)");
    }
    return id;
}

// The four listed towns keep the id of the first stage; h of 80 or more gives Osnabrueck with its
// own id, 227, the same one the other north stages use for it.
std::int16_t NorthTown(std::int16_t id)
{
    LocationUrbanisation = 5;
    const int h = RandomRange1(100);
    if (NameByBand(h, {{20, "Solthau"}, {40, "Braunschweig"}, {60, "Lueneburg"}, {80, "Diepholz"}})) return id;
    SetName("Osnabrueck");
    return 227;
}

// The comma returns run SetName first and then yield the number after it as the id. Bounds are
// inclusive: d1 = 29 gives Steinau and 63, d1 = 30 gives Huenfeld and 35.
std::int16_t CentralFirstStage(int d1)
{
    if (d1 <= 19) return SetName("Alsfeld"), 38;
    if (d1 <= 29) return SetName("Steinau"), 63;
    if (d1 <= 39) return SetName("Huenfeld"), 35;
    if (d1 <= 49) return SetName("Gelnhausen"), 227;
    if (d1 <= 59) {
        SetName("Bad Homburg");
        if (Below(70)) LocationUrbanisation = 3;
        return 66;
    }
    if (d1 <= 79) return SetName("Fulda Gap"), 63;
    if (d1 <= 89) {
        SetName("Bavaria");
        // Bavaria splits on this draw: the lower part takes urbanisation 3 and id 235, the rest
        // keeps urbanisation 0 and id 239.
        if (Below(40)) {
            LocationUrbanisation = 3;
            return 235;
        }
        return 239;
    }
    if (d1 <= 94) return SetName("Southern Germany"), 38;
    SetName("Hof Gap");
    if (Below(70)) LocationUrbanisation = 3;
    return 9;
}

// Keeps the first stage's id except in the Munich band. The name is cleared first, and h of 95 or
// more sets none, so it then stays empty.
std::int16_t CentralCity(std::int16_t id)
{
    LocationRoadCode = 0;
    LocationUrbanisation = CityUrbanisation(6, 3);
    const int h = RandomRange1(100);
    locations::ClearName();
    if (h < 10) {
        SetName("Fulda");
        LocationUrbanisation = CityUrbanisation(6, 2);
        SetRailwayChance(40);
    } else if (NameByBand(h, {{20, "Hanau"}, {30, "Giessen"}, {60, "Wetzlar"}})) {
    } else if (h < 70) {
        SetName("Offenbach");
        SetRailwayChance(45);
    } else if (NameByBand(h, {{80, "Darmstadt"}, {90, "Wiesbaden"}})) {
    } else if (h < 95) {
        SetName("Munich");
        id = 38;
        RaiseToMetropolis();
        if (Below(12)) SetName("Frankfurt am Main");
        // Drawn whether or not Frankfurt was chosen, so Karlsruhe can replace either earlier name.
        if (Below(50)) SetName("Karlsruhe");
    }
    return id;
}

// Uses the d2 drawn at the start of the picker instead of a fresh draw.
void CentralTown(int d2)
{
    LocationUrbanisation = 5;
    // Default for d2 above 80. The list ends below 70, so 70 to 80 become Ramstein: d2 = 69 is
    // Heilbronn, 70 is Ramstein and 81 keeps this name.
    SetName("Germany (Town)");
    if (NameByBand(d2, {{10, "Hilders"}, {20, "Bayreuth"}, {30, "Steinau"}, {40, "Pforzheim"},
                        {50, "Bischofsheim"}, {60, "Bad Kreuznach"}, {70, "Heilbronn"}}))
        return;
    if (d2 <= 80) {
        SetName("Ramstein");
        SetRailwayChance(40);
    }
}

// Works like CentralFirstStage, with a name for every d1. Selestat alone also sets the road code,
// which stays in force unless FrancoCity sets it back to 0.
std::int16_t FrancoFirstStage(int d1)
{
    if (d1 <= 14) return SetName("Mulhouse"), 38;
    if (d1 <= 24) return SetName("Starsbourg"), 63;
    if (d1 <= 39) return SetName("Colmar"), 35;
    if (d1 <= 49) return SetName("Rethel"), 227;
    if (d1 <= 59) {
        SetName("Selestat");
        LocationRoadCode = 255;
        if (Below(70)) LocationUrbanisation = 3;
        return 66;
    }
    if (d1 <= 69) return SetName("Montcornet"), 63;
    if (d1 <= 74) return SetName("Franco-German Border"), 63;
    if (d1 <= 94) {
        SetName("Alsace-Lorraine");
        if (Below(70)) LocationUrbanisation = 3;
        return 235;
    }
    SetName("Sissone");
    if (Below(70)) LocationUrbanisation = 3;
    return 9;
}

// Does not set a base urbanisation: the caller must have put the city value in place, and
// RaiseToMetropolis then compares against it. As in CentralCity, h of 95 or more leaves the name
// empty.
std::int16_t FrancoCity(std::int16_t id)
{
    LocationRoadCode = 0;
    const int h = RandomRange1(100);
    locations::ClearName();
    if (h < 30) SetName("Freiburg");
    else if (h < 90) SetName("France - Urban");
    else if (h < 95) {
        SetName("Reims");
        id = 38;
        RaiseToMetropolis();
        if (Below(50)) SetName("France City");
    }
    return id;
}

}  // namespace

// Chooses between the two German regions: e from 1 to 49 goes to the central picker, 50 to 100 to
// the north one. Each of them starts with its own reset.
std::int16_t PickGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA, std::int16_t nationB)
{
    ResetBattleLocation();
    if (RussiaAfter91(year, nationA, nationB)) return PickRussianLocation(year, month, nationA, nationB);
    if (Below(20)) SetRailwayChance(90);
    const int e = RandomRange1(100);
    // The result is dropped, but the call still takes a draw; removing it would shift the numbers
    // that later draws receive.
    RandomRange1(100);
    if (e < 50) return PickCentralGermanLocation(year, month, nationA, nationB);
    return PickNorthGermanLocation(year, month, nationA, nationB);
}

// Works in two stages. The first always gives a name and id from d1, and a draw below 33 then goes
// on to a city, villages or town that may replace them.
std::int16_t PickNorthGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                     std::int16_t nationB)
{
    ResetBattleLocation();
    const int d1 = RandomRange1(100);
    RandomRange1(100);
    // Comes after the two opening draws, so PickRussianLocation starts further along the random
    // sequence than it would if this test stood first.
    if (RussiaAfter91(year, nationA, nationB)) return PickRussianLocation(year, month, nationA, nationB);
    if (Below(20)) SetRailwayChance(90);
    std::int16_t id = NorthFirstStage(d1);
    if (RandomRange1(100) >= 33) return id;
    // Each test makes a new draw, so the shares multiply: of the draws that get past the 33 test,
    // 81 to 100 make a city, and only the remainder is split between villages and towns.
    if (RandomRange1(100) > 80) return NorthCity(id);
    if (RandomRange1(100) < 60) return NorthVillages(id);
    return NorthTown(id);
}

// Same two stages as the north picker, but it keeps the second opening draw, d2, for CentralTown.
std::int16_t PickCentralGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                       std::int16_t nationB)
{
    ResetBattleLocation();
    const int d1 = RandomRange1(100);
    const int d2 = RandomRange1(100);
    if (RussiaAfter91(year, nationA, nationB)) return PickRussianLocation(year, month, nationA, nationB);
    if (Below(20)) SetRailwayChance(80);
    std::int16_t id = CentralFirstStage(d1);
    if (RandomRange1(100) >= 33) return id;
    if (RandomRange1(100) > 80) return CentralCity(id);
    if (RandomRange1(100) < 60) {
        // The villages case has a single general name here and keeps the id of the first stage, as
        // CentralTown does.
        LocationUrbanisation = 4;
        SetName("Germany (Urban)");
        return id;
    }
    CentralTown(d2);
    return id;
}

// Follows the same two stages, with a lower limit of 25 for going on to a settlement.
std::int16_t PickFrancoGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                      std::int16_t nationB)
{
    ResetBattleLocation();
    const int d1 = RandomRange1(100);
    RandomRange1(100);
    if (RussiaAfter91(year, nationA, nationB)) return PickRussianLocation(year, month, nationA, nationB);
    if (Below(20)) SetRailwayChance(90);
    std::int16_t id = FrancoFirstStage(d1);
    if (RandomRange1(100) >= 25) return id;
    // Set ahead of the branch because FrancoCity relies on it. The other two cases overwrite it
    // with 4 or 5.
    LocationUrbanisation = CityUrbanisation(6, 3);
    if (RandomRange1(100) > 80) return FrancoCity(id);
    if (RandomRange1(100) < 60) {
        LocationUrbanisation = 4;
        SetName("France (Urban)");
    } else {
        LocationUrbanisation = 5;
        SetName("France (Town)");
    }
    return id;
}
