// Battle tables holding any number in their link fields, as a hostile saved
// game or scenario can: every rule and drawing entry point of the battle must
// go through them without reading or writing outside a table and without
// hanging on a link chain. Run under the sanitizer build, where an
// out-of-bounds access shows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/battle/priority_targets.h"
#include "game/data/battle/unit_order_list.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/rules/battle/bombard_lists.h"
#include "game/rules/battle/bombard_missions.h"
#include "game/rules/battle/broken_bridges.h"
#include "game/rules/battle/deployment_rules.h"
#include "game/rules/battle/entrenchment.h"
#include "game/rules/battle/field_works.h"
#include "game/rules/battle/fire_control.h"
#include "game/rules/battle/formation_deploy.h"
#include "game/rules/battle/hq_rules.h"
#include "game/rules/battle/leader_titles.h"
#include "game/rules/battle/op_fire_filter_edits.h"
#include "game/rules/battle/rally_points.h"
#include "game/rules/battle/short_status.h"
#include "game/rules/battle/unit_edits.h"
#include "game/rules/battle/unit_view.h"
#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/air_services.h"
#include "game/rules/combat/bomb_run.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/spotting_runs.h"
#include "game/rules/combat/surrender.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/campaign_core_update.h"
#include "game/rules/units/combat_effects.h"

#include "game/view/battle/bombard_panels.h"
#include "game/view/battle/deployment_map.h"
#include "game/view/battle/fire_weapon_menu.h"
#include "game/view/battle/formation_info.h"
#include "game/view/battle/unit_data_pages.h"
#include "game/view/battle/unit_info_page.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/toolkit/game_resources.h"

#include "game/screens/battle/auxiliary_status.h"
#include "game/screens/battle/bombard_screen.h"
#include "game/screens/battle/company_screen.h"
#include "game/screens/battle/deployment.h"
#include "game/screens/battle/hq_menu.h"
#include "game/screens/battle/op_fire_filter_screen.h"
#include "game/screens/battle/orders_screen.h"
#include "game/screens/battle/rally_point_screen.h"
#include "game/screens/battle/target_screen.h"
#include "game/screens/battle/unit_editor.h"
#include "game/screens/battle/unit_info_screen.h"
#include "game/screens/battle/unit_roster.h"

#include "tests/common/battle_test.h"
#include "tests/common/hostile_save.h"
#include "tests/common/map_banks.h"
#include "tests/common/screen_fixture.h"

namespace {

// Numbers a hostile file is most likely to carry: none, the table ends and
// one past them, and the extremes of the field.
constexpr std::array<int, 12> kExtremes = {-32768, -2, -1, 0, 255, 256, 499, 500, 999, 1000, 1001, 32767};
// Unit classes the rules single out (aircraft, gliders, transports, crews,
// engineers, boats, HQs), so the garbage reaches their branches.
constexpr std::array<int, 26> kClasses = {0,  3,  16, 36, 37,  41,  42,  44,  47,  48,  50,  53,  54,
                                          55, 56, 60, 61, 62, 134, 205, 210, 211, 214, 215, 223, 239};

// Source of the spoiled values. It takes its numbers straight from a seeded std::mt19937 with
// plain remainders, not from a standard distribution, so a seed gives the same garbage with any
// standard library and a failing case can be replayed. The sequence depends on the order of calls:
// adding, removing or moving one draw changes every value drawn after it for that seed.
class Garbage {
public:
    explicit Garbage(unsigned seed) : rng_(seed) {}
    // The remainder runs from 0 to 99, so 100 percent is true for each call and 0 percent for
    // none. One number is drawn either way.
    bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }
    std::int16_t Word()
    {
        // Three mixes with equal odds: an entry of kExtremes, a number from -50 to 1049 that lies
        // in or just outside the tables, or any 16-bit value. Purely random words would seldom
        // land on a usable index, and then the code behind a range check would hardly run.
        switch (rng_() % 3) {
        case 0: return static_cast<std::int16_t>(kExtremes[rng_() % kExtremes.size()]);
        case 1: return static_cast<std::int16_t>(static_cast<int>(rng_() % 1100) - 50);
        default: return static_cast<std::int16_t>(rng_());
        }
    }
    std::uint8_t UnitClass() { return static_cast<std::uint8_t>(kClasses[rng_() % kClasses.size()]); }
    std::int16_t Target()
    {
        // Half of the results are 1001 to 1006, just above the ordinary index range, so that code
        // which branches on special target numbers is reached as well as code which treats the
        // field as a unit number.
        return rng_() % 2 ? static_cast<std::int16_t>(1001 + rng_() % 6) : Word();
    }
    std::uint8_t Byte()
    {
        // A third of the bytes are 0 or 255, a third are small numbers from 0 to 11, and the rest
        // are any byte, so both flag-like and table-like fields get values that their branches
        // tell apart.
        switch (rng_() % 3) {
        case 0: return static_cast<std::uint8_t>(rng_() % 2 ? 255 : 0);
        case 1: return static_cast<std::uint8_t>(rng_() % 12);
        default: return static_cast<std::uint8_t>(rng_());
        }
    }
    // The old value or, now and then, garbage (by value: the records are packed).
    std::int16_t Keep(std::int16_t old, int percent) { return Chance(percent) ? Word() : old; }
    // The overload is picked by the type of the field, so a byte field gets Byte() and a 16-bit
    // field gets Word(). The caller must assign the result back, since nothing is changed in
    // place.
    std::uint8_t Keep(std::uint8_t old, int percent) { return Chance(percent) ? Byte() : old; }
    // Gives out the generator itself, so draws made outside the class belong to the same seeded
    // sequence.
    std::mt19937& Rng() { return rng_; }

private:
    std::mt19937 rng_;
};

