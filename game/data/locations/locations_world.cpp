// The third stage of the location choice: the regions beyond Europe and the
// Middle East, block by block in a fixed order.
#include "game/data/locations/locations_world.h"

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"

namespace locations {

void RailwayBelow(int threshold, int percent)
{
    if (Below(threshold)) SetRailwayChance(static_cast<std::int16_t>(percent));
}

// Climbs like Ladder, with switches for the caller: railway adds a draw for a railway chance at
// the villages, and noTown or noCity stops the climb one step early without using the draw for
// that step.
void LadderWith(int p, int q, int r, const LadderNames& names, std::int16_t& id, std::int16_t cityId, int cityBase,
                int cityRange, LadderSteps steps)
{
    if (!Above(p)) return;
    LocationUrbanisation = 4;
    SetName(names.villages);
    if (steps.railway) RailwayBelow(10, 60);
    if (steps.noTown || !Above(q)) return;
    LocationUrbanisation = 5;
    SetName(names.town);
    if (steps.noCity || !Above(r)) return;
    LocationUrbanisation = static_cast<std::int16_t>(cityBase + Random(static_cast<std::int16_t>(cityRange)));
    SetName(names.city);
    if (cityId >= 0) id = cityId;
}

// Starts from the land's own ids, then climbs through villages, town and city. The second draw
// against 81 decides: below it the base id is returned, otherwise base is dropped and the ids are
// the same for all the lands that use this.
std::int16_t MediterraneanPlaces(const MediterraneanNames& n)
{
    SetSummerSavannah();
    const int a = Random(99);
    SetName(n.land);
    std::int16_t base;
    if (Below(81)) {
        base = a < 81 ? n.base : n.altBase;
    } else {
        SetName(n.north);
        base = 239;
    }
    if (Below(81)) return base;
    LocationUrbanisation = 4;
    const int d = Random(99);
    SetName(n.ladder.villages);
    // d was drawn before this test. With a test draw below 61, d = 30 gives 221 and d = 70 gives
    // 224; the town step uses e in the same way.
    if (Below(61)) return d < 51 ? 221 : 224;
    LocationUrbanisation = 5;
    const int e = Random(99);
    SetName(n.ladder.town);
    if (Below(61)) return e < 41 ? 19 : 221;
    LocationUrbanisation = static_cast<std::int16_t>(6 + Random(3));
    SetName(n.ladder.city);
    return 19;
}

namespace {

constexpr MediterraneanNames kGreece = {
    "Greece", "Northern Greece", {"Greece - Villages", "Greece - Town", "Greece - Urban"}, 107, 224};
constexpr MediterraneanNames kTurkey = {
    "Turkey", "Turkey (Hills)", {"Turkey - Villages", "Turkey - Town", "Turkey - Urban"}, 67, 38};
constexpr MediterraneanNames kItaly = {
    "Italy", "Northern Italy", {"Italy - Villages", "Italy - Town", "Italy - Urban"}, 221, 224};

// A first draw of 71 or more keeps the random theme. Below that, a draw of 81 or more gives the
// north, and the rest a town that may grow into a city. A draw of 40 followed by 90 gives Northern
// Iran, id 59.
std::int16_t IranPlace()
{
    ResetBattleLocation();
    RailwayBelow(10, 60);
    LocationUrbanisation = 0;
    std::int16_t id = PickRandomTheme(0);
    SetName("Iran");
    if (!Below(71)) return id;
    if (Random(99) >= 81) {
        SetName("Northern Iran");
        return 59;
    }
    LocationUrbanisation = 5;
    SetName("Iran - Town");
    if (Below(67)) return 192;
    const int h = Random(99);
    LocationUrbanisation = Urban(7, 3);
    SetName("Iran - Urban");
    return h < 51 ? 192 : 71;
}

// Against Eritrea the draws change the name and level but keep the id from the list. Against other
// opponents half or so of the draws move the battle to Mogadishu with its own id.
std::int16_t SomaliaPlace(const Battle& b)
{
    ResetBattleLocation();
    std::int16_t id = OverrideList(196, {{159, 70}, {161, 50}, {145, 70}});
    SetRailwayChance(0);
    SetName("Somalia");
    if (b.Opponent(nation::Somalia) == nation::Eritrea) {
        if (Above(50)) SetName("Eritrea");
        if (Above(90)) {
            LocationUrbanisation = 4;
            // The side is drawn again here, so a place just named Eritrea can become Somalia -
            // Villages.
            SetName(Above(50) ? "Eritrea - Villages" : "Somalia - Villages");
        }
    } else if (Above(50)) {
        id = 192;
        LocationUrbanisation = Urban(7, 3);
        SetName("Mogadishu");
    }
    return id;
}

// Picks open country first, then lets a second set of draws replace it with villages, a town or
// Grozny. The first id survives only when the draw after the railway is set fails.
std::int16_t ChechnyaPlace(const Battle& b)
{
    ResetBattleLocation();
    LocationArid = 0;
    std::int16_t id = 156;
    if (Above(50)) {
        id = Above(50) ? PickBalkanLocation() : 44;
        // PickBalkanLocation may have written a Balkan name, so this one has to come after it.
        SetName("Chechenya");
    }
    WinterRule(b.month, false);
    if (b.Winter()) LocationOption = 1;
    // Clears a railway chance that PickBalkanLocation may have set. Grozny alone can raise it
    // again below.
    SetRailwayChance(0);
    if (Above(50)) {
        id = 156;
        if (Above(60)) {
            id = 43;
            SetName("Grozny");
            RailwayBelow(70, 60);
        } else {
            LocationUrbanisation = 4;
            SetName("Chechenya - Villages");
            if (Above(60)) {
                LocationUrbanisation = 5;
                SetName("Chechenya - Town");
            }
        }
    }
    return id;
}

// Reads the level left by the picker that ran before, so it must be called after
// PickBalkanLocation, whose name it replaces. Level 3 and lower take the plain name.
void FormerUssrNames()
{
    if (LocationUrbanisation == 4) SetName("Former USSR (Villages)");
    else if (LocationUrbanisation == 5) SetName("Former USSR (town)");
    else if (LocationUrbanisation > 5) SetName("Former USSR (city)");
    else SetName("Former USSR");
}

std::int16_t RedPlace(const Battle& b)
{
    using namespace nation;
    const int opp = b.Opponent(Red);
    std::int16_t id;
    // The date outranks the opponent: from January 46 to December 87 the Balkans are used even
    // against Poland or China.
    if (InWindow(1, 46, 12, 87)) {
        id = PickBalkanLocation();
    } else if (opp == Poland) {
        SetName("Byelorussia");
        RailwayBelow(15, 80);
        id = PickBorderPlace(b, kPolandByelorussia);
    } else if (opp == Ukraine) {
        SetName("Byelorussia");
        id = PickBorderPlace(b, kUkraineByelorussia);
    } else if (opp == Russia || opp == Turkey) {
        id = PickBalkanLocation();
        FormerUssrNames();
    } else if (opp == China) {
        SetName("Former USSR");
        id = Below(61) ? 8 : 36;
        // No city id is passed, so the ladder changes just the level and name and the id stays 8
        // or 36.
        Ladder(80, 70, 70, {"FUSSR (Villages)", "FUSSR (town)", "FUSSR (city)"}, id);
    } else {
        id = PickBalkanLocation();
    }
    RailwayBelow(10, 60);
    WinterRule(b.month, false);
    return id;
}

void KirunaOrArvika()
{
    LocationUrbanisation = 5;
    SetName(Random(99) >= 41 ? "Arvika, Sweden " : "Kiruna, Sweden");
}

std::int16_t SwedishMountains(const Battle& b)
{
    SetName("Sweden (Mountains)");
    if (Above(60)) SetName("Hothagen");
    // Drawn into a variable first, so the draw is used even when the year alone decides the name.
    const bool far = Above(75);
    if (b.year == 40 || far) SetName("Riksgransen");
    return 239;
}

// One draw picks the kind of land: 20 gives 17, 40 the mountains, 50 the forests, 80 the hills, 90
// the north, and 95 or more a named town. A settlement may then be added.
std::int16_t SwedenInland(const Battle& b)
{
    const int d = Random(99);
    std::int16_t id;
    if (d < 34) {
        id = 17;
    } else if (d <= 44) {
        id = SwedishMountains(b);
    } else if (d <= 69) {
        SetName("Sweden (Forests)");
        if (Above(60)) SetName("Dalsland");
        id = 227;
    } else if (d <= 84) {
        SetName("Sweden (Hills)");
        id = 44;
    } else if (d <= 94) {
        SetName("Northern Sweden");
        id = 19;
    } else {
        KirunaOrArvika();
        id = 17;
    }
    // Mountains take no settlement, and the level test keeps the town set by KirunaOrArvika from
    // being renamed.
    if (id != 239 && Above(70) && LocationUrbanisation == 0) {
        LocationUrbanisation = 4;
        SetName("Sweden (Villages)");
        if (Above(60)) {
            LocationUrbanisation = 5;
            SetName("Sweden (Town)");
        }
    }
    return id;
}

// From 95 up a named town, 80 to 94 the north east, 40 to 79 the hills. At 39 or less a second
// draw of 81 or more gives Haparanda, otherwise id 15.
std::int16_t SwedenEast()
{
    const int d = Random(99);
    if (d > 39) {
        if (d > 94) {
            SetName(Random(99) >= 41 ? "Arvika, Sweden " : "Kiruna, Sweden");
            return 17;
        }
        if (d > 79) {
            SetName("North Eastern Sweden");
            return 19;
        }
        SetName("Sweden (Hills)");
        return 231;
    }
    if (Random(99) >= 81) {
        if (Above(40)) LocationUrbanisation = 5;
        SetName("Haparanda");
        return 141;
    }
    return 15;
}

// The opponent sets the odds. Against Norway a draw of 34 or more gives the mountains, and against
// Russia or Finland the same draw gives the east. Others go inland without that draw.
std::int16_t SwedenPlace(const Battle& b)
{
    using namespace nation;
    ResetBattleLocation();
    RailwayBelow(15, 70);
    WinterRule(b.month, true);
    if (b.Either(Norway) && !Below(34)) return SwedishMountains(b);
    const bool east = b.Either(Russia) || b.Either(Finland);
    if (!east || Below(34)) return SwedenInland(b);
    return SwedenEast();
}

// One draw is tested from the top down, so each branch can rely on the higher ones having
// returned. 95 gives the Danube Basin, 75 the Tyrol or id 235, 65 id 63, 50 id 66, and below 40
// the village ladder.
std::int16_t AustriaPlace(const Battle& b)
{
    ResetBattleLocation();
    LocationTreeOptionA = 1;
    WinterRule(b.month, false);
    RailwayBelow(10, 60);
    const int d = Random(99);
    if (d >= 90) {
        SetName("Austria - Danube Basin");
        return 38;
    }
    SetName("Austria");
    if (d >= 70) {
        if (Above(39)) {
            SetName("Austria - Tyrol");
            return 239;
        }
        LocationUrbanisation = 3;
        return 235;
    }
    if (d >= 60) return 63;
    if (d >= 40) {
        LocationRoadCode = 255;
        if (Below(70)) LocationUrbanisation = 3;
        return 66;
    }
    std::int16_t id = 231;
    Ladder(50, 50, 50, {"Austria - Villages", "Austria - Town", "Austria - Urban"}, id);
    return id;
}

// Splits its draw from the top down like AustriaPlace, with Alpine ground from 70 to 89 and the
// ladder below 40. The railway chance stays 0 in each branch.
std::int16_t SwitzerlandPlace(const Battle& b)
{
    ResetBattleLocation();
    LocationTreeOptionA = 1;
    SetRailwayChance(0);
    WinterRule(b.month, false);
    LocationRoadCode = 255;
    SetName("Switzerland");
    const int d = Random(99);
    if (d >= 90) return 201;
    if (d >= 70) {
        SetName("Switzerland - Alpine");
        return 239;
    }
    if (d >= 60) {
        SetName("Switzerland - Farmland");
        if (Above(70)) {
            LocationUrbanisation = 5;
            SetName("Switzerland (Town)");
        }
        return 63;
    }
    if (d >= 40) {
        if (Below(70)) LocationUrbanisation = 3;
        return 231;
    }
    std::int16_t id = 66;
    Ladder(50, 60, 80, {"Switzerland - Villages", "Switzerland - Town", "Switzerland - Urban"}, id);
    return id;
}

// Empties the name as well, which matters for NorthChina: its ids 13 and 106 carry no name until
// the ladder gives one.
void ClearForTheEast()
{
    LocationUrbanisation = 0;
    LocationRoadCode = -1;
    LocationClimate = 0;
    ClearName();
}

// d comes from ChinaPlace, which drew it before deciding between north and south. Farmland and
// mountains return early and so skip the ladder; just ids 13 and 106 reach it.
std::int16_t NorthChina(const Battle& b, int d)
{
    LocationTreeOptionA = 1;
    std::int16_t id;
    if (d < 40) {
        id = 13;
    } else if (d < 80) {
        id = 106;
    } else if (d < 95) {
        SetName("China - Farmland");
        if (Above(70)) {
            LocationUrbanisation = 5;
            SetName("China (Town)");
        }
        return 63;
    } else {
        WinterRule(b.month, false);
        SetName("China - Mountains");
        return 239;
    }
    Ladder(50, 60, 70, {"China - Villages", "China - Town", "China - Urban"}, id, -1, 7, 3);
    return id;
}

// South China and Taiwan: a ladder without the town at ID 163 and without the city at 200.
void SouthernLadder(int r, const LadderNames& names, std::int16_t& id)
{
    // The conditions look at the id before the climb, and no city id is passed, so the id comes
    // out unchanged.
    LadderWith(50, 60, r, names, id, -1, 7, 2, {false, id == 163, id == 200});
}

std::int16_t ChinaPlace(const Battle& b)
{
    using namespace nation;
    ResetBattleLocation();
    RailwayBelow(10, 60);
    const int opp = b.Opponent(China);
    if (IsOneOf(opp, {NVietnam, SVietnam, Red, Cambodia, VietCong})) return -1;
    if (opp == India) {
        SetRailwayChance(0);
        ClearForTheEast();
        LocationUrbanisation = 1;
        LocationTreeOptionA = 1;
        LocationArid = 1;
        // October to March wraps round the year end, hence the "or". Those months swap the arid
        // flag for climate 2.
        if (b.month >= 10 || b.month <= 3) {
            LocationClimate = 2;
            LocationArid = 0;
        }
        SetName("Himalayas");
        if (Above(49)) return 59;
        LocationSavannah = 0;
        return 239;
    }
    ClearForTheEast();
    const int d = Random(99);
    if (Below(71)) return NorthChina(b, d);
    LocationTreeOptionA = 0;
    SetName("South China");
    std::int16_t base = 116;
    // The rarer base 101 brings a higher level with it; the overrides below can still replace the
    // id while that level stays.
    if (Random(99) >= 91) {
        LocationUrbanisation = 2;
        base = 101;
    }
    const int h = Random(99), k = Random(99);
    std::int16_t id;
    if (Below(81)) {
        // With h = 85, k = 30 gives 94 and k = 90 gives 200. If neither beats 80, the base is
        // kept.
        id = OverrideByDraws(base, {{94, 80}, {200, 80}}, {h, k});
    } else {
        LocationUrbanisation = 2;
        id = 86;
    }
    // Comes before the ladder on purpose of the rule there: id 163 stops the climb at villages.
    if (Above(80)) id = 163;
    SouthernLadder(70, {"South China - Villages", "South China - Town", "South China - Urban"}, id);
    return id;
}

std::int16_t TaiwanPlace(const Battle& b)
{
    using namespace nation;
    ResetBattleLocation();
    RailwayBelow(10, 60);
    if (IsOneOf(b.Opponent(Taiwan), {SKorea, NVietnam, SVietnam, Cambodia, VietCong})) return -1;
    ClearForTheEast();
    // The result is dropped, but it uses up one draw ahead of those below.
    Random(99);
    LocationTreeOptionA = 0;
    SetName("Taiwan");
    std::int16_t base = 116;
    if (Random(99) >= 91) {
        LocationUrbanisation = 3;
        base = 101;
    }
    const int h = Random(99);
    std::int16_t id;
    if (Below(81)) {
        id = h > 80 ? 94 : base;
    } else {
        LocationUrbanisation = 3;
        id = 86;
    }
    if (Above(80)) {
        LocationUrbanisation = 1;
        id = 163;
    }
    // Tested after 163 and so wins over it, while the level of 1 set with 163 stays unless the
    // ladder raises it.
    if (Above(80)) id = 200;
    SouthernLadder(60, {"Taiwan - Villages", "Taiwan - Town", "Taiwan - Urban"}, id);
    return id;
}

// For the long list of opponents it hands back the id it was given, so the place found by an
// earlier block stands and nothing is reset.
std::int16_t AustraliaPlace(const Battle& b, std::int16_t id)
{
    using namespace nation;
    const int opp = b.Opponent(Australia);
    if (IsOneOf(opp, {Israel, PLO, China, Iraq, NKorea, Mujahadeen, NVietnam, SVietnam, Pakistan, Afghanistan,
                      Libya, Red, SouthAfrica, Thailand, Chad, Kenya, Chechnya, VietCong, Zimbabwe, Rhodesia,
                      Somalia, Uganda}))
        return id;
    // IndonesiaPlace runs later for this pair in PickOtherRegions and sets the final id.
    if (opp == Indonesia) {
        SetRailwayChance(0);
        return 0;
    }
    ResetBattleLocation();
    LocationTreeOptionA = 1;
    LocationRoadCode = 255;
    LocationUrbanisation = 2;
    if (opp == Slovakia) {
        RailwayBelow(10, 60);
        return 18;
    }
    LocationArid = 1;
    RailwayBelow(15, 60);
    id = Below(61) ? 88 : 18;
    SetName("Northern Australia");
    if (Above(70)) {
        LocationUrbanisation = 5;
        SetName("Northern Australia (Town)");
        if (Above(70)) {
            LocationUrbanisation = 7;
            SetName("Darwin, Australia");
        }
    }
    SetTerrainBySeason();
    // The Outback overrides what went before, including a town or Darwin, and clears the settings
    // SetTerrainBySeason may have made. It therefore has to follow that call.
    if (Random(99) >= 71) {
        LocationArid = 0;
        LocationSavannah = 0;
        LocationClimate = 0;
        LocationUrbanisation = 1;
        SetName("Australian Outback");
        id = Below(61) ? 153 : 34;
    }
    // Id 88 is tested first and skips the draw. The Outback ids rise to level 3, while 18 rises to
    // 5.
    if (id != 88 && Random(99) >= 91) LocationUrbanisation = (id == 153 || id == 34) ? 3 : 5;
    return id;
}

std::int16_t PakistanPlace(const Battle& b)
{
    using namespace nation;
    ResetBattleLocation();
    RailwayBelow(10, 60);
    const int opp = b.Opponent(Pakistan);
    // A draw above 60 leaves the pair without a place, so IndiaPlace fills it in later. The other
    // draws keep it in Pakistan.
    if (opp == India && Above(60)) {
        LocationTreeOptionA = 1;
        SetTerrainBySeason();
        return -1;
    }
    if (opp == Red) return -1;
    LocationTreeOptionA = 1;
    ClearName();
    SetTerrainBySeason();
    SetName("Pakistan");
    std::int16_t id = Below(81) ? 177 : 238;
    if (!Below(91)) {
        SetName("Northern Pakistan");
        LocationArid = 1;
        LocationSavannah = 0;
        return 72;
    }
    // Id 238 takes no settlement, though the draw is still used. Along the climb just the city
    // changes the id, to 15.
    if (Random(99) >= 51 && id != 238) {
        LocationUrbanisation = 4;
        SetName("Pakistan - Villages");
        if (Random(99) >= 71) {
            LocationUrbanisation = 5;
            SetName("Pakistan - Town");
            if (Random(99) >= 91) {
                LocationUrbanisation = Urban(7, 2);
                SetName("Pakistan - Urban");
                id = 15;
            }
        }
    }
    return id;
}

// self is the side asking, so Indonesia and Malaysia can share the test. The opponent and the
// window from January 46 to December 66 must both match.
bool BorneoYears(const Battle& b, int self)
{
    using namespace nation;
    return IsOneOf(b.Opponent(self), {GB, Australia, India, Malaysia}) && InWindow(1, 46, 12, 66);
}

std::int16_t Borneo()
{
    LocationUrbanisation = 1;
    SetName("Borneo");
    return 73;
}

std::int16_t IndonesiaPlace(const Battle& b)
{
    ResetBattleLocation();
    LocationTreeOptionA = 0;
    ClearName();
    // This case returns in each of its branches, so the general Indonesian list below applies only
    // outside it. A draw below 34 gives Malaya, otherwise Borneo.
    if (BorneoYears(b, nation::Indonesia)) {
        LocationTreeOptionA = 1;
        SetRailwayChance(0);
        if (!Below(34)) return Borneo();
        SetName("Malaya");
        LocationUrbanisation = 2;
        if (Above(60)) LocationUrbanisation = 4;
        return 74;
    }
    if (b.Opponent(nation::Indonesia) == nation::Australia && Above(80)) {
        LocationTreeOptionA = 1;
        SetName("Timor");
        LocationUrbanisation = 1;
        return 219;
    }
    if (!Below(91)) {
        SetName("Indonesia (Highlands)");
        LocationUrbanisation = 1;
        return 219;
    }
    LocationUrbanisation = 2;
    SetName("Indonesia");
    RailwayBelow(10, 60);
    // Five draws are taken and the last success wins. If the first and third succeed, the id goes
    // from 116 to 101 and then to 81.
    std::int16_t id = OverrideList(116, {{101, 80}, {83, 80}, {81, 80}, {238, 80}, {200, 80}});
    Ladder(50, 70, 90, {"Indonesia - Villages", "Indonesia - Town", "Indonesia - Urban"}, id, 81);
    return id;
}

std::int16_t MalaysiaPlace(const Battle& b)
{
    ResetBattleLocation();
    ClearName();
    LocationUrbanisation = 2;
    LocationTreeOptionA = 1;
    SetName("Malaysia");
    RailwayBelow(10, 60);
    // The list is drawn before the Borneo tests, so its five draws are used even when Borneo then
    // replaces the id.
    std::int16_t id = OverrideList(80, {{78, 50}, {93, 70}, {238, 90}, {116, 55}, {200, 80}});
    if (BorneoYears(b, nation::Malaysia) && Above(33)) return Borneo();
    // Opponent gives back Malaysia when both sides are Malaysia, which is how a battle of the
    // nation against itself is recognised.
    if (b.Opponent(nation::Malaysia) == nation::Malaysia && Above(50)) return Borneo();
    Ladder(60, 70, 70, {"Malaysia - Villages", "Malaysia - Town", "Malaysia - Urban"}, id, 81);
    return id;
}

std::int16_t FinlandPlace(const Battle& b)
{
    using namespace nation;
    ResetBattleLocation();
    RailwayBelow(10, 60);
    WinterRule(b.month, true);
    const int opp = b.Opponent(Finland);
    if (opp == Sweden) return -1;
    if (opp == Norway && Above(75)) return 7;
    LocationTreeOptionA = 1;
    ClearName();
    // The seven draws are made up front, so they are used even when the choice falls on id 19.
    int d[7];
    for (int& v : d) v = Random(99);
    std::int16_t id;
    if (Below(81)) {
        id = OverrideByDraws(15, {{23, 80}, {24, 80}, {25, 80}, {22, 80}, {123, 80}, {124, 80}, {125, 80}},
                             {d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
    } else {
        SetName("Finland");
        return 19;
    }
    if (!Above(50)) return id;
    LocationUrbanisation = 4;
    SetName("Finland - Villages");
    if (!Above(70)) return id;
    LocationUrbanisation = 5;
    SetName("Finland - Town");
    if (!Above(90)) return id;
    // A draw of 56 or more gives 141 and keeps the town's name and level; below that the place
    // becomes a city with id 15.
    if (!Below(56)) return 141;
    LocationUrbanisation = Urban(7, 2);
    SetName("Finland - Urban");
    return 15;
}

std::int16_t CyprusPlace()
{
    ResetBattleLocation();
    SetRailwayChance(0);
    SetName("Cyprus");
    const int a = Random(99);
    LocationUrbanisation = 3;
    LocationTreeOptionA = 1;
    const int b = Random(99);
    std::int16_t id = a < 67 ? 104 : 221;
    if (b < 67) {
        // Each test takes a fresh draw. 80 goes to the hills, ids 239 or 225, while 50 followed by
        // 80 gives farmland. Two failures keep the id chosen from a.
        if (Above(75)) {
            id = Random(99) >= 51 ? 239 : 225;
        } else if (Above(75)) {
            LocationUrbanisation = 3;
            SetName("Cyprus - Farmland");
            id = 63;
        }
    } else {
        LocationUrbanisation = 4;
        SetName("Cyprus - Villages");
        if (Above(50)) {
            LocationUrbanisation = 5;
            SetName("Cyprus - Town");
            if (Above(50)) id = 217;
        }
    }
    SetSummerSavannah();
    return id;
}

// Against opponents other than Russia the id passes through and just the railway draw is added.
// Against Russia the steps overwrite each other: 7, then 8, then 53.
std::int16_t Marines(const Battle& b, std::int16_t id)
{
    RailwayBelow(15, 60);
    if (b.Opponent(nation::USMC) != nation::Russia) return id;
    LocationUrbanisation = 0;
    id = 7;
    if (Random(99) >= 51) {
        SetName("Kamchatka");
        id = 8;
    }
    if (Above(85)) {
        SetName("The Baltic");
        id = 53;
    }
    // From October to December 62 Cuba replaces whichever place the draws gave; outside that
    // window the winter rule applies instead.
    if (InWindow(10, 62, 12, 62)) {
        LocationTreeOptionA = 1;
        SetName("Cuba");
        id = 65;
    } else {
        WinterRule(b.month, false);
    }
    return id;
}

// Ids 104, 225 and 217 are reached by up to three draws. The villages step keeps the plain name,
// so level 4 still reads Cyprus.
std::int16_t TurkeyInCyprus()
{
    SetSummerSavannah();
    SetName("Cyprus");
    LocationUrbanisation = 3;
    LocationTreeOptionA = 1;
    if (Below(67)) return Random(99) >= 76 ? 225 : 104;
    LocationUrbanisation = 4;
    if (Below(67)) return 104;
    SetName("Cyprus - Town");
    LocationUrbanisation = 5;
    return Below(51) ? 104 : 217;
}

std::int16_t TurkeyPlace(const Battle& b)
{
    ResetBattleLocation();
    RailwayBelow(10, 60);
    // The battle against Greece can fall in three lands: a draw of 70 gives Greece, 30 then 60
    // gives Cyprus, and 30 then 20 gives Turkey.
    if (b.Opponent(nation::Turkey) == nation::Greece) {
        if (Above(50)) return MediterraneanPlaces(kGreece);
        if (Above(40)) return TurkeyInCyprus();
    }
    return MediterraneanPlaces(kTurkey);
}

std::int16_t JapanPlace(const Battle& b)
{
    ResetBattleLocation();
    RailwayBelow(10, 60);
    // Opponents other than Russia get a fixed id. The northern places and the Kuriles below belong
    // to the Russian case.
    if (b.Opponent(nation::Japan) != nation::Russia) return 5;
    LocationTreeOptionA = 1;
    LocationUrbanisation = 0;
    if (!Below(71)) {
        SetName("Kuriles");
        WinterRule(b.month, false);
        return 8;
    }
    std::int16_t id = 10;
    if (Random(99) >= 51) {
        SetName("Northern Japan");
        id = 14;
    }
    LocationUrbanisation = 3;
    if (Above(60)) {
        LocationUrbanisation = 4;
        if (Above(60)) {
            LocationUrbanisation = 5;
            SetName("Japan - Town");
        }
    }
    return id;
}

std::int16_t DryMiddleEast()
{
    ResetBattleLocation();
    LocationUrbanisation = 0;
    std::int16_t id;
    if (Below(71)) {
        const int a = Random(99), b = Random(99), c = Random(99);
        id = OverrideByDraws(32, {{3, 50}, {34, 50}, {151, 50}}, {a, b, c});
        // Tested after the three overrides, so 33 replaces whichever of them won.
        if (Above(50)) id = 33;
    } else {
        id = PickRandomTheme(0);
    }
    SetName("Middle East");
    if (Above(85)) {
        LocationUrbanisation = 5;
        if (Above(70)) LocationUrbanisation = 7;
    }
    return id;
}

std::int16_t YemenPlace()
{
    ResetBattleLocation();
    SetName("Yemen");
    const std::int16_t h = PickRandomTheme(0);
    const std::int16_t id = Random(99) >= 67 ? 72 : h;
    if (Above(80)) {
        LocationUrbanisation = 4;
        SetName("Yemen - Urban");
    }
    return id;
}

std::int16_t UkrainePlace(const Battle& b)
{
    ResetBattleLocation();
    SetName("Ukraine");
    RailwayBelow(20, 90);
    if (b.Winter()) LocationOption = 1;
    if (Above(94)) {
        LocationUrbanisation = Urban(6, 4);
        SetName("Ukraine (City)");
        return 19;
    }
    bool named = false;
    // BorderBandId can set a level for the border, which is why the test below asks for level 0.
    // Its named result is not used; the name is written again after the call.
    const std::int16_t id = BorderBandId(Random(99), kUkraineRussia, named);
    SetName("Ukraine");
    if (Below(30) && LocationUrbanisation == 0) {
        LocationUrbanisation = 3;
        if (Random(100) < 70) {
            LocationUrbanisation = 4;
            SetName("Ukraine (Villages)");
            if (Below(50)) {
                LocationUrbanisation = 5;
                SetName("Ukraine (Town)");
            }
        }
    }
    return id;
}

std::int16_t IndiaPlace()
{
    ResetBattleLocation();
    LocationTreeOptionA = 1;
    ClearName();
    SetTerrainBySeason();
    SetName("India");
    std::int16_t id = Random(99) >= 81 ? 238 : 177;
    if (!Below(91)) {
        SetName("Northern India");
        LocationArid = 1;
        LocationSavannah = 0;
        return 72;
    }
    // Id 238 has no ladder. For 177 the city step changes the id to 15.
    if (id != 238) Ladder(50, 70, 70, {"India - Villages", "India - Town", "India - City"}, id, 15);
    return id;
}

// The id comes from the list alone and is not changed by the climb. The villages level keeps the
// general name.
std::int16_t EasternEurope()
{
    ResetBattleLocation();
    RailwayBelow(15, 70);
    SetName("Eastern Europe");
    const std::int16_t id = OverrideList(51, {{1, 70}, {231, 70}, {19, 80}});
    if (Above(50)) {
        LocationUrbanisation = 4;
        if (Above(70)) {
            LocationUrbanisation = 5;
            SetName("Eastern Europe - Town");
            if (Above(70)) {
                LocationUrbanisation = Urban(7, 2);
                SetName("Eastern Europe - City");
            }
        }
    }
    return id;
}

std::int16_t EthiopiaPlace()
{
    // Starts from the id that the reset returns, which stands when both draws fail. When both
    // succeed, 72 wins over 161.
    std::int16_t id = ResetBattleLocation();
    if (Above(80)) {
        id = 161;
        SetName("Ethiopia");
    }
    if (Above(50)) {
        id = 72;
        SetName("Ethiopia");
    }
    if (Above(80)) LocationUrbanisation = 4;
    return id;
}

std::int16_t PragueSpring()
{
    ResetBattleLocation();
    const std::int16_t id = OverrideList(16, {{19, 50}, {239, 50}, {51, 50}});
    SetRailwayChance(10);
    // Success here sets level 3 and so blocks the climb below, which starts only from level 0.
    if (Below(30)) LocationUrbanisation = 3;
    SetName("Czechoslovakia");
    if (Below(30) && LocationUrbanisation == 0) {
        LocationUrbanisation = 3;
        if (Random(100) < 70) {
            LocationUrbanisation = 4;
            SetName("Czechoslovakia (Villages)");
            if (Random(100) < 40) {
                LocationUrbanisation = 5;
                SetName("Czechoslovakia (Town)");
                if (Random(100) < 40) {
                    LocationUrbanisation = 8;
                    SetName("Czechoslovakia (City)");
                }
            }
        }
    }
    return id;
}

bool IsAmericas(const Battle& b)
{
    using namespace nation;
    for (int n : {Green, Argentina, Brazil, Ecuador, ElSalvador, Nicaragua, Peru, Uruguay, Paraguay, Cuba, Chile})
        if (b.Either(n)) return true;
    return false;
}

bool IsSouthernAfrica(const Battle& b)
{
    using namespace nation;
    for (int n : {SouthAfrica, Angola, Nigeria, Zimbabwe, Mozambique, Tanzania, Uganda, Rhodesia})
        if (b.Either(n)) return true;
    return false;
}

bool IsEasternEurope(const Battle& b)
{
    using namespace nation;
    for (int n : {Slovakia, Poland, Czechoslovakia, Hungary, Romania, Bulgaria, DDR})
        if (b.Either(n)) return true;
    return false;
}

}  // namespace

// Blocks that do not test id replace what was found before, so the later one wins when both
// nations have a block; those that test for a negative id just fill a gap. West Germany against GB
// matches none of them and keeps its European id.
std::int16_t PickOtherRegions(const Battle& b, std::int16_t id)
{
    using namespace nation;
    if (b.Either(Norway)) {
        LocationUrbanisation = 0;
        id = 7;
        WinterRule(b.month, true);
    }
    // Iran against Iraq is left to IraqBlock further down.
    if (b.Either(Iran) && b.Opponent(Iran) != Iraq) id = IranPlace();
    if (b.Either(Somalia)) return SomaliaPlace(b);
    if (b.Either(Chechnya)) return ChechnyaPlace(b);
    // AmericasBlock can set this to pass over the blocks from Red to southern Africa and go on at
    // Korea.
    bool skipToKorea = false;
    if (IsAmericas(b)) id = AmericasBlock(b, skipToKorea);
    if (!skipToKorea) {
        if (b.Either(Red)) id = RedPlace(b);
        if (b.Either(Sweden)) id = SwedenPlace(b);
        if (b.Either(NVietnam) || b.Either(SVietnam) || b.Either(Cambodia) || b.Either(VietCong))
            return IndochinaBlock(b);
        if (b.Either(Thailand)) id = SoutheastAsiaBlock();
        if (IsSouthernAfrica(b)) id = SouthernAfricaBlock(b, id);
    }
    // China counts as a Korean battle from January 50 to December 53 whoever the opponent is. The
    // return below then keeps ChinaPlace from replacing the Korean place.
    const bool chinaInKorea = b.Either(China) && InWindow(1, 50, 12, 53);
    if (b.Either(NKorea) || b.Either(SKorea) || chinaInKorea) {
        id = KoreaBlock(b);
        if (b.Either(China)) return id;
    }
    if (b.Either(Austria)) id = AustriaPlace(b);
    if (b.Either(Switzerland)) id = SwitzerlandPlace(b);
    if (b.Either(China)) id = ChinaPlace(b);
    if (b.Either(Taiwan)) id = TaiwanPlace(b);
    if (b.Either(Australia)) id = AustraliaPlace(b, id);
    // Runs once for each of the listed nations taking part, so for Libya against Chad the second
    // run, for Chad, decides.
    for (int n : {Libya, Chad, Algeria, Sudan, Kenya})
        if (b.Either(n)) id = NorthAfricaBlock(b, n);
    if (b.Either(Pakistan)) id = PakistanPlace(b);
    if (b.Either(Indonesia)) id = IndonesiaPlace(b);
    if (b.Either(Malaysia)) id = MalaysiaPlace(b);
    if (b.Either(Finland)) id = FinlandPlace(b);
    if (b.Either(Cyprus)) id = CyprusPlace();
    if (b.Either(USMC)) id = Marines(b, id);
    if (b.Either(Turkey)) {
        // CyprusPlace has already chosen for this pair, and TurkeyPlace would replace its result.
        if (b.Opponent(Turkey) == Cyprus) return id;
        id = TurkeyPlace(b);
    }
    if (b.Either(Japan)) id = JapanPlace(b);
    if (b.Either(Iraq)) id = IraqBlock(b);
    // From here several blocks act just as fallbacks, so a place found by an earlier stage is
    // kept.
    if (id < 0 && (b.Either(SaudiArabia) || b.Either(GulfStates) || b.Either(Egypt) || b.Either(Syria) ||
                   b.Either(Libya)))
        id = DryMiddleEast();
    if (b.Either(Yemen) || b.Either(SouthYemen)) id = YemenPlace();
    if (id < 0 && b.Either(Ukraine)) id = UkrainePlace(b);
    if (id < 0 && b.Either(India)) id = IndiaPlace();
    if (id < 0 && IsEasternEurope(b)) id = EasternEurope();
    if (b.Either(Italy)) {
        if (id < 0) id = ResetBattleLocation();
        // Applies to a place chosen earlier as well. The Italian place itself is picked only if
        // the id is still negative after the reset.
        RailwayBelow(10, 60);
        if (id < 0) id = MediterraneanPlaces(kItaly);
    }
    if (b.Either(Eritrea)) id = ResetBattleLocation();
    // Tested after Eritrea, so Ethiopia decides a battle between the two.
    if (b.Either(Ethiopia)) id = EthiopiaPlace();
    // Picked again so that Thailand's place stands over those of blocks in between, such as
    // MalaysiaPlace.
    if (b.Either(Thailand)) id = SoutheastAsiaBlock();
    if (id < 0 && b.Either(UnitedNations) &&
        IsOneOf(b.Opponent(UnitedNations), {France, GB, Russia, USArmy, USMC, WestGermany}) && Above(60)) {
        ResetBattleLocation();
        id = PickBalkanLocation();
        // Keeps a chance that PickBalkanLocation has set and gives a small one when there is none.
        if (RailwayChance() == 0) SetRailwayChance(10);
    }
    const int czOpp = b.Opponent(Czechoslovakia);
    // Comes last so that it overrides the place found before, including the one RussiaBlock chose.
    // Either is needed because Opponent returns nationA when Czechoslovakia is on neither side.
    if (b.Either(Czechoslovakia) && b.year == 68 && (czOpp == Russia || czOpp == Poland || czOpp == Bulgaria))
        return PragueSpring();
    return id;
}

}  // namespace locations
