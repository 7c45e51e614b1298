// North and East Africa: Libya, Chad, Algeria, Sudan and Kenya.
#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/locations/locations_world.h"

namespace locations {

namespace {

// What the desert blocks share before their own steps.
void DesertStart(const char* land)
{
    ResetBattleLocation();
    LocationUrbanisation = 0;
    LocationRoadCode = -1;
    LocationClimate = 0;
    ClearName();
    RailwayBelow(10, 60);
    // The result is dropped, but the call still takes a draw; without it the later draws would
    // shift.
    Random(99);
    LocationTreeOptionA = 1;
    SetName(land);
}

// Picks a desert id and reports the path in overridden. When the draw passes, OverrideByDraws
// chooses among first to fourth and the level stays as it was; otherwise the level becomes 1 and
// fallback is returned.
std::int16_t DesertOverrides(std::int16_t first, std::int16_t second, std::int16_t third, std::int16_t fourth,
                             std::int16_t fallback, bool& overridden)
{
    // Taken before the test below, so these three draws are used up on either path.
    const int a = Random(99), b = Random(99), c = Random(99);
    overridden = Below(81);
    if (overridden) return OverrideByDraws(first, {{second, 90}, {third, 80}, {fourth, 80}}, {a, b, c});
    LocationUrbanisation = 1;
    return fallback;
}

// Villages above 50, a town above 60, a city above 60.
void DesertLadder(const LadderNames& names, std::int16_t& id, int cityBase, const char* cityAlt)
{
    // Each step is tried only if the one before it passed, and a failed draw keeps the level and
    // name reached so far: passing 50 and failing the first 60 leaves villages at level 4.
    if (!Above(50)) return;
    LocationUrbanisation = 4;
    if (id == 72) id = 143;
    SetName(names.villages);
    if (!Above(60)) return;
    LocationUrbanisation = 5;
    SetName(names.town);
    if (!Above(60)) return;
    LocationUrbanisation = Urban(cityBase, 2);
    SetName(names.city);
    if (cityAlt != nullptr && Random(9) > 4) SetName(cityAlt);
}

std::int16_t LibyaPlace(const Battle& b)
{
    using namespace nation;
    DesertStart("Libya");
    const int opp = b.Opponent(Libya);
    std::int16_t base = 3;
    if (opp == France && Above(20)) {
        SetName("Chad");
        base = Random(99) >= 51 ? 72 : 3;
    } else if (opp == Egypt && Above(60)) {
        SetName("Egyptian Border");
        base = 157;
    }
    bool overridden = false;
    std::int16_t id = DesertOverrides(base, 33, 34, 72, 143, overridden);
    // Skipped against France, which keeps the name Chad from being overwritten by a Libyan one.
    if (opp != France)
        DesertLadder({"Libya - Villages", "Libya - Town", "Libya - Benghazi City"}, id, 7, "Libya - Sirte City");
    // Must stay last: for this opponent, from October 1978 to May 1979, it replaces the id of all
    // the steps above.
    if (opp == Tanzania && InWindow(10, 78, 5, 79)) id = PickEastAfricaLocation();
    return id;
}

std::int16_t ChadPlace(const Battle& b)
{
    using namespace nation;
    DesertStart("Chad");
    const int opp = b.Opponent(Chad);
    if (opp == Libya && Above(20)) {
        SetName("Libyan Border");
        Random(99);
    }
    bool overridden = false;
    std::int16_t id = DesertOverrides(3, 142, 143, 145, 162, overridden);
    if (opp != France) DesertLadder({"Chad - Villages", "Chad - Town", "Chad - Urban"}, id, 6, nullptr);
    return id;
}

std::int16_t AlgeriaPlace(const Battle& b)
{
    using namespace nation;
    DesertStart("Algeria");
    const int opp = b.Opponent(Algeria);
    // A passed draw fixes the place at id 3 and level 1 and skips the desert draws and the ladder;
    // a failed one goes on to the general steps.
    if (opp == France && Above(20)) {
        SetName("Aller Plateau, Algeria");
        Random(99);
        LocationUrbanisation = 1;
        return 3;
    }
    if (opp == Chad) {
        SetName("Western Sahara");
        int d[6];
        for (int& v : d) v = Random(99);
        LocationUrbanisation = 1;
        const std::int16_t id = OverrideByDraws(
            3, {{142, 90}, {143, 80}, {145, 80}, {162, 80}, {33, 70}, {174, 80}}, {d[0], d[1], d[2], d[3], d[4], d[5]});
        if (Above(80)) {
            LocationUrbanisation = 4;
            SetName("Western Sahara - Villages");
        }
        return id;
    }
    bool overridden = false;
    std::int16_t id = DesertOverrides(3, 142, 143, 145, 174, overridden);
    if (Above(80)) {
        LocationUrbanisation = 1;
        id = 162;
    }
    Ladder(60, 60, 60, {"Algeria - Villages", "Algeria - Town", "Algeria - Urban"}, id, -1, 6, 2);
    // Tested after the ladder, so the mountains override a town or city already chosen: 81 gives
    // id 72 at level 1, 80 leaves the place as it was.
    if (Random(99) >= 81) {
        SetName("Atlas Mountains");
        LocationUrbanisation = 1;
        id = 72;
    }
    return id;
}

std::int16_t SudanPlace(const Battle& b)
{
    using namespace nation;
    DesertStart("Sudan");
    if (b.Opponent(Sudan) == Libya && Above(20)) {
        SetName("Libyan Border");
        Random(99);
    }
    bool overridden = false;
    std::int16_t id = DesertOverrides(3, 142, 143, 145, 162, overridden);
    // Only the fallback id 162 reaches these steps. An id from the override draws keeps level 0
    // and the name set before it.
    if (!overridden) {
        SetName("Sudan - Villages");
        if (Above(60)) {
            LocationUrbanisation = 5;
            SetName("Sudan - Town");
            if (Above(60)) {
                LocationUrbanisation = Urban(6, 2);
                SetName("Sudan - Urban");
            }
        }
    }
    return id;
}

std::int16_t KenyaPlace(const Battle& b)
{
    ResetBattleLocation();
    LocationUrbanisation = 0;
    LocationClimate = 0;
    ClearName();
    LocationSavannah = 1;
    Random(99);
    LocationClimate = 96;
    std::int16_t id = 39;
    Random(99);
    LocationTreeOptionA = 1;
    SetName("Kenya");
    if (b.Opponent(nation::Kenya) == nation::Uganda && Above(20)) {
        SetName("Ugandan Border");
        if (Above(50)) id = 46;
    }
    RailwayBelow(10, 60);
    // The draws are independent and the last to pass decides the id: if those for 176 and 240 both
    // pass, 240 is returned. Each of them also replaces the 46 of the Ugandan border, but only the
    // last changes the name.
    if (Above(90)) id = 19;
    if (Above(80)) id = 176;
    if (Above(80)) id = 183;
    if (Above(80)) {
        id = 240;
        LocationUrbanisation = 1;
        SetName("Kenya - Villages");
    }
    return id;
}

}  // namespace

// Runs the picker of nation n, with b supplying its opponent. A code other than the four listed
// lands in KenyaPlace, so a further nation needs a case of its own.
std::int16_t NorthAfricaBlock(const Battle& b, int n)
{
    switch (n) {
    case nation::Libya: return LibyaPlace(b);
    case nation::Chad: return ChadPlace(b);
    case nation::Algeria: return AlgeriaPlace(b);
    case nation::Sudan: return SudanPlace(b);
    default: return KenyaPlace(b);
    }
}

}  // namespace locations