// Link and index fields of the tables; the rest of a record stays as loaded.
void SpoilUnit(UnitRecord& r, Garbage& g, int p)
{
    // Each field has its own independent chance p, so at 30 percent a record mixes loaded and
    // spoiled links. Such a half-consistent record gets further into the rules than one in which
    // every link is bad.
    r.Carrier = g.Keep(r.Carrier, p);
    r.Passenger = g.Keep(r.Passenger, p);
    r.Formation = g.Keep(r.Formation, p);
    r.LeaderLink = g.Keep(r.LeaderLink, p);
    r.Target = g.Keep(r.Target, p);
    r.Spotter = g.Keep(r.Spotter, p);
    r.TypeSlot = g.Keep(r.TypeSlot, p);
    r.ObIndex = g.Keep(r.ObIndex, p);
    r.CrewLink = g.Keep(r.CrewLink, p);
    r.AiTarget = g.Keep(r.AiTarget, p);
    r.Icon = g.Keep(r.Icon, p);
    r.Photo = g.Keep(r.Photo, p);
    r.HullFacing = g.Keep(r.HullFacing, p);
    r.TurretFacing = g.Keep(r.TurretFacing, p);
    r.Altitude = g.Keep(r.Altitude, p);
    r.CoreId = g.Keep(r.CoreId, p);
    r.SavedHullPicture = g.Keep(r.SavedHullPicture, p);
    r.SavedTurretPicture = g.Keep(r.SavedTurretPicture, p);
    r.WinterIcon = g.Keep(r.WinterIcon, p);
    r.DesertIcon = g.Keep(r.DesertIcon, p);
    for (int w = 0; w < 4; ++w) {
        r.WeaponSlot[w] = g.Keep(r.WeaponSlot[w], p);
        r.WeaponSlotCopy[w] = g.Keep(r.WeaponSlotCopy[w], p);
        r.WeaponObNumber[w] = g.Keep(r.WeaponObNumber[w], p);
        r.WeaponObIndex[w] = g.Keep(r.WeaponObIndex[w], p);
        r.FireSound[w] = g.Keep(r.FireSound[w], p);
    }
    r.ObNumber = g.Keep(r.ObNumber, p);
    // Two chances in a row. At p = 30, about 30 percent of the units get a class from kClasses,
    // another 21 percent (30 percent of the remaining 70) get a garbage byte, and 49 percent keep
    // their class. At p = 100 the class is taken from the list every time.
    r.UnitClass = g.Chance(p) ? g.UnitClass() : g.Keep(r.UnitClass, p);
    // A second chance for the same field, after the general one above: it replaces whatever stands
    // there with a value that favours 1001 to 1006.
    if (g.Chance(p)) r.Target = g.Target();
    if (g.Chance(p)) r.IsAircraft = static_cast<std::uint8_t>(g.Rng()() % 2);
    // Holds the delay to 0 to 7, a range small enough for missions to come due while a test runs,
    // which a random byte would rarely give.
    if (g.Chance(p)) r.ArtilleryDelay = static_cast<std::uint8_t>(g.Rng()() % 8);
    r.Side = g.Keep(r.Side, p);
    r.UnitNation = g.Keep(r.UnitNation, p);
    r.Status = g.Keep(r.Status, p);
    r.FormationSlot = g.Keep(r.FormationSlot, p);
    r.ChqLink = g.Keep(r.ChqLink, p);
    r.TargetX = g.Keep(r.TargetX, p);
    r.TargetY = g.Keep(r.TargetY, p);
    r.EntryX = g.Keep(r.EntryX, p);
    r.EntryY = g.Keep(r.EntryY, p);
    r.AiGoalX = g.Keep(r.AiGoalX, p);
    r.AiGoalY = g.Keep(r.AiGoalY, p);
    r.FlightPath[0] = g.Keep(r.FlightPath[0], p);
    r.FlightPath[1] = g.Keep(r.FlightPath[1], p);
    r.LastMoveDirection = g.Keep(r.LastMoveDirection, p);
    r.MoveSound = g.Keep(r.MoveSound, p);
    r.Experience = g.Keep(r.Experience, p);
    r.Morale = g.Keep(r.Morale, p);
    r.Strength = g.Keep(r.Strength, p);
    r.MenLost = g.Keep(r.MenLost, p);
    r.LiftCapacity = g.Keep(r.LiftCapacity, p);
    r.MoveClass = g.Keep(r.MoveClass, p);
    // This second chance lets in bytes other than the 0 or 1 drawn above, so code that tests the
    // field against zero and code that compares it with 1 can disagree about a unit.
    r.IsAircraft = g.Keep(r.IsAircraft, p);
    r.OffMap = g.Keep(r.OffMap, p);
    r.RetreatOrder = g.Keep(r.RetreatOrder, p);
    r.AuxStatus = g.Keep(r.AuxStatus, p);
    r.Size = g.Keep(r.Size, p);
}

// Formations point back into the unit table through several HQ and command fields. Spoiling these
// together with the formation numbers of the units leaves both directions of the link
// inconsistent.
void SpoilFormation(FormationRecord& f, Garbage& g, int p)
{
    f.ObFormation = g.Keep(f.ObFormation, p);
    f.HigherHqUnit = g.Keep(f.HigherHqUnit, p);
    f.CommandUnit = g.Keep(f.CommandUnit, p);
    f.CommandLink = g.Keep(f.CommandLink, p);
    f.DeployMode = g.Keep(f.DeployMode, p);
    f.HqUnit = g.Keep(f.HqUnit, p);
    f.Side = g.Keep(f.Side, p);
    f.Designation = g.Keep(f.Designation, p);
    f.Level = g.Keep(f.Level, p);
    f.RallyX = g.Keep(f.RallyX, p);
    f.RallyY = g.Keep(f.RallyY, p);
    f.InUse = g.Keep(f.InUse, p);
    f.ExperienceMod = g.Keep(f.ExperienceMod, p);
    f.MoraleMod = g.Keep(f.MoraleMod, p);
}

// The link back to the unit is spoiled apart from the LeaderLink of that unit, so a unit and its
// leader need not name each other afterwards.
void SpoilLeader(LeaderRecord& l, Garbage& g, int p)
{
    l.Unit = g.Keep(l.Unit, p);
    l.Nation = g.Keep(l.Nation, p);
    l.Rank = g.Keep(l.Rank, p);
    l.Rally = g.Keep(l.Rally, p);
    l.Active = g.Keep(l.Active, p);
    for (auto& c : l.Command) c = g.Keep(c, p);
}

