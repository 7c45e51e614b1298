// Writes the starter scenarios into a built game folder: each battle is
// filled through the game's own OB loader, type caches and slot tables, and
// stored through the game's save container with its comment file, so the
// opening menu lists and loads them like any scenario a player saved.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "formats/ob_layout.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"

#include "starter/scenario_maps.h"

namespace {

struct Placement {
    const char* type;  // the OB entry's name
    int count;
    int column, row;  // of the first; the others follow down the column
};

struct Side {
    std::uint8_t nation;
    std::uint8_t mission;
    const Placement* units;
    int placements;
};

// The OB entry of that name in the nation's file; -1 when it has none.
int FindEntry(std::uint8_t nation, const char* name)
{
    if (LoadObFile(nation) == nullptr) return -1;
    for (int e = 0; e < static_cast<int>(ob::kUnitName.count); ++e) {
        std::string n = ObName(ob::kUnitName, e);
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (n == name) return e;
    }
    return -1;
}

// One unit of the OB entry as member `slot` of the formation, standing at
// (column, row) hidden and facing the enemy; -1 when no slot or type is left.
std::int16_t AddUnit(std::int16_t side, std::uint8_t nation, int entry, std::int16_t formation, int slot, int column,
                     int row)
{
    const std::int16_t n = AllocateUnitSlot(side);
    if (n < 0) return -1;
    UnitRecord& u = gUnit[n];
    u.ObNumber = nation;
    u.ObIndex = static_cast<std::int16_t>(entry);
    u.UnitNation = nation;
    u.Side = static_cast<std::uint8_t>(side);
    u.Formation = formation;
    u.FormationSlot = static_cast<std::uint8_t>(slot);
    u.Experience = 70;
    u.Morale = 70;
    u.InUse = 1;
    RefreshUnitFromType(n, true, true);
    if (u.TypeSlot < 0) return -1;
    MapObjectRecord& o = gLoc[n];
    o.X = static_cast<std::int16_t>(column);
    o.Y = static_cast<std::int16_t>(row);
    o.Side = side;
    o.Hidden = 1;
    o.HullPicture = u.Icon;
    o.TurretPicture = -1;
    o.HullFacing = side == 0 ? 0 : 3;
    o.TurretFacing = o.HullFacing;
    o.StackIndex = 0;
    o.StackCount = 1;
    return n;
}

bool PlaceUnits(std::int16_t side, const Side& s, std::string& error)
{
    for (int p = 0; p < s.placements; ++p) {
        const Placement& pl = s.units[p];
        const int entry = FindEntry(s.nation, pl.type);
        if (entry < 0) return error = std::string("no OB entry ") + pl.type, false;
        const std::int16_t formation = AllocateFormation(side);
        if (formation < 0) return error = "no formation slot", false;
        gForm[formation].InUse = 1;
        std::snprintf(gForm[formation].Name, sizeof gForm[formation].Name, "%.15s", pl.type);
        for (int i = 0; i < pl.count; ++i)
            if (AddUnit(side, s.nation, entry, formation, i, pl.column, pl.row + 2 * i) < 0)
                return error = std::string("no unit slot or type for ") + pl.type, false;
        gForm[formation].CommandUnit = -1;
    }
    return true;
}

// Grass of terrain bank 0: frames 0..30 are its edge overlays, the whole-hex
// variants follow; neighbouring hexes take different variants.
constexpr int kGrassFirstVariant = 31, kGrassVariants = 35;
constexpr std::int16_t kSummerClearGround = 1;

std::int16_t GrassPicture(int x, int y)
{
    return static_cast<std::int16_t>(kGrassFirstVariant + (x * 7 + y * 3) % kGrassVariants);
}

void OpenMap(int columns, int rows)
{
    MapWidth = columns;
    MapHeight = rows;
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            HexCell& h = gBlock[HexIndex(x, y)];
            h = HexCell{};
            h.TerrainFlags = Terrain::Field;
            const int i = HexIndex(x, y);
            gTerrain[i] = GrassPicture(x, y);  // 0 would be no ground: nothing drawn, nothing passable
            gTerId[i] = kSummerClearGround;    // the code of the grass pictures (0 is the cursor's bank)
            gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;  // no overlay pictures
            gEdge[i] = HexEdgeRecord{};
        }
    }
}

struct Header {
    std::uint8_t month, year, mission0, mission1, length, phase, visibility;
};

// A U.S. side 0 against a Soviet side 1 on a 40 x 30 open map.
void StartScenario(const Header& h, const char* location)
{
    ClearUnitTables();
    // The formation table is not part of the unit tables: without this each
    // scenario would carry the formations of the one written before it.
    for (std::int16_t f = 0; f < kMaxFormations; ++f) ClearFormation(f);
    OpenMap(40, 30);
    ScenarioState = ScenarioRecord{};
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ScenarioState.Month = h.month;
    ScenarioState.Year = h.year;
    ScenarioState.Season = 1;
    ScenarioState.Mission[0] = h.mission0;
    ScenarioState.Mission[1] = h.mission1;
    ScenarioState.GameLength = h.length;
    ScenarioState.BattlePhase = h.phase;
    ScenarioState.Visibility = h.visibility;
    ScenarioState.HomeEdge[0] = 0;
    ScenarioState.HomeEdge[1] = 1;
    ScenarioState.CampaignLocation = 999;
    std::snprintf(ScenarioState.LocationName, sizeof ScenarioState.LocationName, "%s", location);
}

bool WriteScenario(int slot, const char* title, std::string& error)
{
    if (!WriteSaveFile(SaveTypeScenario, slot, 0, nullptr)) return error = SaveFileError(), false;
    if (!WriteCommentFile(CommentFileName(ListScenarios, slot), title, kCommentSize))
        return error = "cannot write the comment file", false;
    return true;
}

void SetVictoryHexes(std::initializer_list<std::array<int, 3>> hexes)  // column, row, owner
{
    for (int v = 0; v < kVictoryHexes; ++v) {
        ScenarioState.VictoryHexTable.X[v] = ScenarioState.VictoryHexTable.Y[v] = 222;
        ScenarioState.VictoryHexTable.Value[v] = 0;
        ScenarioState.VictoryHexTable.Owner[v] = 2;
    }
    int v = 0;
    for (const auto& h : hexes) {
        ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(h[0]);
        ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(h[1]);
        ScenarioState.VictoryHexTable.Value[v] = 20;
        ScenarioState.VictoryHexTable.Owner[v] = static_cast<std::uint8_t>(h[2]);
        ++v;
    }
}

