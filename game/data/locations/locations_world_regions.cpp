// The Americas, Indochina, southern Africa, Korea and Iraq.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/locations/locations_world.h"

namespace locations {

namespace {

constexpr LadderNames kSouthAmerica = {"South America - Villages", "South America - Town", "South America - Urban"};
constexpr LadderNames kCentralAmerica = {"Central America - Villages", "Central America - Town",
                                         "Central America - Urban"};
constexpr LadderNames kSouthernAfrica = {"Southern Africa - Villages", "Southern Africa - Town",
                                         "Southern Africa - Urban"};

// The second draw is made only when the first fails, so first gets its share outright and second
// and third split what is left. Argument order therefore matters: (65, 78, 77) favours 65, while
// (77, 78, 65) favours 77.
std::int16_t ThreeWayId(std::int16_t first, std::int16_t second, std::int16_t third)
{
    if (Below(51)) return first;
    return Below(51) ? second : third;
}

// Meant to run last in a nation's branch, because it replaces the name, urbanisation and id that
// the ladder may have left. The railway chance is not touched, and the climate changes only in
// months 5 and 6, and then only on a further draw.
void AndesMountains(const Battle& b, std::int16_t& id)
{
    LocationUrbanisation = 0;
    SetName("Andes Mountains");
    if ((b.month == 5 || b.month == 6) && Above(33)) LocationClimate = 2;
    id = 239;
}

// Tries the named hills (241), then 242, then falls back to 240. A step that fails leaves the
// cleared name and zero urbanisation for the next one, so 242 is returned without a name, while
// Darwin/Goose Green shares 240 with the nameless default.
std::int16_t Falklands()
{
    ClearName();
    LocationUrbanisation = 0;
    LocationTreeOptionB = 1;
    SetRailwayChance(0);
    if (Above(80)) {
        // One draw is cut into bands, so the order of the tests matters. A 65 fails the first
        // three and lands in the 60 to 69 band, Wireless Ridge, which is half as wide as the bands
        // before it.
        const int d = Random(99);
        if (d < 20) SetName("Mount Tumbledown");
        else if (d < 40) SetName("Two Sisters");
        else if (d < 60) SetName("Mount Longdon");
        else if (d < 70) SetName("Wireless Ridge");
        else SetName("Mount Harriet");
        return 241;
    }
    if (Above(95)) return 242;
    if (Above(90)) {
        LocationUrbanisation = 1;
        SetName("Darwin/Goose Green");
    }
    return 240;
}

// Cuba's expedition to southern Africa; the Namib behind it.
std::int16_t NamibOrHills(std::int16_t id)
{
    // Overwrites the climate, terrain flags, urbanisation and name set by the caller, so it has to
    // come after the ladder. The railway chance stays as it was; a caller that wants none here
    // must clear it itself.
    LocationClimate = 0;
    LocationArid = 0;
    LocationSavannah = 0;
    LocationUrbanisation = 0;
    SetName("Namib Desert");
    // The desert name is already set when this returns 34. Otherwise the hills name replaces it,
    // and both 72 and 174 go by that one name.
    if (Below(61)) return 34;
    SetName("Namibia (Hills)");
    return Below(61) ? 72 : 174;
    (void)id;
}

std::int16_t CubaInAfrica()
{
    LocationArid = 0;
    SetName("Southern Africa");
    SetTerrainBySeason();
    LocationClimate = 96;
    RailwayBelow(10, 60);
    std::int16_t id = -1;
    Ladder(80, 70, 75, kSouthernAfrica, id);
    // Replaces whatever id came out of the ladder call, so the result is 77 or 78 unless the Namib
    // draw below takes over.
    id = Below(51) ? 77 : 78;
    if (Random(99) >= 66) id = NamibOrHills(id);
    return id;
}

// The branches are separate ifs, not a chain: when both sides have a branch, both run and the
// later one decides the id. Argentina against Chile first gets a pick from 77, 78 and 65, then the
// Chile branch sets 65 or the Andes id 239. Moving a branch changes which nation wins such
// pairings.
void AmericasSubBlocks(const Battle& b, std::int16_t& id, bool& skip)
{
    using namespace nation;
    // Turns on the railway draw inside LadderWith. Branches that call plain Ladder either make the
    // draw themselves with RailwayBelow or keep the chance of 0 set by AmericasBlock.
    const LadderSteps rail{true, false, false};
    if (b.Either(Green) || b.Either(Uruguay) || b.Either(Paraguay)) {
        LocationArid = 0;
        id = ThreeWayId(65, 78, 77);
        SetName("South America");
        Ladder(50, 50, 50, kSouthAmerica, id);
    }
    if (b.Either(Argentina)) {
        if (b.Opponent(Argentina) == GB) {
            id = Falklands();
        } else {
            LocationArid = 0;
            id = ThreeWayId(77, 78, 65);
            SetName("South America");
            LadderWith(50, 50, 50, kSouthAmerica, id, -1, 7, 2, rail);
            if (Random(99) >= 96) AndesMountains(b, id);
        }
    }
    if (b.Either(Brazil)) {
        LocationArid = 0;
        ClearName();
        LadderWith(50, 50, 50, kSouthAmerica, id, -1, 7, 2, rail);
        // Assigned after the ladder on purpose of order: the ladder receives id by reference, and
        // 65 must stand whichever step it reached.
        id = 65;
    }
    if (b.Either(Ecuador)) {
        LocationArid = 0;
        // Drawn before the place is chosen, so the railway chance can apply to the Cenepa region
        // as well as to the ladder's places.
        RailwayBelow(10, 60);
        SetName("Central America");
        if (b.Opponent(Ecuador) == Peru && Above(60)) {
            SetName("Cenepa Region");
            LocationUrbanisation = 2;
            id = 87;
        } else {
            Ladder(50, 50, 50, kCentralAmerica, id);
            id = 65;
        }
    }
    if (b.Either(ElSalvador)) {
        LocationArid = 0;
        RailwayBelow(10, 60);
        SetName("Central America - Villages");
        Ladder(50, 50, 50, kCentralAmerica, id);
        id = 65;
    }
    if (b.Either(Nicaragua)) {
        LocationArid = 0;
        SetName("Central America");
        LadderWith(50, 50, 50, kCentralAmerica, id, -1, 7, 2, rail);
        id = 65;
    }
    if (b.Either(Chile)) {
        LocationArid = 0;
        SetName("South America");
        LadderWith(50, 50, 50, kSouthAmerica, id, -1, 7, 2, rail);
        id = 65;
        // Against Argentina the threshold drops from 85 to 40, which makes the mountains far more
        // likely. It runs after id = 65 so that 239 can replace it.
        if (Above(b.Opponent(Chile) == Argentina ? 40 : 85)) AndesMountains(b, id);
    }
    if (b.Either(Peru)) {
        id = ThreeWayId(77, 78, 65);
        SetName("South America");
        if (b.Opponent(Peru) == Ecuador && Above(60)) {
            LocationUrbanisation = 3;
            SetName("Cenepa Region");
            id = 4;
        } else {
            Ladder(50, 50, 50, kSouthAmerica, id);
            if (Random(99) >= 91) AndesMountains(b, id);
        }
    }
    if (b.Either(Cuba)) {
        const int opp = b.Opponent(Cuba);
        if (opp == SouthAfrica || opp == Zimbabwe || opp == Rhodesia) {
            id = CubaInAfrica();
            // Zimbabwe and Rhodesia get the same African places but leave the flag false; South
            // Africa alone sets it.
            skip = opp == SouthAfrica;
        } else {
            SetName("Central America");
            Ladder(50, 50, 50, kCentralAmerica, id);
            id = 65;
        }
    }
}

}  // namespace

// skipToKorea is written only when Cuba meets one of the three African opponents, so the caller
// must initialise it. If no nation branch matches, the id from ResetBattleLocation is returned.
// The globals are set after that reset and before the branches, which then adjust them.
std::int16_t AmericasBlock(const Battle& b, bool& skipToKorea)
{
    std::int16_t id = ResetBattleLocation();
    LocationTreeOptionA = 1;
    LocationUrbanisation = 0;
    SetRailwayChance(0);
    AmericasSubBlocks(b, id, skipToKorea);
    return id;
}

// Indochina ----------------------------------------------------------------

namespace {

// One set of names for a war setting, so that Jungle can serve several nations and periods. The
// pointers refer to string literals and are not owned.
struct IndochinaNames {
    const char* land;
    const char* highlands;
    LadderNames ladder;
};

constexpr IndochinaNames kSouthVietnam = {"South Vietnam", "South Vietnam (Highlands)",
                                          {"South Vietnam - Villages", "South Vietnam - Town",
                                           "South Vietnam - Urban"}};
constexpr IndochinaNames kVietnam = {"Vietnam", "Vietnam (Highlands)",
                                     {"Vietnam - Villages", "Vietnam - Town", "Vietnam - Urban"}};
constexpr IndochinaNames kIndoChina = {"Indo-China", "Indo-China (Highlands)",
                                       {"Indo-China (Villages)", "Indo-China (Town)", "Indo-China (City)"}};

// True only in February 1968 and only when self's opponent is in the list. Callers test it after
// Jungle, so that Hue can replace the ordinary place.
bool TetAgainst(const Battle& b, int self, std::initializer_list<int> enemies)
{
    if (!InWindow(2, 68, 2, 68)) return false;
    const int opp = b.Opponent(self);
    for (int e : enemies)
        if (opp == e) return true;
    return false;
}

// Jungle, delta or highlands, then the ladder.
std::int16_t Jungle(const IndochinaNames& names, bool open, int cascade, int p, int q, int r,
                    std::int16_t cityId)
{
    std::int16_t id = 73;
    // Highlands leave at once with 219, before the urbanisation, jungle and ladder steps, so they
    // never turn into a village or town.
    if (Random(99) >= 71) {
        SetName(names.highlands);
        return 219;
    }
    if (open) LocationUrbanisation = 2;
    // Runs before the delta draw, so the cascade is worked out even when its id is then dropped
    // for 168. The second argument comes to 70 for both values in use, 80 and 70.
    const std::int16_t jungle = JungleCascade(cascade, cascade == 80 ? 70 : cascade);
    if (Below(71)) {
        id = jungle;
    } else {
        SetName("Mekong Delta Area");
        id = 168;
    }
    Ladder(p, q, r, names.ladder, id, cityId);
    return id;
}

// Overrides the name, urbanisation and id that Jungle chose. The id is passed in because the North
// Vietnam branch uses 200 and the others 88.
void HueCity(int base, std::int16_t id, std::int16_t& result)
{
    LocationUrbanisation = Urban(base, 2);
    SetName("Tet 68 - Hue City");
    result = id;
}

}  // namespace

// Like the Americas, these are separate ifs in a fixed order, and a later match replaces an
// earlier id. South Vietnam against the Viet Cong in February 1968 gets Hue from the first branch,
// then the Viet Cong branch picks afresh and sets Hue again.
std::int16_t IndochinaBlock(const Battle& b)
{
    using namespace nation;
    std::int16_t id = ResetBattleLocation();
    LocationTreeOptionA = 0;
    SetRailwayChance(0);
    id = 73;
    if (b.Either(NVietnam)) {
        ClearName();
        const int opp = b.Opponent(NVietnam);
        // The date gives a first choice, January 1948 to April 1975 meaning the South, and the
        // opponent then overrides it. Against China in 1968 the window picks South Vietnam, but
        // the later test puts plain Vietnam back.
        const IndochinaNames* names = InWindow(1, 48, 4, 75) ? &kSouthVietnam : &kVietnam;
        if (opp == France) names = &kIndoChina;
        if (opp == China) names = &kVietnam;
        SetName(names->land);
        id = Jungle(*names, true, 80, 50, 70, 70, 81);
        if (TetAgainst(b, NVietnam, {USArmy, USMC, SVietnam})) HueCity(8, 200, id);
    }
    if (b.Either(SVietnam)) {
        ClearName();
        const IndochinaNames& names = b.Opponent(SVietnam) == France ? kIndoChina : kSouthVietnam;
        SetName(names.land);
        id = Jungle(names, true, 70, 70, 60, 70, 88);
        if (TetAgainst(b, SVietnam, {VietCong, SVietnam})) HueCity(7, 88, id);
    }
    if (b.Either(VietCong)) {
        ClearName();
        const IndochinaNames& names = b.Opponent(VietCong) == France ? kIndoChina : kSouthVietnam;
        SetName(names.land);
        id = Jungle(names, false, 70, 80, 70, 70, 88);
        if (TetAgainst(b, VietCong, {USArmy, USMC, SVietnam})) HueCity(7, 88, id);
    }
    if (b.Either(Cambodia)) {
        // Starts over, so the railway chance has to be set to 0 again after the reset.
        ResetBattleLocation();
        SetName("Cambodia");
        SetRailwayChance(0);
        if (Above(50)) {
            SetName("Cambodia (Highlands)");
            id = 219;
        } else {
            id = JungleCascade();
            Ladder(70, 70, 70, {"Cambodia - Villages", "Cambodia - Town", "Cambodia - Urban"}, id, 88);
        }
    }
    return id;
}

// Needs no battle, since nothing here depends on nations or dates. The reset's return value can be
// ignored because both paths supply their own id.
std::int16_t SoutheastAsiaBlock()
{
    ResetBattleLocation();
    SetName("SE Asia");
    LocationTreeOptionA = 0;
    SetRailwayChance(0);
    if (Above(50)) {
        SetName("SE Asia (Highlands)");
        return 219;
    }
    std::int16_t id = JungleCascade();
    Ladder(60, 60, 70, {"SE Asia - Villages", "SE Asia - Town", "SE Asia - City"}, id, 88);
    return id;
}

// Southern Africa ----------------------------------------------------------

namespace {

// Climbs villages, town, city, and stops at the first failed draw with the last step's state in
// place. Passing the first and failing the second leaves urbanisation 4, the villages name and the
// caller's id; only the city changes the id, to 77. The railway draw belongs to the villages step,
// so callers set their default chance beforehand.
void AfricanLadder(const LadderNames& names, std::int16_t& id)
{
    if (!Above(60)) return;
    LocationUrbanisation = 4;
    SetName(names.villages);
    RailwayBelow(10, 60);
    if (!Above(70)) return;
    LocationUrbanisation = 5;
    SetName(names.town);
    if (!Above(70)) return;
    LocationUrbanisation = Urban(7, 2);
    SetName(names.city);
    id = 77;
}

// Fills out[0] to out[n - 1] in order, so out must have room for n values. The return value is a
// constant 0 and carries nothing.
std::int16_t Draws(int n, int* out)
{
    for (int i = 0; i < n; ++i) out[i] = Random(99);
    return 0;
}

std::int16_t SavannahPlace(const char* land, const LadderNames& names, bool desert, const Battle& b)
{
    SetName(land);
    SetTerrainBySeason();
    LocationClimate = 96;
    int d[5];
    Draws(5, d);
    // The five id and threshold pairs go with the five draws, so a pair added here needs another
    // draw and a larger array.
    std::int16_t id = OverrideByDraws(77, {{78, 50}, {93, 70}, {238, 90}, {116, 55}, {200, 80}},
                                      {d[0], d[1], d[2], d[3], d[4]});
    AfricanLadder(names, id);
    // The second draw happens only if the first fails and South Africa is in the battle, giving
    // that pairing an extra chance of the Namib. The railway chance is cleared first because the
    // ladder may have raised it and NamibOrHills leaves it alone.
    if (desert && (Above(90) || (b.Either(nation::SouthAfrica) && Above(70)))) {
        SetRailwayChance(0);
        id = NamibOrHills(id);
    }
    return id;
}

}  // namespace

// The incoming id has no effect, as the reset replaces it at once. Later branches override earlier
// ones: South Africa against Angola goes through the loop first, but the Angola branch then
// decides the place.
std::int16_t SouthernAfricaBlock(const Battle& b, std::int16_t id)
{
    using namespace nation;
    id = ResetBattleLocation();
    LocationTreeOptionA = 1;
    LocationRoadCode = 255;
    SetRailwayChance(0);
    for (int self : {Rhodesia, SouthAfrica, Zimbabwe}) {
        if (!b.Either(self)) continue;
        ClearName();
        LocationUrbanisation = 0;
        // Cuba's battles with these three nations get their places from CubaInAfrica, so this pass
        // only clears the name and urbanisation and leaves id as it is.
        if (b.Opponent(self) == Cuba) continue;
        SetName("Southern Africa");
        SetTerrainBySeason();
        LocationClimate = 96;
        if (self == Zimbabwe)
            id = OverrideList(77, {{78, 50}, {93, 70}, {200, 80}, {238, 90}});
        else
            id = OverrideList(77, {{78, 50}, {93, 70}, {238, 90}});
        AfricanLadder(kSouthernAfrica, id);
    }
    if (b.Either(Nigeria) || b.Either(Tanzania) || b.Either(Uganda)) {
        ClearName();
        LocationUrbanisation = 0;
        // Tanzania against Uganda from October 1978 to May 1979 has its own picker; outside that
        // window the pair gets the general Central Africa places.
        if (InWindow(10, 78, 5, 79) && b.Either(Tanzania) && b.Opponent(Tanzania) == Uganda) {
            id = PickEastAfricaLocation();
        } else {
            SetName("Central Africa");
            if (Below(40)) SetTerrainBySeason();
            int d[5];
            // Drawn before the highlands test, so the five numbers are used up even when 219 is
            // chosen and they go unread.
            Draws(5, d);
            if (Below(91)) {
                id = OverrideByDraws(77, {{78, 50}, {93, 70}, {238, 90}, {200, 80}, {116, 50}},
                                     {d[0], d[1], d[2], d[3], d[4]});
                AfricanLadder({"Central Africa - Villages", "Central Africa - Town", "Central Africa - Urban"}, id);
            } else {
                SetName("Central Africa - Highlands");
                id = 219;
            }
        }
    }
    if (b.Either(Angola)) {
        ClearName();
        LocationUrbanisation = 0;
        id = SavannahPlace("Angola", {"Angola - Villages", "Angola - Town", "Angola - Urban"}, true, b);
    }
    if (b.Either(Mozambique)) {
        ClearName();
        LocationUrbanisation = 0;
        id = SavannahPlace("Mozambique", {"Mozambique - Villages", "Mozambique - Town", "Mozambique - Urban"},
                           false, b);
    }
    return id;
}

// Korea ----------------------------------------------------------------------

std::int16_t KoreaBlock(const Battle& b)
{
    ResetBattleLocation();
    LocationTreeOptionA = 0;
    LocationClimate = 99;
    ClearName();
    LocationUrbanisation = 0;
    // Drawn once before any place is chosen, so it holds for open country, villages and cities
    // alike.
    RailwayBelow(10, 60);
    const bool chinese = b.Either(nation::China);
    const bool northOfSeoul = InWindow(10, 50, 12, 50);
    SetName(chinese && northOfSeoul ? "Korea, North of the Yalu" : "Korea");
    const int first = Random(99);
    std::int16_t id = OverrideList(first < 51 ? 209 : 208, {{207, 70}, {205, 90}, {239, 70}, {200, 80}});
    // The test uses "or" because the winter months wrap round the year end: 11, 12, 1 and 2 pass,
    // while 3 keeps climate 99 and tree option 0.
    if (b.month >= 11 || b.month <= 2) {
        LocationTreeOptionA = 1;
        LocationClimate = 2;
    }
    const bool december50 = InWindow(12, 50, 12, 50);
    if (Above(60)) {
        LocationUrbanisation = 4;
        SetName(northOfSeoul ? "North Korea - Villages" : "Korea - Villages");
        // October and November 1950 stop at the villages. That is why the town and city names
        // below test for December alone, though the villages use the whole October to December
        // window.
        if (!InWindow(10, 50, 11, 50) && Above(70)) {
            LocationUrbanisation = 5;
            SetName(december50 ? "North Korea - Town" : "Korea - Town");
            if (Above(70)) {
                LocationUrbanisation = Urban(7, 2);
                SetName(december50 ? "North Korea - Urban" : "Korea - Urban");
                if (InWindow(9, 50, 9, 50) && Above(33)) SetName("Pyongyang City, N. Korea");
                id = 209;
            }
        }
    }
    // Comes after the ladder so that Seoul can replace its result. In September 1950 it can even
    // overwrite Pyongyang, which the city step may just have set.
    if ((InWindow(9, 50, 9, 50) || InWindow(3, 51, 3, 51)) && Above(25)) {
        LocationUrbanisation = Urban(7, 3);
        SetName("Seoul City, Korea");
        id = 209;
    }
    return id;
}

}  // namespace locations