// Coordinates and stack numbers are spoiled independently, so an object may claim a place in a
// stack on a hex where it does not stand, or a hex outside the map.
void SpoilMapObject(MapObjectRecord& o, Garbage& g, int p)
{
    o.X = g.Keep(o.X, p);
    o.Y = g.Keep(o.Y, p);
    o.Height = g.Keep(o.Height, p);
    o.HullPicture = g.Keep(o.HullPicture, p);
    o.TurretPicture = g.Keep(o.TurretPicture, p);
    o.HullFacing = g.Keep(o.HullFacing, p);
    o.TurretFacing = g.Keep(o.TurretFacing, p);
    o.Side = g.Keep(o.Side, p);
    o.StackIndex = g.Keep(o.StackIndex, p);
    o.StackCount = g.Keep(o.StackCount, p);
}

// Works on the global scenario record directly. Nations, home edges and victory hexes are used as
// indexes or coordinates by the rules, so they are spoiled like the links of the units.
void SpoilScenario(Garbage& g, int p)
{
    ScenarioRecord& s = ScenarioState;
    for (int side = 0; side < 2; ++side) {
        s.Nation[side] = g.Keep(s.Nation[side], p);
        s.Mission[side] = g.Keep(s.Mission[side], p);
        s.HomeEdge[side] = g.Keep(s.HomeEdge[side], p);
    }
    for (int v = 0; v < kVictoryHexes; ++v) {
        s.VictoryHexTable.X[v] = g.Keep(s.VictoryHexTable.X[v], p);
        s.VictoryHexTable.Y[v] = g.Keep(s.VictoryHexTable.Y[v], p);
        s.VictoryHexTable.Owner[v] = g.Keep(s.VictoryHexTable.Owner[v], p);
        s.VictoryHexTable.Value[v] = g.Keep(s.VictoryHexTable.Value[v], p);
    }
    s.Turn = g.Keep(s.Turn, p);
    s.Season = g.Keep(s.Season, p);
    s.Month = g.Keep(s.Month, p);
    s.Visibility = g.Keep(s.Visibility, p);
    s.Wind = g.Keep(s.Wind, p);
}

// Spoils the loaded battle: link fields of the units in use and of some free
// slots made to look in use, formations, leaders and map objects.
void SpoilBattle(Garbage& g, int percent, bool extremeUnitCount)
{
    // Goes over the whole table and not only up to UnitCount, since a free slot anywhere may be
    // switched on. About 3 in 100 free slots are, and those then hold a record that was never set
    // up as a unit. Leaders are spoiled for used and free slots alike, because a spoiled
    // LeaderLink can lead to any of them.
    for (int u = 0; u < kMaxUnits; ++u) {
        UnitRecord& r = gUnit[u];
        if (r.InUse == 0 && g.Chance(3)) r.InUse = 1;
        if (r.InUse != 0) SpoilUnit(r, g, percent);
        SpoilLeader(gLeader[u], g, percent / 2);
    }
    for (auto& f : gForm) SpoilFormation(f, g, percent);
    // The step is 1 to 7, drawn anew each time, so roughly a quarter of the objects are touched.
    // The added 1 is what guarantees that the loop moves on when the remainder is 0.
    for (int o = 0; o < kMapObjects; o += 1 + static_cast<int>(g.Rng()() % 7)) SpoilMapObject(gLoc[o], g, percent);
    // Half the rate, in whole numbers: 30 percent becomes 15 and 5 percent would become 2. One bad
    // scenario field affects every unit, so a high rate here would hide what the unit links do.
    SpoilScenario(g, percent / 2);
    (void)RecountUnits(-1);
    // Comes after the recount so that this value stands whatever the recount leaves. Loops bounded
    // by UnitCount then run through the whole table, free slots included, up to its very end.
    if (extremeUnitCount) UnitCount = static_cast<std::int16_t>(kMaxUnits);
}

// A copy of the tables, to put back the fields the loader range-checks.
struct Tables {
    UnitRecord unit[kMaxUnits];
    LeaderRecord leader[kMaxUnits];
    FormationRecord form[kMaxFormations];
    MapObjectRecord loc[kMapObjects];
    ScenarioRecord scenario;
    // Has to run on the freshly loaded tables, before they are spoiled, since RestoreChecked puts
    // back whatever was copied here.
    void Take()
    {
        std::copy(std::begin(gUnit), std::end(gUnit), unit);
        std::copy(std::begin(gLeader), std::end(gLeader), leader);
        std::copy(std::begin(gForm), std::end(gForm), form);
        std::copy(std::begin(gLoc), std::end(gLoc), loc);
        scenario = ScenarioState;
    }
    // Puts back only the listed fields. Others, such as TypeSlot, WeaponSlot, the facings and the
    // AI goals, keep their garbage and go into the saved file.
    void RestoreChecked()
    {
        for (int u = 0; u < kMaxUnits; ++u) {
            UnitRecord& r = gUnit[u];
            const UnitRecord& o = unit[u];
            // Also returns the free slots that were switched on to being free, so the number of
            // units matches the loaded scenario again.
            r.InUse = o.InUse;
            r.Side = o.Side;
            r.UnitNation = o.UnitNation;
            r.Formation = o.Formation;
            r.LeaderLink = o.LeaderLink;
            r.Passenger = o.Passenger;
            r.Carrier = o.Carrier;
            r.CrewLink = o.CrewLink;
            r.Spotter = o.Spotter;
            r.Target = o.Target;
            r.ObIndex = o.ObIndex;
            std::memcpy(r.WeaponObNumber, o.WeaponObNumber, sizeof r.WeaponObNumber);
            std::memcpy(r.WeaponObIndex, o.WeaponObIndex, sizeof r.WeaponObIndex);
            r.Icon = o.Icon;
            r.DesertIcon = o.DesertIcon;
            r.WinterIcon = o.WinterIcon;
            std::memcpy(r.Name, o.Name, sizeof r.Name);
            gLeader[u].Unit = leader[u].Unit;
            std::memcpy(gLeader[u].Name, leader[u].Name, sizeof gLeader[u].Name);
        }
        for (int f = 0; f < kMaxFormations; ++f) {
            gForm[f].InUse = form[f].InUse;
            gForm[f].Side = form[f].Side;
            gForm[f].CommandUnit = form[f].CommandUnit;
            gForm[f].HqUnit = form[f].HqUnit;
            gForm[f].HigherHqUnit = form[f].HigherHqUnit;
            std::memcpy(gForm[f].Name, form[f].Name, sizeof gForm[f].Name);
        }
        // Only the position is put back. Pictures, facings, side and stack numbers of the objects
        // stay spoiled.
        for (int o = 0; o < kMapObjects; ++o) {
            gLoc[o].X = loc[o].X;
            gLoc[o].Y = loc[o].Y;
        }
        // The scenario record is restored whole, before the recount, so no spoiled scenario field
        // reaches the file when this is used.
        ScenarioState = scenario;
        (void)RecountUnits(-1);
    }
};