// The first weapon entry of the nation's file that the test accepts; -1 when none.
template <class Test>
int FindWeapon(std::uint8_t nation, Test test)
{
    if (LoadObFile(nation) == nullptr) return -1;
    for (int w = 1; w < static_cast<int>(ob::kWeaponName.count); ++w)
        if (test(w)) return w;
    return -1;
}

// The first unit of the formation holding the named type.
int UnitOfType(const char* name)
{
    for (int n = 0; n < kMaxUnits; ++n)
        if (gUnit[n].InUse && std::strncmp(gUnit[n].Name, name, 15) == 0) return n;
    return -1;
}

// Points weapon slot `slot` of unit n at weapon entry w of the unit's own file, with these rounds.
void SetWeapon(int n, int slot, int w, std::uint8_t he, std::uint8_t ap, std::uint8_t sabot, std::uint8_t heat)
{
    UnitRecord& u = gUnit[n];
    u.WeaponObNumber[slot] = u.ObNumber;
    u.WeaponObIndex[slot] = static_cast<std::uint8_t>(w);
    u.Ammo[slot][0] = he;
    u.Ammo[slot][1] = ap;
    u.Ammo[slot][2] = sabot;
    u.Ammo[slot][3] = heat;
}

void GiveLeaders(std::uint8_t nationOfSide0, std::uint8_t nationOfSide1)
{
    static const char* const kNames[] = {"Carver", "Dunmore", "Ellison", "Farrow", "Garnett", "Hollis",
                                         "Ivanov", "Belov", "Orlov", "Sokolov", "Volkov", "Zaitsev"};
    int k = 0;
    for (int n = 0; n < kMaxUnits; ++n) {
        if (!gUnit[n].InUse || gUnit[n].FormationSlot != 0) continue;
        LeaderRecord& l = gLeader[n];
        l = LeaderRecord{};
        std::snprintf(l.Name, sizeof l.Name, "%s", kNames[k++ % 12]);
        l.Unit = static_cast<std::int16_t>(n);
        l.Nation = gUnit[n].Side == 0 ? nationOfSide0 : nationOfSide1;
        l.Rank = 4;
        l.Rally = 55;
        l.Command[0] = l.Command[1] = l.Command[2] = 50;
        l.Active = 1;
        gUnit[n].LeaderLink = static_cast<std::int16_t>(n);
    }
}

// The first `count` victory hexes are worth what the battle set-up gives the
// hexes of a side that defends on a map 30 rows high (150 and the height
// bonus of 3): at 20 a hex counts for less than a squad, and a battle over
// it would be scored on the tanks destroyed alone.
void ValueAsDefended(int count)
{
    constexpr std::uint8_t kDefendedHexValue = 150 + 3;
    for (int v = 0; v < count; ++v) ScenarioState.VictoryHexTable.Value[v] = kDefendedHexValue;
}

// A formation's hold byte that only the computer's release chance lifts,
// and one that it never lifts.
constexpr std::uint8_t kHoldUntilReleased = 99, kHoldNeverReleased = 98;

// A stored battle gets no turn-1 holds from the computer: the designer's
// hold keeps a computer defence on its hexes until the attack takes one.
void HoldSide(int side)
{
    for (int n = 0; n < kMaxUnits; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == side && gUnit[n].Formation >= 0)
            gForm[gUnit[n].Formation].HoldOrders = kHoldUntilReleased;
}

// The cases a designer meets when a scenario outlives changes to its OB
// files: weapons and rounds that no longer match, a vanished OB entry, an
// OB number and a leader nation past their tables, and icons set by hand.
bool ProblemCases(std::string& error)
{
    // Morning haze of 15 hexes: the two sides start out of each other's
    // sight, so the advance has to come to the Soviet positions.
    StartScenario({9, 86, 1, 3, 15, 3, 15}, "Hunfeld Crossroads");  // U.S. advance, Soviets defend
    ScenarioState.ScenarioLoaded = 1;
    // The Soviets hold the crossroads and the ground either side of it: without
    // a victory hex the defence has nothing to hold and the advance nothing to take.
    SetVictoryHexes({{29, 8, 1}, {31, 15, 1}, {33, 22, 1}});
    ValueAsDefended(3);
    static constexpr Placement kUs[] = {
        {"M1A1 Abrams", 3, 10, 6},
        {"Bradley Sqd", 3, 12, 14},
        {"A-10 Warthog", 1, 6, 10},
        {"TOW Team", 2, 8, 20},
    };
    static constexpr Placement kSoviet[] = {
        {"T-72B", 3, 30, 5},
        {"BMP Sqd (AK74)", 3, 32, 13},
        {"Mot Rifle Sqd", 2, 34, 21},
    };
    if (!PlaceUnits(0, {12, 1, kUs, 4}, error)) return false;
    if (!PlaceUnits(1, {11, 3, kSoviet, 3}, error)) return false;
    HoldSide(1);
    GiveLeaders(12, 11);

    const int abrams = UnitOfType("M1A1 Abrams");
    const int bradley = UnitOfType("Bradley Sqd");
    const int warthog = UnitOfType("A-10 Warthog");
    const int tow = UnitOfType("TOW Team");
    const int t72 = UnitOfType("T-72B");
    const int bmp = UnitOfType("BMP Sqd (AK74)");
    const int rifles = UnitOfType("Mot Rifle Sqd");
    if (abrams < 0 || bradley < 0 || warthog < 0 || tow < 0 || t72 < 0 || bmp < 0 || rifles < 0)
        return error = "a problem-case unit is missing", false;

    const int named = FindWeapon(12, [](int w) { return ObByte(ob::kWeaponName, w) != 0; });
    const int unnamed = FindWeapon(12, [](int w) { return ObByte(ob::kWeaponName, w) == 0; });
    const int noAp = FindWeapon(12, [](int w) {
        return ObByte(ob::kWeaponName, w) != 0 && ObByte(ob::kWeaponPen, w, 1) == 0 && ObByte(ob::kWeaponKill, w, 0) != 0;
    });
    const int noHeat = FindWeapon(11, [](int w) {
        return ObByte(ob::kWeaponName, w) != 0 && ObByte(ob::kWeaponHeatPen, w) == 0 && ObByte(ob::kWeaponKill, w, 0) != 0;
    });
    if (named < 0 || unnamed < 0 || noAp < 0 || noHeat < 0) return error = "no weapon entry for a problem case", false;
    SetWeapon(abrams, 3, named, 0, 0, 0, 0);           // a named weapon without rounds
    SetWeapon(abrams + 1, 3, unnamed, 12, 0, 0, 0);    // rounds on an unnamed weapon
    SetWeapon(warthog, 3, noAp, 10, 4, 0, 0);          // AP rounds on AP 0: no problem on a fighter-bomber
    SetWeapon(t72, 0, noHeat, 10, 0, 0, 3);            // HEAT rounds on a weapon without HEAT penetration

    LoadObFile(12);
    int emptyEntry = -1;
    for (int e = 999; e > 0 && emptyEntry < 0; --e)
        if (ObByte(ob::kUnitName, e) == 0) emptyEntry = e;
    if (emptyEntry < 0) return error = "no empty OB entry", false;
    gUnit[bradley + 1].ObIndex = static_cast<std::int16_t>(emptyEntry);  // its OB entry is gone
    gUnit[tow].ObNumber = 150;                                          // an OB number past the nations
    gLeader[bmp].Nation = 120;                                          // a leader nation past the nations
    UnitRecord& handSet = gUnit[rifles];                                // icons chosen by the designer
    handSet.Customised = 1;
    handSet.Icon = 40;
    handSet.DesertIcon = 41;
    handSet.WinterIcon = 42;
    RecountUnits(-1);
    if (!WriteScenario(1, "Hunfeld Crossroads: problem cases, 9/1986", error)) return false;

    // A scenario whose title file went missing: the lists show it as unused.
    ScenarioState.GameLength = 10;
    std::snprintf(ScenarioState.LocationName, sizeof ScenarioState.LocationName, "Untitled Ridge");
    if (!WriteSaveFile(SaveTypeScenario, 2, 0, nullptr)) return error = SaveFileError(), false;
    return true;
}

