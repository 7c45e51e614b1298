// The location choice: Europe and the Middle East first, then Afghanistan and
// the Balkans, then the rest of the world.
#include "game/data/locations/locations_pick.h"

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/locations/locations_steps.h"

using locations::Above;
using locations::Below;
using locations::InWindow;
using locations::SetName;

namespace locations {

bool InEurope(int n)
{
    using namespace nation;
    switch (n) {
    case GB: case Russia: case USArmy: case USMC: case Belgium: case Netherlands: case Canada: case DDR:
    case WestGermany:
        return true;
    case Poland: case Czechoslovakia: case Hungary: case Romania: case Bulgaria:
        return InWindow(1, 45, 12, 91);
    default:
        return false;
    }
}

}  // namespace locations

namespace {

using locations::Battle;
using locations::IsOneOf;
using locations::Ladder;
using locations::LadderNames;

// Lets the blocks pass a Battle to the pickers that take four loose arguments. The up-front draw
// b.a is not handed on.
std::int16_t Args(std::int16_t (*pick)(std::int16_t, std::int16_t, std::int16_t, std::int16_t), const Battle& b)
{
    return pick(b.year, b.month, b.nationA, b.nationB);
}

// Gives -1 when no case fits, so the blocks after it in EuropeAndMiddleEast get their turn.
// InEurope also accepts Belgium and the Netherlands, which is why both are ruled out before the
// German choice.
std::int16_t BelgiumBlock(const Battle& b)
{
    const int opp = b.Opponent(nation::Belgium);
    if (locations::InEurope(opp) && opp != nation::Belgium && opp != nation::Netherlands) {
        SetName("North Germany");
        // 0 is a real id here, so callers must test for a negative id, not for zero.
        return RandomRange1(99) > 66 ? 0 : 9;
    }
    if (IsOneOf(opp, {nation::France, nation::Belgium, nation::Netherlands})) {
        SetName("Belgium");
        return 14;
    }
    return -1;
}

// Later draws replace earlier ones: first the central German id, then a north German one on a draw
// below 33, then 84 against the listed opponents on a draw above 70. Draws of 20 and 90 against
// the US Army therefore end at Suffield.
std::int16_t CanadaBlock(const Battle& b)
{
    std::int16_t id = Args(PickCentralGermanLocation, b);
    if (Below(33)) id = Args(PickNorthGermanLocation, b);
    const int opp = b.Opponent(nation::Canada);
    using namespace nation;
    if (IsOneOf(opp, {GB, USArmy, USMC, Canada, WestGermany}) && Above(70)) {
        SetName("Suffield Ranges, Alberta");
        id = 84;
    }
    return id;
}

// Level 3 is the fallback. A draw above the threshold replaces it with 4 + Random(4), so a higher
// threshold makes the denser levels rarer.
void ScatteredOrVillages(int threshold)
{
    LocationUrbanisation = 3;
    if (Above(threshold)) LocationUrbanisation = static_cast<std::int16_t>(4 + Random(4));
}

// The opponent decides between two sets of draws. Against the allies listed, a draw above 33 goes
// to the German picker and the rest stay at 64. Other opponents reach the north German choices
// only inside the date window.
std::int16_t NetherlandsBlock(const Battle& b)
{
    using namespace nation;
    if (Below(20)) SetRailwayChance(90);
    const int opp = b.Opponent(Netherlands);
    if (IsOneOf(opp, {GB, USArmy, USMC, Belgium, Canada})) {
        if (Above(33)) return Args(PickGermanLocation, b);
        ScatteredOrVillages(66);
        return 64;
    }
    if (!InWindow(1, 45, 12, 91)) return 64;
    if (Above(33)) return Args(PickNorthGermanLocation, b);
    // This draw is made only after the one above came out at 33 or less. Draws of 10 and 80 give
    // Northern Germany with id 53 or 38; 10 and 50 fall through to 64.
    if (Above(66)) {
        SetName("Northern Germany");
        const std::int16_t id = Below(51) ? 53 : 38;
        if (Random(99) >= 67) LocationUrbanisation = static_cast<std::int16_t>(4 + Random(4));
        return id;
    }
    ScatteredOrVillages(50);
    return 64;
}

std::int16_t JordanBlock()
{
    std::int16_t id = PickRandomTheme(Below(40) ? 1 : 0);
    // Set after PickRandomTheme, so this name stands whatever the theme picker did with it. The
    // farmland draw below may still replace both the name and the id.
    SetName("Middle East");
    if (Random(99) >= 71) {
        LocationSavannah = 1;
        SetName("Jordan (Farmland)");
        id = 38;
    }
    return id;
}

// Climbs one level per successful draw and leaves at the first failure, keeping the level and name
// reached so far. Draws of 50 and 10 stop at villages, level 4. The id stays that of the theme at
// each level.
std::int16_t PloBlock()
{
    const std::int16_t id = PickRandomTheme(0);
    LocationUrbanisation = 3;
    SetName("Middle East");
    if (!Above(20)) return id;
    LocationUrbanisation = 4;
    SetName("Middle East (Villages)");
    if (!Above(20)) return id;
    LocationUrbanisation = 5;
    SetName("Middle East (Town)");
    if (!Above(40)) return id;
    LocationUrbanisation = static_cast<std::int16_t>(6 + Random(2));
    SetName("Middle East (City)");
    if (Above(50)) SetName("Gaza Strip");
    return id;
}

// Climbs like PloBlock, but the last step drops the theme id for 38 and sets its own arid flag and
// climate.
std::int16_t LebanonBlock()
{
    std::int16_t id = PickRandomTheme(0);
    SetName("Lebanon");
    if (!Above(40)) return id;
    LocationUrbanisation = 4;
    SetName("Lebanon (Villages)");
    if (!Above(40)) return id;
    LocationUrbanisation = 5;
    SetName("Lebanon (Town)");
    if (!Above(50)) return id;
    LocationArid = 1;
    LocationClimate = 96;
    LocationUrbanisation = static_cast<std::int16_t>(6 + Random(2));
    SetName("Beirut City");
    return 38;
}

// The names hold pointers to string literals, so the struct can be returned by value without
// ownership concerns. nation drives the choice of id, separately from the name shown.
struct EasternCountry {
    int nation;
    const char* name;
    const char* villages;
    const char* town;
    const char* city;
};

// The cases before the default cover the opponents RussiaBlock sends here, apart from
// Czechoslovakia, which falls through to the dated names at the end.
EasternCountry EasternCountryOf(int opp, const Battle& b)
{
    using namespace nation;
    switch (opp) {
    case DDR: return {DDR, "DDR", "DDR (Villages)", "DDR (Town)", "DDR (City)"};
    case Hungary: return {Hungary, "Hungary", "Hungary (Villages)", "Hungary (Town)", "Hungary (City)"};
    case Romania: return {Romania, "Romania", "Romania (Villages)", "Romania (Town)", "Romania (City)"};
    case Bulgaria: return {Bulgaria, "Bulgaria", "Bulgaria (Villages)", "Bulgaria (Town)", "Bulgaria (City)"};
    case Poland: return {Poland, "Poland", "Poland (Villages)", "Poland (Town)", "Poland (City)"};
    case Slovakia: return {Slovakia, "Slovakia", "Slovakia (Villages)", "Slovakia (Town)", "Slovakia (City)"};
    default: break;
    }
    if (b.Either(Slovakia))
        return {Slovakia, "Slovakia", "Slovakia (Villages)", "Slovakia (Town)", "Slovakia (City)"};
    // From January 85 the name changes to Czech Republic while nation stays Czechoslovakia, so the
    // tests on nation in EasternCountryId and EasternEuropeanPlace work the same under both names.
    if (InWindow(1, 85, 12, 199))
        return {Czechoslovakia, "Czech Republic", "Czech Republic (Villages)", "Czech Republic (Town)",
                "Czech Republic (City)"};
    return {Czechoslovakia, "Czechoslovakia", "Czechoslovakia (Villages)", "Czechoslovakia (Town)",
            "Czechoslovakia (City)"};
}

// Hungary and Poland split a single draw three ways, so the parts cannot overlap: for Hungary 20
// gives 52, 40 gives 19 and 80 gives 63. Czechoslovakia and Slovakia share the default.
std::int16_t EasternCountryId(const EasternCountry& c, const Battle& b)
{
    using namespace nation;
    switch (c.nation) {
    case DDR: return Random(99) <= 24 ? 63 : 54;
    case Hungary: {
        const int d = Random(99);
        return d < 33 ? 52 : (d < 66 ? 19 : 63);
    }
    case Romania: return Below(51) ? 50 : 167;
    case Bulgaria: return Below(51) ? 113 : 167;
    case Poland: {
        // A side effect on the shared option, kept even when the caller later replaces the id.
        if (b.Winter()) LocationOption = 1;
        const int d = Random(99);
        return d < 33 ? 49 : (d < 66 ? 167 : 19);
    }
    default: return 51;
    }
}

// Works in layers: a rare city ends the choice at once; otherwise the country gives an id, the
// draw b.a may replace it, and a last set of draws may add villages or a town without changing the
// id.
std::int16_t EasternEuropeanPlace(const Battle& b)
{
    using namespace nation;
    if (Below(20)) SetRailwayChance(90);
    const EasternCountry c = EasternCountryOf(b.Opponent(Russia), b);
    if (Above(94)) {
        LocationUrbanisation = static_cast<std::int16_t>(6 + Random(4));
        locations::ClearName();
        SetName(c.city);
        return 19;
    }
    SetName(c.name);
    // Must run even though the bands below may discard its id, because for Poland it also sets the
    // winter option.
    std::int16_t id = EasternCountryId(c, b);
    // b.a was drawn once in PickBattleLocation. A value of 50 gives 127, 20 or 60 gives 35, and 70
    // gives 16 for the four nations listed but leaves Poland, DDR and Bulgaria with their own id.
    // From 75 up the country's id stands.
    if (b.a >= 46 && b.a <= 54) {
        id = 127;
    } else if (b.a < 46 || (b.a >= 55 && b.a <= 64)) {
        id = 35;
    } else if (b.a >= 65 && b.a <= 74 && IsOneOf(c.nation, {Czechoslovakia, Hungary, Romania, Slovakia})) {
        id = 16;
        if (Below(30)) LocationUrbanisation = 3;
    }
    // The draw comes first in the test, so it is used up even when a level is already set. The
    // zero test keeps the level 3 that may come with id 16.
    if (Random(99) <= 29 && LocationUrbanisation == 0) {
        LocationUrbanisation = 3;
        if (Random(100) <= 69) {
            LocationUrbanisation = 4;
            SetName(c.villages);
            if (Random(99) <= 49) {
                LocationUrbanisation = 5;
                SetName(c.town);
            }
        }
    }
    return id;
}

// Picks one of a base id and its northern variant the way the Mediterranean places do.
std::int16_t ItalyBlock(const Battle& b)
{
    SetSummerSavannah();
    if (Below(20)) SetRailwayChance(90);
    // Drawn before the branch, so both sides of it use the same number of draws.
    const int a = Random(99);
    std::int16_t id;
    SetName("Italy");
    if (Below(81)) {
        id = a < 81 ? 221 : 224;
    } else {
        SetName("Northern Italy");
        id = 239;
    }
    (void)b;
    // The city step swaps the id for 19 and sets the level to 6 + Random(3). Villages and towns
    // keep the id chosen above.
    Ladder(60, 70, 70, {"Italy - Villages", "Italy - Town", "Italy - Urban"}, id, 19, 6, 3);
    return id;
}

// An opponent not handled here gives -1, which leaves the pair to later stages. Russia against
// Finland, for example, is settled by FinlandPlace.
std::int16_t RussiaBlock(const Battle& b)
{
    using namespace nation;
    const int opp = b.Opponent(Russia);
    if (IsOneOf(opp, {Poland, DDR, Czechoslovakia, Hungary, Romania, Slovakia, Bulgaria}))
        return EasternEuropeanPlace(b);
    if (opp == Italy) return ItalyBlock(b);
    if (opp == Ukraine) {
        if (Below(20)) SetRailwayChance(90);
        if (b.Winter()) LocationOption = 1;
        return locations::PickBorderPlace(b, locations::kUkraineRussia);
    }
    if (opp == Russia) return Args(PickRussianLocation, b);
    return -1;
}

// Portugal and Spain share these draws and differ in names and in the climate set by mild. A draw
// below 71 gives open country; the rest give a town or city, all with id 2.
std::int16_t IberianBlock(const char* name, const char* town, const char* urban, bool mild)
{
    SetSummerSavannah();
    if (mild) LocationClimate = 96;
    SetName(name);
    const int a = Random(99), b = Random(99);
    // b is tested first: b = 80 gives 107 whatever a is, while b = 10 gives 2 for a = 80 and 16
    // for a = 30.
    if (Below(71)) return b >= 61 ? 107 : (a >= 61 ? 2 : 16);
    LocationUrbanisation = 5;
    SetName(town);
    if (Above(66)) {
        LocationUrbanisation = static_cast<std::int16_t>(7 + Random(3));
        SetName(urban);
    }
    return 2;
}

// Two draws in three or so choose id 14 over 49. The ladder replaces either with 19 at its city
// step, at level 7 + Random(3).
std::int16_t DenmarkBlock(const Battle& b)
{
    SetName("Denmark");
    const int a = Random(99);
    locations::WinterRule(b.month, false);
    if (Below(20)) SetRailwayChance(90);
    std::int16_t id = a < 67 ? 14 : 49;
    Ladder(80, 60, 80, {"Denmark - Villages", "Denmark - Town", "Aarhus, Denmark"}, id, 19, 7, 3);
    return id;
}

// The first draw splits open country from built-up places. 40 then 80 gives farmland; 80, 30, 70
// gives Beirut; 80 then 70 gives the town. Built-up places drop the theme id for 38.
std::int16_t IsraelAgainstLebanon()
{
    std::int16_t id = PickRandomTheme(0);
    SetName("Lebanon");
    if (Random(99) < 61) {
        if (Random(99) >= 71) {
            LocationUrbanisation = 1;
            LocationSavannah = 1;
            // Farmland clears the arid flag, whereas the built-up branch below sets it. Both use
            // climate 96.
            LocationArid = 0;
            LocationClimate = 96;
            SetName("Lebanon (Farmland)");
            id = 38;
        }
        return id;
    }
    LocationArid = 1;
    LocationClimate = 96;
    LocationUrbanisation = 4;
    SetName("Lebanon (Villages)");
    if (Random(99) < 61) {
        if (Random(99) >= 61) {
            LocationUrbanisation = static_cast<std::int16_t>(8 + Random(2));
            SetName("Beirut");
        }
    } else {
        LocationUrbanisation = 5;
        SetName("Lebanon (Town)");
    }
    return 38;
}

// The side is drawn first and kept in westBank, because the city names further down depend on it.
// Built-up levels keep the theme id; farmland is the one outcome that changes it.
std::int16_t IsraelAgainstPalestinians()
{
    std::int16_t id = PickRandomTheme(0);
    SetName("Gaza Strip");
    const bool westBank = Above(50);
    if (westBank) SetName("West Bank");
    const int first = Random(99);
    if (first > 40) {
        LocationUrbanisation = 4;
        if (Above(40)) {
            LocationUrbanisation = 5;
            if (Above(40)) {
                LocationUrbanisation = static_cast<std::int16_t>(6 + Random(3));
                static constexpr const char* kWestBank[] = {"Nablus", "Ramallah", "Hebron", "Jenin"};
                static constexpr const char* kGaza[] = {"Gaza", "Rafah", "Khan Yunis"};
                if (westBank) {
                    SetName(kWestBank[0]);
                    // Each later name replaces the one before it when its draw beats 33, so the
                    // last success decides and later names are favoured. Draws of 50, 20 and 10
                    // end at Ramallah; 50, 20 and 40 end at Jenin.
                    for (int i = 1; i < 4; ++i)
                        if (Above(33)) SetName(kWestBank[i]);
                } else {
                    SetName(kGaza[0]);
                    for (int i = 1; i < 3; ++i)
                        if (Above(33)) SetName(kGaza[i]);
                }
            }
        }
    } else if (Random(90) > 66) {
        LocationUrbanisation = 3;
        LocationSavannah = 1;
        LocationArid = 0;
        LocationClimate = 96;
        SetName("Israel (Farmland)");
        id = 38;
    }
    return id;
}

// id is what the European stage found. It matters only for opponents without a branch of their
// own: Israel against Spain keeps the id from IberianBlock, while an opponent with no place yet
// gets a random theme.
std::int16_t IsraelBlock(const Battle& b, std::int16_t id)
{
    using namespace nation;
    const int opp = b.Opponent(Israel);
    if (opp == Egypt) {
        id = PickRandomTheme(1);
        SetName("Sinai");
    } else if (opp == Syria || opp == Iraq) {
        id = PickRandomTheme(0);
        SetName("Golan");
        if (Random(99) >= 71) {
            SetName("Golan Heights");
            id = Below(51) ? 59 : 72;
        }
    } else if (opp == Jordan) {
        // The theme id is provisional. One draw of 71 or more replaces it with 70; failing that, a
        // second such draw turns it into farmland.
        id = PickRandomTheme(Below(60) ? 1 : 0);
        SetName("Jordan");
        if (Random(99) >= 71) {
            id = 70;
        } else if (Random(99) >= 71) {
            LocationSavannah = 1;
            LocationArid = 0;
            LocationClimate = 96;
            SetName("Jordan (Farmland)");
            id = 38;
        }
    } else if (opp == Lebanon) {
        id = IsraelAgainstLebanon();
    } else if (opp == PLO || opp == Israel) {
        id = IsraelAgainstPalestinians();
    } else if (opp == Uganda) {
        LocationTreeOptionA = 1;
        LocationSavannah = 1;
        LocationArid = 0;
        LocationClimate = 96;
        LocationUrbanisation = static_cast<std::int16_t>(6 + Random(2));
        SetName("Kampala");
        id = 131;
    } else if (id < 0) {
        id = PickRandomTheme(0);
        SetName("Middle East");
    }
    return id;
}

// The blocks of Europe and the Middle East that run while nothing is chosen.
std::int16_t EuropeAndMiddleEast(const Battle& b)
{
    using namespace nation;
    using locations::InEurope;
    // Negative means nothing chosen yet. Most blocks below test for it, so their order is their
    // precedence when both nations have a block.
    std::int16_t id = -1;
    // InEurope does not list France, so West Germany against France is passed over here and
    // reaches the France block, where West Germany does count.
    if (b.Either(WestGermany) && InEurope(b.Opponent(WestGermany))) id = Args(PickGermanLocation, b);
    // Has no InEurope test because BelgiumBlock also handles France, which InEurope rejects.
    if (id < 0 && b.Either(Belgium)) id = BelgiumBlock(b);
    // Canada is held back so that US Army against Canada reaches CanadaBlock and its Alberta
    // ranges.
    if (id < 0 && b.Either(USArmy) && InEurope(b.Opponent(USArmy)) && b.Opponent(USArmy) != Canada)
        id = Args(PickCentralGermanLocation, b);
    if (id < 0 && b.Either(GB) && InEurope(b.Opponent(GB))) id = Args(PickNorthGermanLocation, b);
    if (id < 0 && b.Either(France) && InEurope(b.Opponent(France))) id = Args(PickFrancoGermanLocation, b);
    if (id < 0 && b.Either(Canada) && InEurope(b.Opponent(Canada))) id = CanadaBlock(b);
    if (id < 0 && b.Either(Netherlands) && InEurope(b.Opponent(Netherlands))) id = NetherlandsBlock(b);
    // Israel is excluded here and in the blocks for its other neighbours, because IsraelBlock
    // makes that choice afterwards.
    if (id < 0 && b.Either(Syria) && b.Opponent(Syria) != Israel) {
        id = PickRandomTheme(0);
        SetName("Middle East");
    }
    if (id < 0 && b.Either(Jordan) && b.Opponent(Jordan) != Israel) id = JordanBlock();
    if (id < 0 && b.Either(Egypt) && b.Opponent(Egypt) != Israel) {
        id = PickRandomTheme(1);
        SetName("Middle East");
    }
    if (id < 0 && b.Either(PLO) && b.Opponent(PLO) != Israel) id = PloBlock();
    if (id < 0 && b.Either(Lebanon) && b.Opponent(Lebanon) != Israel) id = LebanonBlock();
    if (id < 0 && b.Either(Russia)) id = RussiaBlock(b);
    if (id < 0 && b.Either(Portugal)) id = IberianBlock("Portugal", "Portugal - Town", "Portugal - Urban", true);
    // Spain and Denmark do not test id, so they replace what was found before. Spain against
    // Portugal ends with the Spanish place, and Spain against Denmark with the Danish one.
    if (b.Either(Spain)) id = IberianBlock("Spain", "Spain - Town", "Spain - Urban", false);
    if (b.Either(Denmark)) id = DenmarkBlock(b);
    return id;
}

}  // namespace