// Shared ground for the tests: it loads a good scenario into the global tables, spoils them on
// request and offers four drivers, for drawing, for the phases, for single units and for screens.
// The tables are global and the drivers change them, so each test loads the scenario again before
// every case. Most calls are made for their side effects or their walks through the tables, and
// their results are dropped: a bad access or a hang is the failure looked for.
class HostileState : public BattleTest {
protected:
    void SetUp() override
    {
        // The base class goes first, then the folder and the screen, and only then the reads that
        // use them. A failed ASSERT here keeps the test body from running.
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("hostile");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        for (int sheet : {kMenuBut1, kActMenu}) ASSERT_TRUE(LoadInterfaceSheet(sheet));
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        CurrentSide = 0;
        InScenarioEditor = 0;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the screen, then the folder, then the base
        // class.
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    // Scripted keys are placed by absolute frame number, and the count goes on from one screen to
    // the next, so each script has to be laid out relative to the present frame.
    static std::uint64_t Frame(int n) { return GameWindowLayer().FrameCount() + static_cast<std::uint64_t>(n); }

    // The drawing entry points for each unit slot up to UnitCount.
    void DrawEverything()
    {
        // UnitCount is an upper bound and not a count of filled slots, so free slots inside the
        // range have to be skipped. With an extreme count the loop reaches the last slot of the
        // table.
        for (std::int16_t u = 0; u < UnitCount; ++u) {
            if (gUnit[u].InUse == 0) continue;
            DrawUnitPanel(u, 1);
            (void)ShortUnitStatusText(u, 1);
            (void)PassengerText(u);
            (void)ForceMark(u);
            (void)FormationOfUnit(u);
            DrawUnitStateTag(u);
            DrawUnitDataPage(u);
            int ox = 0, oy = 0;
            // The remainder walks through pages 0, 1 and 2 as the slot number rises, so all three
            // are drawn without drawing each of them for every unit.
            DrawUnitInfoPage(u, ox, oy, u % 3);
            BuildVisibleTargetList(u);
            ForgetLostSightings(u);
            (void)BombardRowOf(u, u);
        }
        // Every seventh leader is enough to meet spoiled ranks and nations. The range is the whole
        // table, free slots included, because leaders are spoiled there too.
        for (std::int16_t l = 0; l < kMaxUnits; l += 7) {
            (void)LeaderRankTitle(l);
            (void)LeaderName(l);
        }
        for (std::int16_t f = 0; f < kMaxFormations; f += 3) {
            (void)CompanyHqUnitOf(f);
            (void)FormationLeaderAlive(f);
            FormationInfo(f);
        }
        for (std::int16_t side = 0; side < 2; ++side) {
            // The lists are built before the panels below are asked for, so the panels work on
            // lists made from the spoiled tables of this side.
            BuildFormationLists(side);
            BuildBombardLists(side);
            BuildLandingZoneLists(side);
            BuildObservationLists(side);
            (void)CountSideFormations(side);
            const std::int16_t first = FirstUnitOfSide(side);
            // A spoiled battle can leave a side with no unit at all. The first unit is then
            // negative, and the panels, which need a unit to open for, are passed over.
            if (first >= 0) {
                (void)BombardPanelList(first, 1, -1, 0);
                (void)ShowLandingZoneMenu(first, 1, -1, 0);
                (void)ShowObservationMenu(first, 1, -1, 0);
            }
        }
        UpdateVictoryHexMarkers(0, true);
        UpdateVictoryHexMarkers(1, false);
    }

    // The phases of a turn's end and the air phases, both sides.
    void RunRules()
    {
        ClearBrokenBridges();
        RenumberFormations();
        for (std::int16_t side = 0; side < 2; ++side) {
            // Set for each side before its phases, so that phases which look at the side to move
            // agree with the side they are given.
            CurrentSide = side;
            EntrenchAllUnits(side);
            PrepareAirUnits();
            RunAirLandings(side);
            RunSpottingRuns(side);
            BombardmentPhase(side);
            // The conditions are read at the moment each unit's turn comes, not gathered
            // beforehand, because an attack by an earlier unit may have destroyed or changed a
            // later one.
            for (std::int16_t u = 0; u < UnitCount; ++u)
                if (gUnit[u].InUse != 0 && gUnit[u].Side == side && gUnit[u].IsAircraft != 0) AirAttack(u);
            RetreatPhase(side);
            SurrenderPhase(side);
            EndOfTurnPhase(side);
        }
        UpdateCampaignCoreUnits();
        // The computer's turns come after both sides have been through the phases, so they plan on
        // tables that the rules have already altered on top of the garbage.
        for (std::int16_t side = 0; side < 2; ++side) {
            AssignOpeningBombardment(side);
            RunComputerTurn(side);
        }
    }

    // The unit-level rules, each unit paired with the unit its own links name.
    void RunUnitRules()
    {
        int flown = 0;
        for (std::int16_t u = 0; u < UnitCount; ++u) {
            // A reference and not a copy: the calls below change the record, and later arguments
            // such as r.LeaderLink or r.TargetX are read as they stand by then.
            const UnitRecord& r = gUnit[u];
            if (r.InUse == 0) continue;
            // The partner is computed from the slot number, which scatters the pairs over the
            // table and is the same in each run. With 1000 slots, unit 0 meets 11, unit 1 meets 48
            // and unit 27 meets 1010 % 1000 = 10. The partner may be a free slot, or the unit
            // itself: with 47 slots, unit 1 gets 48 % 47 = 1. The divisor is kept at 1 or more so
            // the remainder is defined.
            const std::int16_t other = static_cast<std::int16_t>((u * 37 + 11) % (UnitCount > 0 ? UnitCount : 1));
            AddUnitExperience(u);
            AddKillExperience(u);
            AwardCombatExperience(u, other);
            LeaderExperienceGain(r.LeaderLink, 40, u);
            (void)CountVisibleEnemies(u);
            (void)CountNearbyUnits(u, other, 1);
            (void)SpotStrength(u, other);
            (void)CanSelectAndFire(u);
            (void)TargetAccuracy(u, other);
            (void)FireRangeMaximum(u);
            SelectUnitTarget(u, other);
            ApplyFireRange(u, 12, true);
            SpreadFireRangeToFormation(u, r.Side);
            (void)PreviousFormationHqUnit(u);
            (void)HasLoadedGuidedMunition(u);
            (void)HasLoadedClass16Weapon(u);
            CycleAuxiliaryStatus(u);
            ShadeHexesOutOfSight(u);
            OpFireFilterVisit v = StartFilterVisit(u);
            (void)ApplyFilterToFormation(v);
            TakeOffMissionLists(u, u % 2 == 0);
            (void)CanTargetHex(u, static_cast<std::int16_t>(r.TargetX), static_cast<std::int16_t>(r.TargetY));
            // Callers hand these a formation number they have range-checked.
            if (r.Formation >= 0 && r.Formation < kMaxFormations) {
                // The remainders spread the hexes over a 40 by 30 area without another random
                // draw: unit 75 gives column 35 and row 15.
                DeployFormationAtHex(r.Formation, static_cast<std::int16_t>(u % 40), static_cast<std::int16_t>(u % 30));
                (void)CrossAttachCandidates(r.Formation, other, r.Side);
                (void)ApplyRallyHexToCompany(r.Formation, 5, 5);
            }
            (void)CompanyPlatoons(u, r.Side);
            (void)MayPlaceUnitAt(u, static_cast<std::int16_t>(u % 40), 7, 0, 10);
            (void)WaterRefusesPlacement(u, static_cast<std::int16_t>(u % 40), 7, u % 2 == 0);
            FaceUnitTowards(u, 10, 10);
            (void)AssignToFormationOf(u, other, r.Side);
            (void)ShiftDelay(u, 10, 10);
            (void)ShiftMission(u, other, 10, 10);
            (void)AirRowMark(u);
            (void)InAnyMissionList(u);
            (void)FitWeapon(u, u % 4, r.UnitNation, other);
            SetCommandArmour(u, u % 3, 10, 10, 1);
            FireSelectedWeaponMenu(u);
            // A fresh visit, separate from the one used above, so that the moves below start from
            // the unit and not from where the formation-wide edit left off.
            OpFireFilterVisit w = StartFilterVisit(u);
            // The visit is sent to the partner slot, which may be free, and the following calls
            // must cope with whatever the visit then points at.
            MoveFilterVisitTo(w, other);
            FindFilterCurrentUnit(w);
            LoadStandardFilter(w, static_cast<std::int16_t>(u % 12));
            // The size is handed over with the buffer, since a spoiled name or number can make the
            // text longer than any real unit's.
            char line[128];
            FormatFilterUnitLine(w, line, sizeof line);
            FormatOverwatchLine(w, line, sizeof line);
            (void)SetFilterOverwatchHex(w, 10, 10);
            // The flights, landings and missile shots run only for the first 25 used slots, which
            // keeps the test's running time in hand. The counter rises for each used unit, whether
            // it is an aircraft or not, so these rules also get units that cannot fly.
            if (flown++ < 25) {
                FlyBombRun(u);
                FlyGliderLanding(u);
                FlyParadrop(u);
                FlySpottingRun(u);
                AirStrikeRun(u);
                AirAttack(u);
                SetAircraftFlightDirections(u);
                ChooseAircraftTarget(u);
                RefreshAircraftSightings(u);
                TakeLoadChainOffMap(u);
                (void)DropNextParatrooper(u);
                std::int16_t ex = 0, ey = 0;
                OffMapEntryHex(u, ex, ey);
                (void)FireSmokeDischargers(u);
                AnswerIncomingShot(u, other);
                FireMissile(u, static_cast<std::int16_t>(u % 4), other);
            }
        }
        for (std::int16_t side = 0; side < 2; ++side) {
            ApplyLandingDamage(side);
            (void)DeploymentLineOffset(side);
            (void)ComputeDeploymentLine(side, ScenarioState.HomeEdge[side], 3);
            (void)BuildLine(side);
            (void)PriorityTargetHexAllowance(side);
            TogglePriorityTargetHexAt(side, 10, 10);
            (void)IsPriorityTargetHex(side, 10, 10);
            (void)UserCampaignDeploymentLine(side);
            // Follows the roster from page to page, as a player leafing through it would. Each
            // page has to start further on than the last: a next start that is equal, smaller or
            // negative ends the loop, so it takes at most kMaxUnits rounds whatever the tables
            // hold.
            for (int start = 0; start >= 0 && start < kMaxUnits;) {
                const RosterPage page = RosterPageFrom(side, start);
                const int next = RosterNextStart(page);
                if (next <= start) break;
                start = next;
            }
        }
        (void)PageOfListedUnits(0, InBombardMissionList, true);
        (void)PageOfListedUnits(3, InAnyMissionList, false);
        // The visit starts zeroed and is opened by BeginBombardVisit before any mission is picked,
        // since the picks and cancellations all work on this one record.
        BombardVisitRecord visit{};
        BeginBombardVisit(visit);
        // Each of the twelve selections is picked and cancelled at once, whether or not the pick
        // took effect, so cancelling is also tried on missions that were not set. The unit may be
        // negative when side 0 has none.
        for (std::int16_t sel = 0; sel < 12; ++sel) {
            (void)PickMission(visit, sel, sel, FirstUnitOfSide(0), 10, 10, 10, 10);
            CancelMission(visit, sel);
        }
        StepMissionTurn(true, 1);
        StepMissionTurn(false, -1);
    }

    // The unit screen left at once with Esc, for a few units.
    void VisitScreens()
    {
        // Only the first six used units get the full round of screens, as each screen runs real
        // frames until it is left.
        int visited = 0;
        for (std::int16_t u = 0; u < UnitCount && visited < 6; ++u) {
            if (gUnit[u].InUse == 0) continue;
            // Formation and side are copied once, so every screen of this round gets the same
            // numbers even if an earlier one edits the unit. They are passed on without a range
            // check, so the screens themselves have to deal with any value.
            const std::int16_t f = gUnit[u].Formation;
            const std::int16_t side = gUnit[u].Side;
            Leave([&] { (void)UnitInfoScreen(u); });
            Leave([&] { ShowUnitSummary(u); });
            Leave([&] { TargetScreen(u, gUnit[u].Target); });
            Leave([&] { FireRangeScreen(u); });
            Leave([&] { (void)OpFireFilterScreen(u); });
            Leave([&] { (void)BombardScreen(u, static_cast<std::int16_t>(visited % 3)); });
            Leave([&] { (void)HqMenu(f); });
            Leave([&] { CompanyStructureScreen(f, side); });
            Leave([&] { (void)UnitRosterScreen(side, 0); });
            Leave([&] {
                // The screen gets a copy of the slot number, so a choice it writes back cannot
                // move the loop's own counter.
                std::int16_t picked = u;
                RallyPointScreen(picked);
            });
            Leave([&] { EditUnitData(u); });
            Leave([&] { EditLeaderData(gUnit[u].LeaderLink); });
            Leave([&] { AssignNewHqScreen(u); });
            ++visited;
        }
    }

    // Runs a screen with the keys typed over and over until it is left.
    template <typename F> void LeaveWith(const char* keys, F&& screen)
    {
        // Starts from an empty script, so that no key left from the screen before is played into
        // this one.
        script_ = plat::ScriptedInput{};
        const std::uint64_t f = Frame(0);
        // The first key falls 10 frames after the start and the others follow 10 frames apart. "q"
        // for 30 rounds fills frames 10 to 300, and "qy" makes 60 keys, up to frame 600. Repeating
        // the keys gets the driver out of menus and questions that swallow the first few.
        int n = 10;
        for (int round = 0; round < 30; ++round)
            for (const char* k = keys; *k != 0; ++k, n += 10) script_.Key(f + static_cast<std::uint64_t>(n), *k);
        // The way out for a screen that answers none of the keys: the window closes after the
        // script ends, so the test goes on instead of waiting for ever.
        script_.CloseAfterEnd(10);
        screen_->Script(script_);
        screen();
        GameWindowLayer().SetScriptedInput(nullptr);  // the rules after it run headless
        // Counted from the frame at which the script was laid out, so a caller can tell a screen
        // that really ran from one that returned at once.
        framesTaken_ = GameWindowLayer().FrameCount() - f;
    }

    // Runs a screen with an Esc typed at once and the window closed soon after.
    template <typename F> void Leave(F&& screen)
    {
        // The layer keeps a pointer to the script: it lives with the fixture.
        script_ = plat::ScriptedInput{};
        const std::uint64_t f = Frame(0);
        // Eighty Esc keys (0x1B), one every 5 frames up to frame 400, so that screens which open a
        // further screen or a question are backed out of step by step.
        for (int n = 5; n <= 400; n += 5) script_.Key(f + static_cast<std::uint64_t>(n), 0x1B);
        script_.CloseAfterEnd(10);
        screen_->Script(script_);
        screen();
        GameWindowLayer().SetScriptedInput(nullptr);  // the rules after it run headless
    }

    // Makes a new generator for each call, so the garbage of a case depends on its own seed and
    // rate and not on the cases run before it.
    void Spoil(unsigned seed, int percent, bool extremeCount)
    {
        Garbage g(seed);
        SpoilBattle(g, percent, extremeCount);
    }

    // Held by pointer so that SetUp and TearDown can decide when each is made and dropped relative
    // to the base class.
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    plat::ScriptedInput script_;
    std::uint64_t framesTaken_ = 0;  // by the last screen run with LeaveWith
};

// One run of a test: the seed, the chance in percent that a field is spoiled, and whether
// UnitCount is pushed up to the size of the table.
struct Case {
    unsigned seed;
    int percent;
    bool extremeCount;
};
// Low rates leave most links whole, so the code gets deep before meeting a bad one. At 100 percent
// hardly a link is left and the first checks are put to work. Two cases add the full unit count,
// one of them at 100 percent.
constexpr Case kCases[] = {
    {1, 30, false}, {2, 30, true}, {3, 60, false}, {4, 100, true}, {5, 10, false}, {6, 100, false},
};

TEST_F(HostileState, DrawingGoesThroughSpoiledLinks)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        // Needed for each case: without it the garbage of one seed would pile up on the last and a
        // failure could not be repeated from its own seed alone.
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Spoil(c.seed, c.percent, c.extremeCount);
        DrawEverything();
    }
}