// A formation of the members in order, its first member its HQ and command
// unit; under the higher HQ unit when one is given. -1 and an error when a
// type or a slot is missing.
std::int16_t AddFormation(std::int16_t side, std::uint8_t nation, const char* name, std::uint8_t level,
                          std::int16_t higherHq, std::initializer_list<Placement> members, std::string& error)
{
    const std::int16_t f = AllocateFormation(side);
    if (f < 0) return error = "no formation slot", -1;
    FormationRecord& form = gForm[f];
    form.InUse = 1;
    form.Level = level;
    std::snprintf(form.Name, sizeof form.Name, "%.15s", name);
    int slot = 0;
    std::int16_t first = -1;
    for (const Placement& m : members) {
        const int entry = FindEntry(nation, m.type);
        if (entry < 0) return error = std::string("no OB entry ") + m.type, -1;
        for (int i = 0; i < m.count; ++i) {
            const std::int16_t n = AddUnit(side, nation, entry, f, slot++, m.column, m.row + 2 * i);
            if (n < 0) return error = std::string("no unit slot or type for ") + m.type, -1;
            if (first < 0) first = n;
        }
    }
    form.HqUnit = form.CommandUnit = first;
    form.HigherHqUnit = higherHq >= 0 ? higherHq : first;
    return f;
}

std::int16_t HqOf(std::int16_t formation) { return formation >= 0 ? gForm[formation].HqUnit : std::int16_t{-1}; }

// A bombardment of the hex due at once, stored with the unit: a stored battle
// gets no opening plan from the computer, so the unit carries it whoever
// plays the side (a player may plot another on the bombard screen).
void StoreBombardHex(UnitRecord& u, int x, int y)
{
    u.Target = kTargetBombardHex;
    u.TargetX = static_cast<std::uint8_t>(x);
    u.TargetY = static_cast<std::uint8_t>(y);
    u.ArtilleryDelay = 0;
}

// The off-map battery of the formation opens the battle with a barrage on
// the hex. An error when the formation has none.
bool PlanOpeningBarrage(std::int16_t formation, int x, int y, std::string& error)
{
    int batteries = 0;
    for (int n = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Formation != formation) continue;
        if (!u.OffMap) return error = "the battery is not off-map support", false;
        StoreBombardHex(u, x, y);
        ++batteries;
    }
    return batteries > 0 || (error = "no battery for the barrage", false);
}

// A Soviet motor rifle company with a tank company's platoons and its
// battalion's guns assaults a U.S. tank platoon with its mechanised
// infantry across the open ground of the gap, June 1985. The defence has
// the M60A1s of its day, whose sights see no farther than the daylight
// does, and no TOW teams: the T-72Bs outgun and outnumber it, so an attack
// that closes wins, and a defender who keeps his tanks hidden and fires
// from the flanks can still hold the hexes. The ridge across the middle of
// the gap, open at its north end, hides the ground behind it, with the
// victory hexes, from the U.S. start.
bool FuldaGap(std::string& error)
{
    StartScenario({6, 85, 3, 0, 12, 7, 30}, "Fulda Gap");  // U.S. defend, Soviets assault
    starter_maps::OpenEditorMap(40, 30, 1);
    starter_maps::LayRidge(21, 8, 28);
    starter_maps::FinishEditorMap();
    // The other slots of the table stay unplaced: a victory hex at (0, 0)
    // would draw both sides to the map's corner.
    SetVictoryHexes({{24, 14, 0}, {25, 11, 0}, {24, 19, 0}});
    ValueAsDefended(3);
    // Each platoon under its company's tanks, with its leaders: without
    // them no suppressed unit of the battle could ever rally.
    const std::int16_t us = AddFormation(0, 12, "M60A1", 0, -1, {{"M60A1", 3, 10, 6}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "Bradley Sqd", 0, HqOf(us), {{"Bradley Sqd", 3, 12, 14}}, error) < 0) return false;
    HoldSide(0);
    const std::int16_t ru = AddFormation(1, 11, "T-72B", 0, -1, {{"T-72B", 6, 30, 3}}, error);
    if (ru < 0) return false;
    if (AddFormation(1, 11, "BMP Sqd (AK74)", 0, HqOf(ru), {{"BMP Sqd (AK74)", 4, 32, 13}}, error) < 0) return false;
    if (AddFormation(1, 11, "Mot Rifle Sqd", 0, HqOf(ru), {{"Mot Rifle Sqd", 3, 34, 21}}, error) < 0) return false;
    // The battalion's guns open on the tank line before the assault moves.
    const std::int16_t guns = AddFormation(1, 11, "Arty Bn", 0, HqOf(ru), {{"152mm Battery", 1, -1, -1}}, error);
    if (guns < 0 || !PlanOpeningBarrage(guns, 10, 9, error)) return false;
    GiveLeaders(12, 11);
    RecountUnits(-1);
    return WriteScenario(0, "Fulda Gap: U.S.Army vs Russia, 6/1985", error);
}

