// Iraq: the Iran-Iraq war, the Gulf wars and the years after them.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/locations/locations_world.h"

namespace locations {

namespace {

// A town of Iraq, raised to its city by a draw of 76 or more.
std::int16_t IraqTown(std::int16_t id)
{
    LocationUrbanisation = 5;
    SetName("Iraq - Town");
    // A town always takes 192; only the city below draws between 192 and 71.
    if (Below(76)) return 192;
    const int h = Random(99);
    LocationUrbanisation = Urban(7, 3);
    SetName("Iraq - Urban");
    return h > 50 ? 71 : 192;
    (void)id;
}

// Lets the war table decide first and goes on only when it returns 0. What follows picks the Iraqi
// or Iranian side by about one half, then may raise the place to a town and the town to a city.
std::int16_t AgainstIran(std::int16_t id)
{
    const std::int16_t war = PickIranIraqLocation();
    if (war != 0) return war;
    RailwayBelow(10, 60);
    if (Below(51)) {
        SetName("Iraq");
        RailwayBelow(10, 60);
        if (Random(99) >= 81) {
            LocationUrbanisation = 5;
            SetName("Iraq - Town");
            id = 192;
            if (Above(75)) {
                const int h = Random(99);
                LocationUrbanisation = Urban(7, 3);
                SetName("Iraq - Urban");
                // Same split as IraqTown: h below 51 keeps 192, anything higher gives 71.
                id = h < 51 ? 192 : 71;
            }
        }
        return id;
    }
    SetName("Iran");
    // Even on the Iranian side a draw above 80 moves the place into Iraq. The draw is repeated at
    // town and city level because each level sets a new name.
    if (Above(80)) SetName("Iraq");
    if (Random(99) >= 71) {
        LocationUrbanisation = 5;
        SetName("Iran - Town");
        if (Above(80)) SetName("Iraq - Town");
        id = 192;
        if (Above(66)) {
            const int h = Random(99);
            LocationUrbanisation = Urban(7, 3);
            SetName("Iran - Urban");
            // Kept apart from h so that the name and the id vary independently: h = 60 with k = 85
            // gives "Iraq - Urban" and 71.
            const int k = Random(99);
            id = h < 51 ? 192 : 71;
            if (k >= 81) SetName("Iraq - Urban");
        }
    }
    return id;
}

// The town draw comes last and replaces both name and id, so Northern Iraq and its 59 stand only
// when that draw fails.
std::int16_t AgainstNeighbours(std::int16_t id)
{
    RailwayBelow(10, 60);
    SetName("Iraq");
    if (Above(80)) {
        SetName("Northern Iraq");
        id = 59;
    }
    if (Random(99) >= 81) id = IraqTown(id);
    return id;
}

// IraqBlock calls this only from August 1990 to February 1991. The three special cases below cover
// different months, so at most one applies; otherwise the place stays "Kuwait" with the id passed
// in.
std::int16_t Kuwait(const Battle& b, int opp, std::int16_t id)
{
    using namespace nation;
    SetRailwayChance(0);
    // Undoes the arid flag that PickRandomTheme(0) set in IraqBlock.
    LocationArid = 0;
    LocationSavannah = 0;
    SetName("Kuwait");
    if (opp == GulfStates && InWindow(8, 90, 8, 90)) {
        LocationUrbanisation = 4;
        if (Below(51)) {
            if (Above(50)) {
                LocationUrbanisation = 5;
                SetName("Kuwait (Urban)");
                if (Above(50)) SetName("Al Jahra, Kuwait");
            }
        } else {
            LocationUrbanisation = Urban(7, 3);
            SetName("Kuwait City");
            if (Above(50)) SetName("Dasman Palace, Kuwait City");
            id = 71;
        }
    }
    // The date and opponent are tested before Above, so a draw is made only when the case can
    // apply.
    if ((opp == USMC || opp == GulfStates) && InWindow(2, 91, 2, 91) && Above(50)) {
        LocationUrbanisation = Urban(7, 3);
        SetName("Kuwait City");
        id = 71;
    }
    const bool january91 = InWindow(1, 91, 1, 91);
    // The two American forces reach Al Khafji on about half the draws, Saudi Arabia on any draw of
    // 21 or more.
    if (january91 && (((opp == USArmy || opp == USMC) && Above(50)) || (opp == SaudiArabia && Random(99) >= 21))) {
        LocationUrbanisation = 5;
        SetName("Al Khafji, Saudi Arabia");
        id = 71;
    }
    (void)b;
    return id;
}

// Because IraqBlock tests Kuwait and Occupation first, this covers March 1991 to February 2003.
std::int16_t AfterTheGulfWar(std::int16_t id)
{
    SetRailwayChance(0);
    SetName("Iraq");
    if (InWindow(3, 91, 3, 91)) {
        if (Below(51)) {
            SetName("Southern Iraq");
        } else {
            LocationUrbanisation = Urban(7, 3);
            SetName("Basra City, Iraq");
            id = 71;
        }
    } else if (Above(80)) {
        id = IraqTown(id);
    }
    // A separate last draw that overrides whatever was chosen above. Urbanisation goes back to 0
    // because Basra or IraqTown may have raised it.
    if (Random(99) >= 81) {
        SetName("Northern Iraq");
        LocationUrbanisation = 0;
        id = 59;
    }
    return id;
}

// Fallujah stands twice in the list and so has two chances in nine. The first two entries are the
// Baghdad ones and get a higher urbanisation; the others keep the city value set by Occupation, so
// a new entry must go after them.
void InsurgentCity()
{
    static constexpr const char* kCities[] = {"Baghdad City", "Baghdad City - Airport Area", "Ramadi City",
                                              "Fallujah City", "Samarra City", "Tikrit City", "Balad City",
                                              "Karbala City", "Fallujah City"};
    // Runs from 1 to the number of entries, hence the - 1 below; the 9 must change with the list.
    const int pick = RandomRange1(9);
    SetName(kCities[pick - 1]);
    if (pick <= 2) LocationUrbanisation = Urban(9, 3);
}

// Climbs from open country (2 or 3) through 4 and 5 to a city, each step needing a further draw.
// The id is drawn once at the start and does not change with the level reached.
std::int16_t Occupation(const Battle& b)
{
    using namespace nation;
    const std::int16_t id = PickRandomTheme(0);
    SetName("Iraq");
    RailwayBelow(10, 60);
    LocationUrbanisation = 2;
    if (Below(70)) LocationUrbanisation = 3;
    if (Above(30)) {
        LocationUrbanisation = 4;
        SetName("Iraq - Urban");
        if (Above(50)) {
            LocationUrbanisation = 5;
            SetName("Iraq - Town");
            if (Above(66)) {
                LocationUrbanisation = Urban(7, 3);
                SetName("Iraq - City");
            }
        }
    }
    const int opp = b.Opponent(Iraq);
    // Only places still in open country are moved to the Sunni Triangle, so a town or city chosen
    // above is kept. The window opens in July 2003, some months after Occupation itself starts to
    // apply.
    if ((opp == USArmy || opp == USMC) && InWindow(7, 103, 12, 120) && LocationUrbanisation < 4 && Below(88)) {
        LocationUrbanisation = 4;
        SetName("Sunni Triangle, Iraq");
        if (Above(40)) {
            LocationUrbanisation = 5;
            SetName("Iraq - Town");
            if (Above(50)) {
                LocationUrbanisation = Urban(6, 3);
                SetName("Iraq - City");
                if (Above(50)) InsurgentCity();
            }
        }
    }
    return id;
}

}  // namespace

// Picks by date and then by opponent. "Middle East" and the random theme remain for opponents with
// no case here, and for the coalition nations before August 1990.
std::int16_t IraqBlock(const Battle& b)
{
    using namespace nation;
    LocationUrbanisation = 0;
    std::int16_t id = PickRandomTheme(0);
    SetName("Middle East");
    // Must come before the opponent tests: from March 2003 it applies to every opponent, Iran
    // included, and the wider coalition window below also contains these dates.
    if (InWindow(3, 103, 12, 120)) return Occupation(b);
    const int opp = b.Opponent(Iraq);
    if (opp == Iran) return AgainstIran(id);
    if (IsOneOf(opp, {Russia, Iraq, Turkey})) return AgainstNeighbours(id);
    if (IsOneOf(opp, {France, GB, USArmy, USMC, GulfStates, SaudiArabia}) && InWindow(8, 90, 1, 120)) {
        if (InWindow(8, 90, 2, 91)) return Kuwait(b, opp, id);
        return AfterTheGulfWar(id);
    }
    return id;
}

}  // namespace locations