TEST_F(HostileState, RulesGoThroughSpoiledLinks)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Spoil(c.seed, c.percent, c.extremeCount);
        RunRules();
        // Drawn after the rules, since these may have written new values into the tables, and the
        // drawing has to cope with those as well as with the original garbage.
        DrawEverything();
    }
}

TEST_F(HostileState, UnitRulesGoThroughSpoiledLinks)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Spoil(c.seed, c.percent, c.extremeCount);
        RunUnitRules();
        DrawEverything();
    }
}

TEST_F(HostileState, UnitScreensGoThroughSpoiledLinks)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Spoil(c.seed, c.percent, c.extremeCount);
        VisitScreens();
    }
}

// Every link field of every unit at one extreme value at once.
TEST_F(HostileState, EachExtremeInEveryLinkField)
{
    for (int value : kExtremes) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        const auto w = static_cast<std::int16_t>(value);
        // Byte fields get the low eight bits of the value: -1 and 32767 become 255, 256 and -32768
        // become 0, -2 becomes 254, 499 becomes 243 and 1000 becomes 232.
        const auto b = static_cast<std::uint8_t>(value);
        for (int u = 0; u < UnitCount; ++u) {
            UnitRecord& r = gUnit[u];
            if (r.InUse == 0) continue;
            // All links of a unit hold the same number, and so do those of its neighbours. When
            // the value is a real slot, every chain runs into the same unit, which then links to
            // itself: at 255, unit 255 carries itself if that slot is in use.
            r.Carrier = r.Passenger = r.Formation = r.LeaderLink = r.Target = r.Spotter = w;
            r.TypeSlot = r.ObIndex = r.CrewLink = r.AiTarget = w;
            for (int k = 0; k < 4; ++k) {
                r.WeaponSlot[k] = r.WeaponSlotCopy[k] = w;
                r.WeaponObNumber[k] = r.WeaponObIndex[k] = b;
            }
            r.ObNumber = r.UnitNation = r.ChqLink = r.FormationSlot = b;
            gLeader[u].Unit = w;
            gLeader[u].Rank = gLeader[u].Nation = b;
        }
        for (auto& f : gForm) {
            if (f.InUse == 0) continue;
            f.CommandUnit = f.HqUnit = f.HigherHqUnit = f.ObFormation = w;
            f.Level = f.RallyX = f.RallyY = b;
        }
        for (int side = 0; side < 2; ++side) ScenarioState.Nation[side] = b;
        RunRules();
        RunUnitRules();
        DrawEverything();
        // Then the map objects and sides of the units at the same extreme.
        for (int u = 0; u < UnitCount; ++u) {
            if (gUnit[u].InUse == 0) continue;
            // Kept for a second round because most of the unit rules choose units by side: with a
            // side such as 255 from the start, those rules would pass the units over and the bad
            // links would go untested.
            gUnit[u].Side = b;
            gLoc[u].Side = w;
            // Only one of the two coordinates is replaced, X for even slots and Y for odd ones, so
            // that a good value in one cannot hide a missing check on the other.
            if (u % 2 == 0) gLoc[u].X = w;
            else gLoc[u].Y = w;
        }
        RunRules();
        RunUnitRules();
        DrawEverything();
    }
}