// Two human players at one machine, a company a side, over three turns:
// short enough to be played through from deployment to the result, the
// tanks eight hexes apart so that they meet at once.
bool HollfeldRidge(std::string& error)
{
    StartScenario({6, 85, 1, 3, 3, 7, 30}, "Hollfeld Ridge");  // U.S. advance, Soviets defend
    ScenarioState.ScenarioLoaded = 1;
    // The ridge runs north to south east of the crossroads at 18,14, where
    // the road along the valley meets the road over the ridge's foot.
    starter_maps::OpenEditorMap(40, 30, 3);
    starter_maps::LayRidge(21, 4, 26);
    starter_maps::LaySecondaryRoad(1, 14, 18, 14);
    starter_maps::LaySecondaryRoad(38, 14, 18, 14);
    starter_maps::LaySecondaryRoad(18, 1, 18, 14);
    starter_maps::LaySecondaryRoad(18, 28, 18, 14);
    starter_maps::PlantWood(6, 6, 2);
    starter_maps::PlantWood(8, 23, 2);
    starter_maps::PlantWood(30, 22, 2);
    starter_maps::FinishEditorMap();
    SetVictoryHexes({{14, 12, 0}, {18, 14, 2}, {23, 15, 1}});
    const std::int16_t us = AddFormation(0, 12, "A Coy", 1, -1, {{"HQ (M16)", 1, 9, 14}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "1 Plt", 0, HqOf(us), {{"M1A1 Abrams", 2, 12, 11}}, error) < 0) return false;
    if (AddFormation(0, 12, "2 Plt", 0, HqOf(us), {{"Bradley Sqd", 2, 11, 16}}, error) < 0) return false;
    const std::int16_t ru = AddFormation(1, 11, "1 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 24, 14}}, error);
    if (ru < 0) return false;
    if (AddFormation(1, 11, "1 Tank Plt", 0, HqOf(ru), {{"T-72B", 2, 20, 11}}, error) < 0) return false;
    if (AddFormation(1, 11, "1 MR Plt", 0, HqOf(ru), {{"Mot Rifle Sqd", 2, 21, 16}}, error) < 0) return false;
    GiveLeaders(12, 11);
    RecountUnits(-1);
    return WriteScenario(3, "Hollfeld Ridge: hot-seat companies, 6/1985", error);
}

// A U.S. defence with build points and an off-map battery, a tank platoon
// arriving on turn 2 at the west edge, against a Soviet assault with a VDV
// platoon in a transport waiting to be dropped and a battery whose opening
// barrage falls on the U.S. rifle line: the assault has the fire to take the
// village's hexes from a rifle platoon dug in before it.
bool OstheimDrop(std::string& error)
{
    // Twelve turns: at the assault's pace of a few hexes a turn, eight brought
    // the attack to the U.S. hexes with no turn left to fight for them.
    StartScenario({9, 86, 3, 0, 12, 7, 30}, "Ostheim");  // U.S. defend, Soviets assault
    ScenarioState.ScenarioLoaded = 1;
    // The village of Ostheim east of the two U.S. hexes, the road through it,
    // and woods where the attack forms up within reach of the defence.
    starter_maps::OpenEditorMap(40, 30, 4);
    starter_maps::LaySecondaryRoad(1, 14, 38, 14);
    starter_maps::PlaceHouses({{19, 13}, {21, 13}, {20, 15}, {22, 15}, {19, 17}, {21, 17}, {23, 13}, {22, 18}});
    starter_maps::PlantWood(27, 9, 2);
    starter_maps::PlantWood(28, 20, 2);
    starter_maps::PlantWood(8, 6, 1);
    // A wood by the west edge, in front of where the tank platoon enters: it
    // must come forward to fight, instead of shooting the whole assault from
    // the edge across the open valley.
    starter_maps::PlantWood(5, 17, 2);
    starter_maps::FinishEditorMap();
    SetVictoryHexes({{12, 14, 0}, {16, 12, 0}, {20, 16, 2}});
    ValueAsDefended(3);
    const std::int16_t us = AddFormation(0, 12, "B Coy", 1, -1, {{"HQ (M16)", 1, 8, 14}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "1 Plt", 0, HqOf(us), {{"Rifle Sqd (M16)", 3, 12, 11}}, error) < 0) return false;
    const std::int16_t battery = AddFormation(0, 12, "DS Battery", 0, HqOf(us), {{"155mm Battery", 1, -1, -1}}, error);
    if (battery < 0) return false;
    const std::int16_t tanks = AddFormation(0, 12, "Tank Plt", 0, HqOf(us), {{"M1A1 Abrams", 2, 2, 16}}, error);
    if (tanks < 0) return false;
    for (int n = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        if (u.Formation == battery && !u.OffMap) return error = "the battery is not off-map support", false;
        if (u.Formation != tanks) continue;
        u.ReinforcementTurn = 2;  // its stored hex is where it stands now
        u.ArrivalChance = 100;
        u.EntryX = static_cast<std::uint8_t>(gLoc[n].X);
        u.EntryY = static_cast<std::uint8_t>(gLoc[n].Y);
    }
    gMineBuy2[0] = 15;  // the defender's build points
    // The computer's defence keeps to the U.S. hexes until the assault takes
    // one (a stored battle gets no turn-1 holds, and a reinforcement that
    // arrives keeps its hold byte); the tanks stay behind the wood as a
    // reserve the computer never releases by chance: driven out over the open
    // valley they are shot by the Soviet tanks from the far side.
    HoldSide(0);
    gForm[tanks].HoldOrders = kHoldNeverReleased;

    const std::int16_t ru = AddFormation(1, 11, "2 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 30, 14}}, error);
    if (ru < 0) return false;
    // Full platoons of three: two tanks and two squads trade their losses
    // evenly with the U.S. rifles and cannot carry the assault.
    if (AddFormation(1, 11, "Tank Plt", 0, HqOf(ru), {{"T-72B", 3, 26, 10}}, error) < 0) return false;
    if (AddFormation(1, 11, "MR Plt", 0, HqOf(ru), {{"BMP Sqd (AK74)", 3, 27, 17}}, error) < 0) return false;
    const std::int16_t para =
        AddFormation(1, 11, "VDV Plt", 0, HqOf(ru), {{"VDV Para Sqd", 3, 37, 20}, {"An-12 Cub", 1, 37, 14}}, error);
    if (para < 0) return false;
    std::int16_t transport = -1;
    for (int n = 0; n < kMaxUnits; ++n)
        if (gUnit[n].InUse && gUnit[n].Formation == para && gUnit[n].UnitClass == 60) transport = static_cast<std::int16_t>(n);
    if (transport < 0) return error = "no paratroop transport", false;
    for (std::int16_t n = 0; n < kMaxUnits; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Formation != para || n == transport) continue;
        if (CanLoadOnto(transport, n) != transport) return error = "the transport refused a para squad", false;
        gUnit[n].MovesUsed = 0;
    }
    gUnit[transport].MovesUsed = 0;
    // The transport carries its drop zone by the village.
    StoreBombardHex(gUnit[transport], 19, 14);
    // The assault's own battery, its opening barrage planned on the middle of
    // the U.S. rifle line: without it the rifles meet the drop and the
    // assault at full strength.
    const std::int16_t guns = AddFormation(1, 11, "Arty Bty", 0, HqOf(ru), {{"152mm Battery", 1, -1, -1}}, error);
    if (guns < 0) return false;
    if (!PlanOpeningBarrage(guns, 12, 13, error)) return false;
    GiveLeaders(12, 11);
    RecountUnits(-1);
    const bool written = WriteScenario(4, "Ostheim Drop: airborne assault, 9/1986", error);
    gMineBuy2[0] = 0;
    return written;
}

// The computer's assault across a stream: a Soviet motor rifle company with
// a tank platoon, its squads aboard BMP-2s, a squad in an Mi-8, a Hind,
// sappers and its regiment's three batteries attacks a U.S. team holding
// the village behind the stream, whose one stone bridge carries a
// demolition charge. The team has the M60A1s of its day and a single
// squad: the batteries open on the tanks and the squad, and an assault that
// crosses takes the village, while a defender who holds the houses keeps
// the bridge under fire and wins on the village's value if the crossing
// stalls.
bool WerraBridge(std::string& error)
{
    // Morning mist over the stream: the defender sees the attack only once
    // it has come through the woods east of the stream, not from its start.
    // Twelve turns: at the assault's pace ten ended the battle while it was
    // still in the village's streets.
    StartScenario({6, 85, 3, 0, 12, 7, 12}, "Werra Bridge");  // U.S. defend, Soviets assault
    ScenarioState.ScenarioLoaded = 1;
    starter_maps::OpenEditorMap(40, 30, 5);
    starter_maps::LayStream(18, 0, 18, 29);
    starter_maps::LayPavedRoad(1, 15, 38, 15);  // over the stream on a stone bridge
    starter_maps::PlaceHouses({{9, 10}, {11, 10}, {10, 12}, {11, 13}, {13, 13}, {10, 16}, {12, 16}, {14, 16},
                               {11, 17}, {13, 18}, {10, 20}, {12, 21}, {11, 22}});
    starter_maps::PlantWood(25, 8, 2);
    starter_maps::PlantWood(24, 21, 2);
    starter_maps::PlantWood(27, 14, 1);
    starter_maps::FinishEditorMap();
    int bridgeX = 0, bridgeY = 0;
    if (!starter_maps::FindHexWithFlags(Terrain::Stream | Terrain::StoneBridge, bridgeX, bridgeY))
        return error = "the road found no stone bridge over the stream", false;
    // The houses by the road, the village's heart and its south end.
    SetVictoryHexes({{12, 15, 0}, {11, 13, 0}, {11, 21, 0}});
    ValueAsDefended(3);
    const std::int16_t us = AddFormation(0, 12, "C Team", 1, -1, {{"HQ (M16)", 1, 8, 15}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "Tank Sec", 0, HqOf(us), {{"M60A1", 2, 11, 9}}, error) < 0) return false;
    if (AddFormation(0, 12, "Mech Plt", 0, HqOf(us), {{"Bradley Sqd", 1, 13, 17}}, error) < 0) return false;
    const std::int16_t charge = AddFormation(
        0, 12, "Bridge Demo", 0, HqOf(us), {{"Engr Sqd (M16)", 1, bridgeX - 2, bridgeY + 1}, {"Demo Charge", 1, bridgeX, bridgeY}},
        error);
    if (charge < 0) return false;
    HoldSide(0);

    const std::int16_t ru = AddFormation(1, 11, "3 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 34, 15}}, error);
    if (ru < 0) return false;
    if (AddFormation(1, 11, "Tank Plt", 0, HqOf(ru), {{"T-72B", 4, 30, 9}}, error) < 0) return false;
    const std::int16_t mech =
        AddFormation(1, 11, "MR Plt", 0, HqOf(ru), {{"BMP-2", 2, 31, 16}, {"BMP Sqd (AK74)", 2, 31, 16}}, error);
    if (mech < 0) return false;
    const std::int16_t air = AddFormation(1, 11, "Air Det", 0, HqOf(ru),
                                          {{"Mi-8 Hip", 1, 36, 22}, {"Mot Rifle Sqd", 1, 36, 22}, {"Mi-24D Hind", 1, 36, 8}}, error);
    if (air < 0) return false;
    if (AddFormation(1, 11, "Sapper Sec", 0, HqOf(ru), {{"Sapper Sqd (74)", 1, 31, 13}}, error) < 0) return false;
    // The guns and the rockets open on the tank section, the lighter
    // battery on the squad.
    const std::int16_t guns = AddFormation(1, 11, "Arty Bn", 0, HqOf(ru), {{"152mm Battery", 1, -1, -1}}, error);
    if (guns < 0 || !PlanOpeningBarrage(guns, 11, 10, error)) return false;
    const std::int16_t howitzers = AddFormation(1, 11, "Arty Bty", 0, HqOf(ru), {{"122mm Battery", 1, -1, -1}}, error);
    if (howitzers < 0 || !PlanOpeningBarrage(howitzers, 13, 17, error)) return false;
    const std::int16_t rockets = AddFormation(1, 11, "MRL Bty", 0, HqOf(ru), {{"BM-21 Battery", 1, -1, -1}}, error);
    if (rockets < 0 || !PlanOpeningBarrage(rockets, 11, 10, error)) return false;
    // The squads ride: each BMP-2 takes the squad beside it, the Mi-8 its squad.
    std::int16_t carriers[2] = {-1, -1}, squads[2] = {-1, -1}, helo = -1, rifles = -1;
    for (std::int16_t n = 0; n < kMaxUnits; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        if (u.Formation == mech && u.FormationSlot < 2) carriers[u.FormationSlot] = n;
        if (u.Formation == mech && u.FormationSlot >= 2 && u.FormationSlot < 4) squads[u.FormationSlot - 2] = n;
        if (u.Formation == air && u.UnitClass == 53) helo = n;
        if (u.Formation == air && !u.IsVehicle && u.UnitClass != 53 && u.UnitClass != 203) rifles = n;
        // The charge answers to its engineers by radio, so it can be fired.
        if (u.Formation == charge && u.UnitClass == 134) {
            gUnit[n].Radio = 100;
            gUnit[n].ChqLink = 2;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (carriers[i] < 0 || squads[i] < 0 || CanLoadOnto(carriers[i], squads[i]) != carriers[i])
            return error = "a BMP-2 refused its squad", false;
        gUnit[squads[i]].MovesUsed = gUnit[carriers[i]].MovesUsed = 0;
    }
    if (helo < 0 || rifles < 0 || CanLoadOnto(helo, rifles) != helo) return error = "the Mi-8 refused its squad", false;
    gUnit[helo].MovesUsed = gUnit[rifles].MovesUsed = 0;
    // Meant against the computer on the attacking side: it deploys that
    // side itself, instead of the player placing the computer's force.
    gCompDeploy[1] = 1;
    GiveLeaders(12, 11);
    RecountUnits(-1);
    const bool written = WriteScenario(5, "Werra Bridge: assault against the computer, 6/1985", error);
    gCompDeploy[1] = 0;
    return written;
}

// --- Three defences the computer deploys, each with build points for its
// wire, mines and dragon's teeth: a beach, a wide river running north to
// south, and a town. Side 1 defends and is deployed by the computer.

constexpr int kWaterBank = 22 * 250 + 31;  // whole-hex water of terrain bank 22

void WaterHex(int x, int y, bool bridge)
{
    const int i = HexIndex(x, y);
    HexCell& h = gBlock[i];
    h.TerrainFlags = static_cast<std::int32_t>(Terrain::Water | (bridge ? Terrain::StoneBridge | Terrain::PavedRoad : 0));
    h.Level = -2;
    gTerId[i] = 40;
    gTerrain[i] = static_cast<std::int16_t>(kWaterBank + (x * 7 + y * 3) % 5);
}

void RoadRow(int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        gBlock[HexIndex(x, y)].TerrainFlags |= static_cast<std::int32_t>(Terrain::SecondaryRoad);
}

// The defender deploys by the computer with these build points.
void ComputerDefence(std::uint16_t points)
{
    gCompDeploy[0] = 0;
    gCompDeploy[1] = 1;
    gMineBuy2[1] = points;
}

bool WriteDefence(int slot, const char* title, std::string& error)
{
    GiveLeaders(ScenarioState.Nation[0], ScenarioState.Nation[1]);
    RecountUnits(-1);
    const bool written = WriteScenario(slot, title, error);
    gBeach = gWideRiver = 0;
    gCompDeploy[0] = gCompDeploy[1] = 0;
    gMineBuy2[0] = gMineBuy2[1] = 0;
    return written;
}

// U.S. Marines land from the sea in the west against a Soviet naval infantry defence.
bool SandvikBeach(std::string& error)
{
    StartScenario({6, 88, 0, 3, 10, 7, 25}, "Sandvik");  // Marines assault, Soviets defend
    ScenarioState.Nation[0] = 13;
    ScenarioState.ScenarioLoaded = 1;
    gBeach = 1;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 30; ++y) WaterHex(x, y, false);
    RoadRow(15, 8, 38);
    SetVictoryHexes({{16, 10, 1}, {20, 15, 1}, {17, 21, 1}});
    const std::int16_t us = AddFormation(0, 13, "A Coy", 1, -1, {{"HQ (M16)", 1, 2, 14}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 13, "1 Plt", 0, HqOf(us), {{"Rifle Sqd (SAW)", 3, 2, 4}}, error) < 0) return false;
    if (AddFormation(0, 13, "2 Plt", 0, HqOf(us), {{"Rifle Sqd (SAW)", 3, 2, 18}}, error) < 0) return false;
    if (AddFormation(0, 13, "Tank Sec", 0, HqOf(us), {{"M60A1", 2, 3, 10}}, error) < 0) return false;
    const std::int16_t ru = AddFormation(1, 11, "NI Coy", 1, -1, {{"HQ (AK-74)", 1, 37, 14}}, error);
    if (ru < 0) return false;
    if (AddFormation(1, 11, "1 NI Plt", 0, HqOf(ru), {{"Mot Rifle Sqd", 3, 37, 3}}, error) < 0) return false;
    if (AddFormation(1, 11, "2 NI Plt", 0, HqOf(ru), {{"Mot Rifle Sqd", 3, 38, 18}}, error) < 0) return false;
    if (AddFormation(1, 11, "AT Sec", 0, HqOf(ru), {{"RPG-7 Team", 2, 36, 9}}, error) < 0) return false;
    ComputerDefence(40);
    return WriteDefence(10, "Sandvik Beach: landing against a defence, 6/1988", error);
}

// A Soviet crossing of a wide river running north to south against a West German defence.
bool WeserCrossing(std::string& error)
{
    StartScenario({5, 84, 0, 3, 10, 7, 30}, "Weser");  // Soviets assault, West Germans defend
    ScenarioState.Nation[0] = 11;
    ScenarioState.Nation[1] = 44;
    ScenarioState.ScenarioLoaded = 1;
    gWideRiver = 1;
    for (int x = 18; x <= 22; ++x)
        for (int y = 0; y < 30; ++y) WaterHex(x, y, y == 8 || y == 21);
    RoadRow(8, 1, 38);
    RoadRow(21, 1, 38);
    SetVictoryHexes({{25, 8, 1}, {26, 21, 1}, {30, 14, 1}});
    const std::int16_t ru = AddFormation(0, 11, "1 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 2, 14}}, error);
    if (ru < 0) return false;
    if (AddFormation(0, 11, "Tank Plt", 0, HqOf(ru), {{"T-72B", 3, 3, 4}}, error) < 0) return false;
    if (AddFormation(0, 11, "MR Plt", 0, HqOf(ru), {{"BMP Sqd (AK74)", 3, 2, 17}}, error) < 0) return false;
    const std::int16_t de = AddFormation(1, 44, "3 PzGren Kp", 1, -1, {{"HQ (G3)", 1, 37, 14}}, error);
    if (de < 0) return false;
    if (AddFormation(1, 44, "1 Zug", 0, HqOf(de), {{"Jaeger Gruppe", 3, 37, 3}}, error) < 0) return false;
    if (AddFormation(1, 44, "Pz Zug", 0, HqOf(de), {{"M48A2GA2", 3, 38, 18}}, error) < 0) return false;
    if (AddFormation(1, 44, "Pi Gruppe", 0, HqOf(de), {{"Pionier Gruppe", 1, 36, 24}}, error) < 0) return false;
    ComputerDefence(60);
    return WriteDefence(11, "Weser Crossing: river defence, 5/1984", error);
}

// A Soviet advance into a small town held by a British company.
bool LindenauTown(std::string& error)
{
    StartScenario({9, 86, 1, 3, 10, 7, 20}, "Lindenau");  // Soviets advance, British defend
    ScenarioState.Nation[0] = 11;
    ScenarioState.Nation[1] = 7;
    ScenarioState.ScenarioLoaded = 1;
    for (int x = 20; x <= 32; ++x)
        for (int y = 6; y <= 24; ++y) {
            HexCell& h = gBlock[HexIndex(x, y)];
            if (y % 4 == 2 || x % 4 == 0) h.TerrainFlags = static_cast<std::int32_t>(Terrain::PavedArea | Terrain::PavedRoad);
            else h.TerrainFlags = static_cast<std::int32_t>((x + y) % 3 == 0 ? Terrain::WoodBuilding : Terrain::StoneBuilding);
        }
    RoadRow(14, 1, 38);
    SetVictoryHexes({{24, 10, 1}, {28, 14, 1}, {24, 20, 1}});
    const std::int16_t ru = AddFormation(0, 11, "2 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 2, 14}}, error);
    if (ru < 0) return false;
    if (AddFormation(0, 11, "1 MR Plt", 0, HqOf(ru), {{"BMP Sqd (AK74)", 3, 2, 4}}, error) < 0) return false;
    if (AddFormation(0, 11, "2 MR Plt", 0, HqOf(ru), {{"Mot Rifle Sqd", 3, 3, 17}}, error) < 0) return false;
    const std::int16_t uk = AddFormation(1, 7, "B Coy", 1, -1, {{"HQ (SLR)", 1, 37, 14}}, error);
    if (uk < 0) return false;
    if (AddFormation(1, 7, "4 Pl", 0, HqOf(uk), {{"Rifle Sec (SLR)", 3, 37, 3}}, error) < 0) return false;
    if (AddFormation(1, 7, "5 Pl", 0, HqOf(uk), {{"Rifle Sec (SLR)", 3, 38, 18}}, error) < 0) return false;
    if (AddFormation(1, 7, "Anti-tk Sec", 0, HqOf(uk), {{"Carl Gustav Tm", 2, 36, 9}}, error) < 0) return false;
    ComputerDefence(30);
    return WriteDefence(12, "Lindenau Town: street defence, 9/1986", error);
}

// --- User campaign 0: three stored battles of a U.S. company team against
// Soviet forces, written as the campaign editor writes them. The first
// node's own force is the fixed core; the later nodes add auxiliaries.

constexpr std::int16_t kUserCampaign = 0;

// One node's scenario: a U.S. side 0 against a Soviet side 1 over three turns.
bool UserCampaignNode(std::int16_t node, std::string& error)
{
    StartScenario({static_cast<std::uint8_t>(6 + node), 85, 1, 3, 3, 7, 30}, "Hessian Corridor");
    ScenarioState.ScenarioLoaded = 1;
    SetVictoryHexes({{14, 12, 2}, {20, 14, 1}, {24, 16, 1}});
    const std::int16_t us = AddFormation(0, 12, "C Coy", 1, -1, {{"HQ (M16)", 1, 9, 14}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "1 Plt", 0, HqOf(us), {{"M1A1 Abrams", 2, 12, 11}}, error) < 0) return false;
    if (node > 0) {
        // The node's auxiliaries: a Bradley section that joins the core, and
        // a TOW team whose hex is fixed by the scenario.
        const std::int16_t aux = AddFormation(0, 12, "Aux Plt", 0, HqOf(us), {{"Bradley Sqd", 2, 11, 17}}, error);
        const std::int16_t fixed = AddFormation(0, 12, "Aux TOW", 0, HqOf(us), {{"TOW Team", 1, 8, 20}}, error);
        if (aux < 0 || fixed < 0) return false;
        for (int n = 0; n < kMaxUnits; ++n) {
            UnitRecord& u = gUnit[n];
            if (!u.InUse || (u.Formation != aux && u.Formation != fixed)) continue;
            u.AuxStatus = u.Formation == aux ? 1 : 2;
            u.EntryX = u.Formation == fixed ? static_cast<std::uint8_t>(gLoc[n].X) : 0;
            u.EntryY = u.Formation == fixed ? static_cast<std::uint8_t>(gLoc[n].Y) : 0;
        }
    }
    const std::int16_t ru = AddFormation(1, 11, "3 MR Coy", 1, -1, {{"HQ (AK-74)", 1, 30, 14}}, error);
    if (ru < 0) return false;
    if (AddFormation(1, 11, "Tank Plt", 0, HqOf(ru), {{"T-72B", 2, 22, 11}}, error) < 0) return false;
    if (AddFormation(1, 11, "MR Plt", 0, HqOf(ru), {{"Mot Rifle Sqd", 2, 23, 16}}, error) < 0) return false;
    GiveLeaders(12, 11);
    RecountUnits(-1);
    const std::uint8_t campNum = gCampNum;
    gCampNum = 3;
    gUsrCampNum = kUserCampaign;
    ScenarioState.UserCampaign = kUserCampaign;
    const bool written = WriteSaveFile(SaveTypeCampaignEdit, kUserCampaign, node, nullptr);
    gCampNum = campNum;
    gUsrCampNum = 0;
    if (!written) return error = SaveFileError(), false;
    return true;
}

bool WriteText(const char* name, const char* text, std::string& error)
{
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) return error = std::string("cannot write ") + name, false;
    std::fputs(text, f);
    std::fclose(f);
    return true;
}

bool HessianCorridorCampaign(std::string& error)
{
    for (std::int16_t node = 0; node < 3; ++node)
        if (!UserCampaignNode(node, error)) return false;
    UserCampaignRecord& r = gUserCampaign;
    r = UserCampaignRecord{};
    std::snprintf(r.Name, sizeof r.Name, "Hessian Corridor");
    r.NodesInUse = 3;
    r.Nation = 12;
    const std::uint16_t levels[4] = {1, 2, 4, 6};
    for (int i = 0; i < 4; ++i) r.ScoreLevel[i] = levels[i];
    r.CoreType = kFixedCore;
    // Node 0 goes on to 1 after a draw or a win and to 2 after a loss; node 1
    // always to 2; node 2 ends the campaign.
    const std::int16_t links[3][5] = {{2, 2, 1, 1, 1}, {2, 2, 2, 2, 2}, {1000, 1000, 1000, 1000, 1000}};
    static const char* const kTitles[3] = {"Hessian Corridor: the screen", "Hessian Corridor: the ridge",
                                           "Hessian Corridor: the crossing"};
    for (int n = 0; n < 3; ++n) {
        r.NodeYear[n] = 85;
        r.NodeMonth[n] = static_cast<std::int16_t>(6 + n);
        r.NodeEnemyNation[n] = 11;
        r.NodeMission[n][0] = 1;
        r.NodeMission[n][1] = 3;
        r.NodeLength[n] = 3;
        r.NodeVisibility[n] = 30;
        std::snprintf(r.NodeTitle[n], sizeof r.NodeTitle[n], "%s", kTitles[n]);
        r.NodeInUse[n] = 1;
        for (int l = 0; l < 5; ++l) r.NodeLink[n][l] = links[n][l];
        r.NodeAirStrikes[n] = 0;
    }
    r.NodeBuyPoints[1] = 300;
    r.NodeBuild[2][0] = 20;
    if (!WriteUserCampaign(kUserCampaign)) return error = "cannot write the user campaign", false;
    r = UserCampaignRecord{};
    return WriteText("campaigns/Ucamp000.txt",
                     "HESSIAN CORRIDOR\n\nA U.S. company team screens the corridor through Hesse in the summer "
                     "of 1985: three battles against a Soviet motor rifle company, the force you start with "
                     "carried from one to the next.\n", error) &&
           WriteText("campaigns/U000i000.txt",
                     "THE SCREEN\n\nYour company team holds the western end of the corridor. Soviet tanks "
                     "are reported moving up. Advance to the crossroads and drive them back.\n", error) &&
           WriteText("campaigns/U000i001.txt",
                     "THE RIDGE\n\nA Bradley section and a TOW team join you for this battle. Take the "
                     "ridge before the Soviet reserve arrives.\n", error) &&
           WriteText("campaigns/U000i002.txt",
                     "THE CROSSING\n\nThe last battle of the corridor: hold the crossing until the "
                     "brigade comes up.\n", error) &&
           WriteText("campaigns/U000e000.txt",
                     "A DECISIVE VICTORY\n\nThe Soviet screen is broken and the way to the ridge lies "
                     "open.\n", error);
}

} // namespace

// A custom map of open ground, 60 columns by 40 rows, for a battle whose
// set-up chooses MAP TYPE Custom; the battle places its victory hexes on it.
bool OpenGroundMap(std::string& error)
{
    ClearUnitTables();
    OpenMap(60, 40);
    ScenarioState = ScenarioRecord{};
    ScenarioState.Season = 1;
    ScenarioState.CampaignLocation = 999;
    if (!WriteSaveFile(SaveTypeMap, 0, 0, &MapChunkList())) return error = SaveFileError(), false;
    if (!WriteCommentFile(CommentFileName(ListMaps, 0), "Open ground, 60 x 40", kCommentSize))
        return error = "cannot write the map's comment file", false;
    return true;
}

// A long campaign saved after its first battle was scored: a U.S. core force
// of a company against Russia, June 1985, at normal difficulty. No screen
// starts a long campaign; this save is how a player meets one.
constexpr int kLongCampaignSlot = 1;  // slot 0 holds the auto-save

bool LongCampaignSave(std::string& error)
{
    StartScenario({6, 85, 1, 1, 18, 5, 30}, "Hollfeld Ridge");
    const std::int16_t us = AddFormation(0, 12, "A Coy", 1, -1, {{"HQ (M16)", 1, 9, 14}}, error);
    if (us < 0) return false;
    if (AddFormation(0, 12, "1 Plt", 0, HqOf(us), {{"M1A1 Abrams", 2, 12, 11}}, error) < 0) return false;
    if (AddFormation(0, 12, "2 Plt", 0, HqOf(us), {{"Bradley Sqd", 2, 11, 16}}, error) < 0) return false;
    GiveLeaders(12, 11);
    for (int f = 0; f < kMaxFormations; ++f)
        if (gForm[f].InUse) gForm[f].CoreFormation = 1;
    for (int n = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        u.CoreUnit = 1;
        u.Damage = static_cast<std::uint16_t>(n % 2 ? 40 : 0);
    }
    RecountUnits(-1);
    gCampNum = 4;
    CampaignBattle = 1;
    gMoney = 400;
    ScenarioState.CampaignFlag = 1;
    ScenarioState.BattlesFought = 0;
    ScenarioState.LastResult[0] = 1;
    ScenarioState.LastResult[1] = -1;
    ScenarioState.PlayerNations[0] = 12;
    ScenarioState.PlayerNations[1] = 11;
    ScenarioState.Difficulty = 0;
    ScenarioState.CampaignLocation = 0;  // its battles are fought on the plains
    const ChunkList chunks = RecorderChunkList();
    const bool written = WriteSaveFile(SaveTypeGame, kLongCampaignSlot, 0, &chunks);
    gCampNum = 0;
    CampaignBattle = 0;
    gMoney = 0;
    if (!written) return error = SaveFileError(), false;
    if (!WriteCommentFile(CommentFileName(ListSavedGames, kLongCampaignSlot), "Long campaign: U.S.Army vs Russia, 6/1985", kCommentSize))
        return error = "cannot write the long campaign's comment file", false;
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME-FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "cannot enter %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::string error;
    if (!FuldaGap(error) || !ProblemCases(error) || !HollfeldRidge(error) || !OstheimDrop(error) ||
        !WerraBridge(error) || !SandvikBeach(error) || !WeserCrossing(error) || !LindenauTown(error) ||
        !OpenGroundMap(error) || !LongCampaignSave(error) || !HessianCorridorCampaign(error)) {
        std::fprintf(stderr, "starter scenario: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
