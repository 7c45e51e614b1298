// The Iran-Iraq war, month by month.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_iraniraq_table.h"
#include "game/data/locations/locations_steps.h"

using locations::Above;
using locations::InWindow;
using locations::SetName;

namespace {

// Gives the limit s must stay below for the operation to be chosen. A row's own split wins;
// otherwise September 1980 uses 80, the scenario months from November 1980 to March 1982 use 50,
// and the rest use 60, so that s = 59 takes the operation and s = 60 the front.
int SplitOf(const locations::IranIraqWindow& w)
{
    if (w.split != 0) return w.split;
    if (w.firstYear == 80 && w.firstMonth == 9) return 80;
    if (InWindow(11, 80, 3, 82)) return 50;
    return 60;
}

// Picks one of two names by a draw of about one half.
const char* EitherName(const char* first, const char* second)
{
    // Returns before drawing, so a row with one name uses up no random number.
    if (second == nullptr) return first;
    return Above(49) ? second : first;
}

// Applies one matching row.
std::int16_t ApplyWindow(const locations::IranIraqWindow& w, int s)
{
    // This default, or the 71 below it, lasts only where the row's id is -1.
    std::int16_t id = w.firstYear == 80 ? 192 : PickRandomTheme(0);
    if (Above(60)) id = 71;
    if (w.front == nullptr || s < SplitOf(w)) {
        if (w.operationId >= 0) id = w.operationId;
        if (w.operation != nullptr) SetName(EitherName(w.operation, w.operationAlt));
        LocationUrbanisation = w.operationUrban != 0 ? w.operationUrban : RandomRange1(3);
        return id;
    }
    if (w.frontId >= 0) id = w.frontId;
    const char* name = EitherName(w.front, w.frontAlt);
    SetName(name);
    // Compares pointers, which works because EitherName hands back one of the two it was given.
    if (name == w.frontAlt && w.frontAltUrban != 0) {
        LocationUrbanisation = w.frontAltUrban;
    } else if (w.frontUrban != 0) {
        LocationUrbanisation = w.frontUrban;
    } else {
        LocationUrbanisation = 4;
        // The town level becomes likelier from February 1983, as the limit drops from 75 to 66.
        const bool from83 = InWindow(2, 83, 12, 99);
        if (Above(from83 ? 66 : 75)) LocationUrbanisation = 5;
    }
    return id;
}

}  // namespace

// Returns 0 outside September 1980 to July 1988, which tells AgainstIran to choose for itself.
std::int16_t PickIranIraqLocation()
{
    std::int16_t id = 0;
    const int s = RandomRange1(100);
    if (!InWindow(9, 80, 7, 88)) return 0;
    if (locations::Below(10)) SetRailwayChance(60);
    LocationArid = 1;
    SetName("Iran");
    for (const locations::IranIraqWindow& w : locations::kIranIraqWindows)
        if (InWindow(w.firstMonth, w.firstYear, w.lastMonth, w.lastYear)) id = ApplyWindow(w, s);
    // No row covers this month, April 1981 for example.
    if (id == 0) {
        SetName("Basra Province, Iraq");
        LocationUrbanisation = 1;
        if (Above(80)) LocationUrbanisation = 4;
    }
    return id;
}