// The same garbage written as a saved game and read back by the real loader:
// what it refuses is gone, what it lets through must then play and draw.
TEST_F(HostileState, SavedGarbageLoadsOrIsRefusedThenPlays)
{
    int loaded = 0;
    for (unsigned seed = 10; seed < 22; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        // Allocated on the heap, since it holds full copies of the tables and would take up a
        // great deal of stack.
        auto before = std::make_unique<Tables>();
        before->Take();
        // Odd seeds spoil 2 percent of the fields and even seeds 30 percent, so of the twelve
        // files six are nearly good and six are plainly bad.
        Spoil(seed, seed % 2 ? 2 : 30, false);
        // Odd seeds keep what the loader checks, so the rest gets through.
        if (seed % 2 != 0) before->RestoreChecked();
        ASSERT_TRUE(WriteUncheckedSave(SaveTypeGame, 7));
        // The reset stands between writing and reading, so that what is played afterwards comes
        // from the file and not from tables still in memory.
        ResetAllStartUpState();
        // A refusal is a good outcome too, and the seed simply ends there. Only files that load go
        // on to be played.
        if (!ReadSaveFile(SaveTypeGame, 7, 0, nullptr)) continue;
        ++loaded;
        RunRules();
        DrawEverything();
    }
    // Keeps the test from passing with nothing played. If the loader turned down every file, the
    // loop would run no rule at all and still report no error.
    EXPECT_GE(loaded, 3) << "the loader refused even the files it has no check for";
}

} // namespace