// Clears the shared settings, then runs the stages in order. Israel, the Afghan pair and the
// Balkan nations each end the choice; other battles pass to PickOtherRegions with the id found so
// far, which may be negative.
std::int16_t PickBattleLocation(std::int16_t year, std::int16_t month, std::int16_t nationA, std::int16_t nationB)
{
    ResetBattleLocation();
    // The settings are globals, and the blocks write just those they need. Without this clearing,
    // values from the battle before would show through, and tests for a level of 0 would fail.
    LocationUrbanisation = 0;
    LocationTreeOptionA = 0;
    LocationTreeOptionB = 0;
    LocationClimate = 0;
    LocationArid = 0;
    LocationOption = 0;
    LocationSavannah = 0;
    // The draw is made before any block runs and travels in the struct, so it does not depend on
    // the path taken.
    Battle battle{year, month, nationA, nationB, RandomRange1(100)};
    RandomRange1(100);

    std::int16_t id = EuropeAndMiddleEast(battle);
    // Tested after the European stage, since IsraelBlock takes that stage's id as its fallback.
    if (battle.Either(nation::Israel)) return IsraelBlock(battle, id);

    using namespace nation;
    if (battle.Either(Mujahadeen) || battle.Either(Afghanistan)) return locations::PickAfghanLocation(battle);
    if (battle.Either(Yugoslavia) || battle.Either(Bosnia) || battle.Either(Croatia) || battle.Either(Albania)) {
        LocationUrbanisation = 0;
        id = PickBalkanLocation();
        // PickBalkanLocation resets the location itself, so the climate has to be set after it.
        locations::WinterRule(month, false);
        return id;
    }
    return locations::PickOtherRegions(battle, id);
}