namespace {

// The deployment and orders screens, with the map's picture banks.
TEST_F(HostileState, BattleScreensGoThroughSpoiledLinks)
{
    // The pool is replaced by one of 64,000,000 before the map banks are opened, so the banks are
    // loaded with the new pool in place.
    ReleasePool();
    ASSERT_TRUE(CreatePool(64'000'000));
    ASSERT_TRUE(screen_test::OpenMapBanks());
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        Spoil(c.seed, c.percent, c.extremeCount);
        for (std::int16_t side = 0; side < 2; ++side) {
            CurrentSide = side;
            // The turn is written for each screen, because it may be spoiled by now or changed by
            // the screen before: 0 for the deployment, 1 for the orders.
            ScenarioState.Turn = 0;
            LeaveWith("q", [&] { DeploymentScreen(side); });
            // The first key falls on frame 10, so a screen that waits for input takes more than 5
            // frames. Fewer would mean that it returned at once and nothing was tested.
            EXPECT_GT(framesTaken_, 5u) << "the deployment screen ran";
            ScenarioState.Turn = 1;
            ControlMode = 2;
            LeaveWith("qy", [&] { OrdersPhaseScreen(side); });
            EXPECT_GT(framesTaken_, 5u) << "the orders screen ran";
        }
    }
    screen_test::CloseMapBanks();
}

// Whole records of random bytes, not only their link fields.
void FillRandom(void* record, std::size_t size, std::mt19937& rng)
{
    // Access through a byte pointer is allowed for any object, which lets one helper fill every
    // kind of record. It is meant for plain data only: a record that owned memory would be ruined
    // by it.
    auto* bytes = static_cast<std::uint8_t*>(record);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(rng());
}

TEST_F(HostileState, WholeRecordsOfRandomBytes)
{
    for (unsigned seed = 40; seed < 44; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        std::mt19937 rng(seed);
        for (int u = 0; u < kMaxUnits; ++u) {
            // A used slot always gets past this test, while a free slot does so about once in 20.
            // The next test then leaves a third of them alone, so about two thirds of the used
            // slots and one in 30 of the free ones are filled. The good units left over give the
            // random ones something to meet.
            if (gUnit[u].InUse == 0 && rng() % 20 != 0) continue;
            if (rng() % 3 == 0) continue;
            // Unlike SpoilUnit, this also covers the names, which may then have no terminating
            // zero, and every count and flag that the link tests leave as loaded.
            FillRandom(&gUnit[u], sizeof gUnit[u], rng);
            // Set again after the fill, because the random byte could be 0 and the slot would then
            // be skipped by the rules and the drawing.
            gUnit[u].InUse = 1;
            FillRandom(&gLeader[u], sizeof gLeader[u], rng);
            if (rng() % 2) FillRandom(&gLoc[u], sizeof gLoc[u], rng);
        }
        for (auto& f : gForm)
            if (rng() % 2) FillRandom(&f, sizeof f, rng);
        (void)RecountUnits(-1);
        RunRules();
        RunUnitRules();
        DrawEverything();
        VisitScreens();
    }
}

} // namespace

namespace {

// The smaller saved chunks of random bytes: the scenario header, priority
// targets, op-fire filters, way-points and the campaign's switches.
TEST_F(HostileState, SmallChunksOfRandomBytes)
{
    for (unsigned seed = 60; seed < 64; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        std::mt19937 rng(seed);
        // The scenario header is spoiled for the even seeds only. With the odd ones the battle
        // keeps a sound header, so the rules get further and reach the other random chunks.
        if (seed % 2 == 0) FillRandom(&ScenarioState, sizeof ScenarioState, rng);
        FillRandom(&gPri, sizeof gPri, rng);
        FillRandom(&gExtraBlock.OpFireFilter, sizeof gExtraBlock.OpFireFilter, rng);
        FillRandom(&gWay, sizeof gWay, rng);
        FillRandom(&gFormCon, sizeof gFormCon, rng);
        FillRandom(&gAirControl, sizeof gAirControl, rng);
        FillRandom(&gCompDeploy, sizeof gCompDeploy, rng);
        FillRandom(&gCompBuy, sizeof gCompBuy, rng);
        FillRandom(&gMineBuy2, sizeof gMineBuy2, rng);
        FillRandom(&gHQ, sizeof gHQ, rng);
        // The cast keeps the low bits of the draw, so these single numbers can take any value
        // their type holds, negative ones included for the two 16-bit fields.
        gCampNum = static_cast<std::uint8_t>(rng());
        gUsrCampNum = static_cast<std::int16_t>(rng());
        gSpecialBattle = static_cast<std::int16_t>(rng());
        RunRules();
        RunUnitRules();
        DrawEverything();
        VisitScreens();
    }
}

} // namespace

namespace {

// Link chains that run in circles: a unit carrying itself, two units carrying
// each other, and a ring of passengers. Every walk must stop.
TEST_F(HostileState, CircularCarrierAndPassengerChains)
{
    for (int shape = 0; shape < 3; ++shape) {
        SCOPED_TRACE(testing::Message() << "shape " << shape);
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        // The chains are built over the used slots only. A link to a free slot could end a walk
        // early, and the circle would not be closed.
        std::vector<std::int16_t> used;
        for (std::int16_t u = 0; u < UnitCount; ++u)
            if (gUnit[u].InUse != 0) used.push_back(u);
        // With four units the three shapes really differ: there are two full pairs, and the ring
        // is longer than a pair.
        ASSERT_GE(used.size(), 4u);
        for (std::size_t k = 0; k < used.size(); ++k) {
            UnitRecord& r = gUnit[used[k]];
            const std::int16_t next = used[(k + 1) % used.size()];
            // Flipping the lowest bit pairs neighbours: 0 with 1, 2 with 3. With an odd number of
            // units the last has no partner, so with five units, k = 4 would give 5, which is out
            // of range, and the unit is paired with itself.
            const std::int16_t pair = used[(k ^ 1) < used.size() ? (k ^ 1) : k];
            switch (shape) {
            case 0: r.Carrier = r.Passenger = used[k]; break;
            case 1: r.Carrier = r.Passenger = pair; break;
            // Passenger points forward and Carrier backward, so the links agree with each other
            // and a check of a single step finds nothing wrong. With used slots 2, 5, 9 and 12,
            // the first has passenger 5 and carrier 12. The size is added before 1 is taken off
            // because k is unsigned and would wrap at 0.
            default: r.Passenger = next; r.Carrier = used[(k + used.size() - 1) % used.size()]; break;
            }
            // These three links form the full ring in every shape, so walks along them meet a
            // circle even when the carrier links only name the unit itself.
            r.CrewLink = r.Spotter = r.Target = next;
            // Every third unit is an aircraft and every fourth gets class 60 below, so units 0,
            // 12, 24 and so on are both, and the rest cover each property alone or neither.
            r.IsAircraft = static_cast<std::uint8_t>(k % 3 == 0);
            if (k % 4 == 0) {
                r.UnitClass = 60;  // a paratroop transport on a landing mission
                // Replaces the ring target set above for these units, so the landing rules take up
                // the mission and unload along the circular passenger chain.
                r.Target = kTargetBombardHex;
                r.ArtilleryDelay = 0;
            }
        }
        for (auto& f : gForm) {
            if (f.InUse == 0) continue;
            f.HigherHqUnit = f.HqUnit;  // a company commanding itself
        }
        ScenarioState.Turn = 2;
        RunRules();
        RunUnitRules();
        DrawEverything();
        VisitScreens();
    }
}

} // namespace
