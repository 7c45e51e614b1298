/*
 * Plans a computer side's opening fire and flank goals. AssignOpeningBombardment clears the side's
 * goals, may set new ones, and then lets the missions and the dice choose between
 * AssignBombardment, no fire, and PlanBombardment followed by OpeningBarrage. The two artillery
 * plans walk the side's units and share the missions out among its formation HQs in turn. A drawn
 * hex is first stored as the HQ's own target, from which Task copies it to the firing unit. The
 * special target codes mark a unit as tasked, so a later pass leaves it alone.
 */
#include "game/rules/computer/opening_bombardment.h"

#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/display/phase_screens.h"
#include "game/data/locations/locations.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/air_services.h"
#include "game/rules/computer/auto_deployment.h"
#include "game/rules/computer/bombard_assignment.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/deployment_common.h"

namespace {

constexpr ClassGroup kBarrageClasses{5, 10, 31, 44, 137, 151, 152, 155, 156, 200, 201, 202, 210, 211, 214, 215, 223,
                                     236, 255};
constexpr ClassGroup kOpeningSmokeFirers{5, 31, 38, 133, 137, 151, 152, 200, 201, 202, 236, 255};
constexpr ClassGroup kSmokeBatteries{10, 155, 210, 211};
constexpr ClassGroup kBombardmentFirers{5, 10, 21, 31, 44, 130, 133, 152, 155, 156, 223};
constexpr ClassGroup kAirMissionClasses{47, 50, 60, 61, 62, 214, 215, 253};
constexpr ClassGroup kSlowAircraft{47, 50, 60, 61, 62, 215, 253};
constexpr int kTries = 999;

// The cap keeps the loops inside the unit arrays whatever UnitCount holds.
int Units() { return std::min<int>(UnitCount, kMaxUnits); }

void PlanningScreen()
{
    CurrentPhaseScreens().PlanningScreen();
}

// Averages the positions of the enemy units that stand on the map and are not destroyed. The
// division drops the fraction: columns 10 and 15 give 12. With no such unit it returns false and
// leaves cx and cy alone.
bool EnemyCentre(int side, int& cx, int& cy)
{
    long sx = 0, sy = 0, n = 0;
    for (int u = 0; u < Units(); ++u) {
        const MapObjectRecord& o = gLoc[u];
        if (!gUnit[u].InUse || o.Side == side || o.X <= 0 || o.X >= MapWidth || gUnit[u].Status >= StatusDestroyed)
            continue;
        sx += o.X;
        sy += o.Y;
        ++n;
    }
    if (n == 0) return false;
    cx = static_cast<int>(sx / n);
    cy = static_cast<int>(sy / n);
    return true;
}

// The HQ on whose behalf the next mission is fired.
struct Spotter {
    int formation = 0;
    std::int16_t unit = -1;
};

// The spotter is written only on success, and NextSpotter relies on that: its cyclic search counts
// from s.formation, which must stay put while candidates fail. The HQ number is checked before it
// indexes gLoc.
bool SpotterAt(int side, int f, Spotter& s)
{
    const FormationRecord& r = gForm[f];
    const std::int16_t hq = r.HqUnit;
    if (!r.InUse || r.Side != side || !IsUnitSlot(hq) || gLoc[hq].X < 1 || gLoc[hq].Y < 1) return false;
    s.formation = f;
    s.unit = hq;
    return true;
}

// The next formation of the side, in cyclic order, whose HQ stands on the map.
bool NextSpotter(int side, Spotter& s)
{
    // The search starts one past the current formation and wraps round, so a side's lone HQ can be
    // chosen again once k reaches kMaxFormations.
    for (int k = 1; k <= kTries; ++k)
        if (SpotterAt(side, (s.formation + k) % kMaxFormations, s)) return true;
    return false;
}

// The first spotter: the HQ of formation slot side x 20 + 1 when it can
// spot, else the next one after it (the slot may be the other side's or empty).
bool FirstSpotter(int side, Spotter& s)
{
    s.formation = side * 20 + 1;
    return SpotterAt(side, s.formation, s) || NextSpotter(side, s);
}

// The coordinates are cut to 8 bits here, so callers test their own int values and not the stored
// ones.
void SetSpotterHex(const Spotter& s, int x, int y)
{
    gUnit[s.unit].TargetX = static_cast<std::uint8_t>(x);
    gUnit[s.unit].TargetY = static_cast<std::uint8_t>(y);
}

// The HQ's stored hex must already be the wanted one, since it is copied from there. Flight
// directions are set last, when target, spotter and countdown are in place.
void Task(std::int16_t unit, const Spotter& s, std::int16_t target, int countdown)
{
    UnitRecord& u = gUnit[unit];
    u.Target = target;
    u.TargetX = gUnit[s.unit].TargetX;
    u.TargetY = gUnit[s.unit].TargetY;
    u.Spotter = s.unit;
    u.ArtilleryDelay = static_cast<std::uint8_t>(countdown);
    SetAircraftFlightDirections(unit);
}

// Step 7a: a barrage point near the enemy's centre on higher ground; false after 999 tries.
bool BarragePoint(const Spotter& s, int cx, int cy)
{
    const int W = MapWidth, H = MapHeight;
    // Each try stores its point before testing it, so the accepted one is what the HQ holds on
    // return. High ground is favoured because the last test needs a draw no greater than the hex
    // level.
    for (int tries = 0; tries < kTries; ++tries) {
        // On a map 100 wide with the centre at column 60, this draws from about column 40 to 80;
        // rows spread about 20 either way.
        int x = static_cast<int>(cx + 0.2 * W - Random(static_cast<std::int16_t>(0.4 * W)));
        int y = cy + 20 - Random(40);
        // In about a third of the tries a victory hex, whoever owns it, replaces the point. It has
        // to pass the same tests.
        if (Random(99) < 33) {
            const int v = Random(21);
            x = ScenarioState.VictoryHexTable.X[v];
            y = ScenarioState.VictoryHexTable.Y[v];
        }
        SetSpotterHex(s, x, y);
        // Refuses a point across the middle from the enemy's centre: with width 100, column 30
        // fails against a centre at 70. A column of exactly 50 on either part passes.
        const bool sameHalf = (x >= W / 2 || cx <= W / 2) && (x <= W / 2 || cx >= W / 2);
        // The hex level is read only once the point lies inside the map.
        if (x >= 18 && x <= W - 18 && y >= 12 && y <= H - 12 && sameHalf && Random(10) <= gBlock[HexIndex(x, y)].Level)
            return true;
    }
    return false;
}

// Takes units not yet arrived that have HE for their first weapon and no fire mission so far. A
// loaded class 16 weapon admits a unit of any class; otherwise attack aircraft take part only in a
// beach landing.
bool BarrageFirer(std::int16_t unit, int side)
{
    const UnitRecord& u = gUnit[unit];
    const bool class16 = HasLoadedClass16Weapon(unit);
    if (AttackAircraftClasses(u.UnitClass) && gBeach != 1 && !class16) return false;
    return (kBarrageClasses(u.UnitClass) || class16) && gLoc[unit].Side == side && u.NotYetArrived != 0 &&
           u.Ammo[0][AmmoHE] > 0 && u.Target != kTargetFireSmoke && u.Target != kTargetBombardHex;
}

// The chances are tried in turn: two in three for a listed class with smoke ammunition, one in
// three for the smoke batteries, and nine in ten for the rest in a beach landing. A failed chance
// leads on to the next.
bool FiresSmoke(const UnitRecord& u)
{
    if (u.SmokeAmmo > 0 && RandomRange1(3) > 1 && kOpeningSmokeFirers(u.UnitClass)) return true;
    if (RandomRange1(3) == 1 && kSmokeBatteries(u.UnitClass)) return true;
    return gBeach == 1 && RandomRange1(10) > 1;
}

// Replaces the barrage hex held by the HQ, so it must run before Task. With width 100 and home
// edge 0 the column lies from about 40 to 52, or 45 to 51 on a beach; the other edge mirrors this.
void SmokePoint(const Spotter& s, int side)
{
    const int W = MapWidth;
    const bool home0 = ScenarioState.HomeEdge[side] == 0;
    int x = 0;
    if (gBeach == 1)
        x = home0 ? static_cast<int>(0.45 * W + Random(static_cast<std::int16_t>(0.06 * W)))
                  : static_cast<int>(0.55 * W - Random(static_cast<std::int16_t>(0.06 * W)));
    else
        x = home0 ? static_cast<int>(0.4 * W + Random(static_cast<std::int16_t>(0.12 * W)))
                  : static_cast<int>(0.6 * W - Random(static_cast<std::int16_t>(0.12 * W)));
    int y = 0;
    if (gBeach == 1) {
        const DeploymentBandRecord& band = DeploymentBand[side];
        // Reaches 8 rows below the band's low end: a band of 20 to 50 gives rows from 12 to about
        // 50.
        y = Random(static_cast<std::int16_t>(band.High - band.Low + 8)) + band.Low - 8;
    } else {
        y = gLoc[s.unit].Y + deploy::Spread(6);
    }
    y = std::clamp(y, 8, static_cast<int>(MapHeight) - 9);
    SetSpotterHex(s, x, y);
}

void OpeningBarrage(int side)
{
    int cx = 0, cy = 0;
    Spotter s;
    if (!EnemyCentre(side, cx, cy) || !FirstSpotter(side, s)) return;
    for (int n = 0; n < Units(); ++n) {
        const auto unit = static_cast<std::int16_t>(n);
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side || u.ReinforcementTurn != 0) continue;
        // A new point is drawn for each unit before it is known whether that unit can fire, so
        // units passed over use up random numbers too. One failure ends the side's barrage.
        if (!BarragePoint(s, cx, cy)) return;
        const std::int16_t px = gUnit[s.unit].TargetX, py = gUnit[s.unit].TargetY;
        // The test uses the barrage point, before smoke can move it: a unit with a class 15 weapon
        // is left out when the point is near a foreign victory hex.
        if (!BarrageFirer(unit, side) || (HasClass15Weapon(unit) && IsNearForeignVictoryHex(px, py, static_cast<std::int16_t>(side))))
            continue;
        const bool smoke = FiresSmoke(u);
        if (smoke) SmokePoint(s, side);
        // Smoke is delayed in steps of six, so a draw of 2 gives 18; bombardment has no delay.
        Task(unit, s, smoke ? kTargetFireSmoke : kTargetBombardHex, smoke ? 6 + 6 * Random(3) : 0);
        // The turn passes to the next HQ only after a unit has been tasked.
        if (!NextSpotter(side, s)) return;
    }
}

// Later draws override earlier ones: first a point around the enemy's centre, then in two of three
// cases one deep on the enemy's side at any row, and in three of four cases the row of a road in
// that column if there is one.
bool BombardmentPoint(const Spotter& s, int cx, int cy, int r, int side)
{
    const int W = MapWidth, H = MapHeight;
    for (int tries = 0; tries < kTries; ++tries) {
        int x = cx + r - Random(static_cast<std::int16_t>(2 * r));
        int y = cy + 10 - Random(20);
        if (RandomRange1(3) > 1) {
            y = Random(static_cast<std::int16_t>(H - 20)) + 10;
            // Adding one draw and taking off another centres the column: with width 100 and r 10
            // it falls within about 10 of column 80 or 20.
            x = ScenarioState.HomeEdge[side] == 0 ? static_cast<int>(Random(static_cast<std::int16_t>(r)) + 0.8 * W -
                                                                     Random(static_cast<std::int16_t>(r)))
                                                  : static_cast<int>(Random(static_cast<std::int16_t>(r)) + 0.2 * W -
                                                                     Random(static_cast<std::int16_t>(r)));
        }
        if (RandomRange1(4) != 1) {
            const std::int16_t road = FindRoadRow(static_cast<std::int16_t>(x));
            if (road != -1) y = road;
        }
        // The clamp keeps the stored values on the map, but the test below is narrower: a column
        // held at 2 is still refused and drawn again.
        x = std::clamp(x, 2, W - 2);
        y = std::clamp(y, 4, H - 6);
        SetSpotterHex(s, x, y);
        if (x >= 3 && x <= W - 3 && y >= 8 && y <= H - 8) return true;
    }
    return false;
}

// A map 40 wide gives 8, while one 100 wide would give 20 and is held to 10.
int SpreadRadius() { return std::clamp(static_cast<int>(0.2 * MapWidth), 2, 10); }

} // namespace

void SetFlankDestinations(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    const int L = ScenarioState.GameLength, W = MapWidth, H = MapHeight;
    const bool home0 = ScenarioState.HomeEdge[side] == 0;
    const auto five = static_cast<std::int16_t>(0.05 * W);
    for (int n = 0; n < Units(); ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side) continue;
        const int a = Random(3), b = Random(3);
        // The two draws shift the value either way around 60 per cent of the game length: length
        // 20 gives 12, and draws of 2 and 0 make it 10.
        u.AiGoalSet = static_cast<std::uint8_t>(static_cast<int>(0.6 * L - a + b));
        // The row in 8 bits, as it is stored: a unit off the map (row -1) lands on the last row.
        int row = static_cast<std::uint8_t>(gLoc[n].Y + deploy::Spread(3));
        row = row < 5 ? 5 : std::min(row, H - 6);
        u.AiGoalY = static_cast<std::uint8_t>(row);
        int column = home0 ? static_cast<int>(Random(five) + 0.85 * W) : static_cast<int>(0.15 * W - Random(five));
        // Infantry on foot gets a nearer goal: at width 100 about column 65 instead of 85, or 35
        // instead of 15 from the other edge.
        if (GroupOf(n) == KindInfantry && u.Carrier == -1)
            column = home0 ? static_cast<int>(Random(five) + 0.65 * W) : static_cast<int>(0.35 * W - Random(five));
        u.AiGoalX = static_cast<std::uint8_t>(std::clamp(column, 2, W - 2));
    }
}

void AssignBombardment(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.ScenarioLoaded != 0) return;
    const int r = SpreadRadius();
    ScenarioState.RecordingChannel = -1;
    if (!ComputerPlaysSide(side)) return;
    PlanningScreen();
    Spotter s;
    int cx = 0, cy = 0;
    if (!FirstSpotter(side, s) || !EnemyCentre(side, cx, cy)) return;
    for (int n = 0; n < Units(); ++n) {
        const auto unit = static_cast<std::int16_t>(n);
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side || u.ReinforcementTurn != 0) continue;
        if (!BombardmentPoint(s, cx, cy, r, side)) return;
        // Fighter-bombers and class 223 take part on about a quarter of the draws. Their point has
        // been drawn by then, but the HQ's turn is not used up.
        if ((u.UnitClass == kFighterBomberClass || u.UnitClass == 223) && !(Random(99) <= 25)) continue;
        if (!kBombardmentFirers(u.UnitClass) || gLoc[n].Side != side || u.NotYetArrived == 0 || u.Ammo[0][AmmoHE] == 0 ||
            u.Target == kTargetFireSmoke || u.Target == kTargetBombardHex)
            continue;
        Task(unit, s, kTargetBombardHex, 0);
        if (!NextSpotter(side, s)) return;
    }
}

void PlanBombardment(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.ScenarioLoaded != 0) return;
    ScenarioState.RecordingChannel = -1;
    if (!ComputerPlaysSide(side)) return;
    const bool jets = Random(99) > 80;
    // The chance matters only when jets is set; fighter-bombers then fly at 45, or less often 75,
    // in a hundred.
    const int p = jets && Random(99) > 75 ? 75 : 45;
    PlanningScreen();
    const int c = Random(3) + 1;
    const int y0 = MapHeight / 2;
    const int x0 = ScenarioState.HomeEdge[side] == 0 ? static_cast<int>(0.85 * MapWidth) : static_cast<int>(0.15 * MapWidth);
    const int r = SpreadRadius();
    for (int n = 0; n < Units(); ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side) continue;
        const bool air = kAirMissionClasses(u.UnitClass) || (u.UnitClass == kFighterBomberClass && jets && Random(100) < p);
        if (!air) continue;
        const int x = x0 + r - Random(static_cast<std::int16_t>(2 * r));
        const int y = y0 + 10 - Random(20);
        int countdown = c;
        // Missions share the base countdown c; slow aircraft add one, and fighter-bombers add a
        // draw of their own.
        if (kSlowAircraft(u.UnitClass)) countdown = c + 1;
        if (u.UnitClass == kFighterBomberClass) countdown = c + Random(2);
        // A hex drawn off the map gives no mission; the draws are made all the same.
        if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) continue;
        u.Target = kTargetBombardHex;
        u.TargetX = static_cast<std::uint8_t>(x);
        u.TargetY = static_cast<std::uint8_t>(y);
        u.Spotter = 0;
        u.ArtilleryDelay = static_cast<std::uint8_t>(countdown);
        SetAircraftFlightDirections(static_cast<std::int16_t>(n));
    }
}

void AssignOpeningBombardment(std::int16_t side)
{
    if (side < 0 || side > 1) return;
    ScenarioState.RecordingChannel = -1;
    // Only the planning side's flanks are cleared: the other side's plan of
    // this turn 0 (planned first) stands.
    for (UnitRecord& u : gUnit)
        if (u.Side == side) u.AiGoalX = u.AiGoalY = u.AiGoalSet = 0;
    // The goals above are cleared before this test, so a side played by a person loses its old
    // ones as well.
    if (!ComputerPlaysSide(side) || ScenarioState.ScenarioLoaded != 0) return;
    if (Random(100) < 85) SetFlankDestinations(side);
    const int mission = ScenarioState.Mission[side];
    // Missions of 2 and more choose evenly between the artillery plan alone, which a beach landing
    // leaves out, and the air plan with barrage below.
    if (mission >= 2) {
        if (RandomRange1(2) == 1) {
            if (gBeach != 1) AssignBombardment(side);
            return;
        }
    } else if (mission == 1) {
        // When both sides have mission 1, one time in three brings the artillery plan and
        // otherwise nothing is fired. Against a different mission, one time in six is without
        // fire. Mission 0 passes straight to the full plan.
        if (ScenarioState.Mission[0] == ScenarioState.Mission[1]) {
            if (RandomRange1(3) == 1) AssignBombardment(side);
            return;
        }
        if (RandomRange1(6) == 6) return;
    }
    // The air plan comes first: aircraft it tasks carry the bombardment code, and BarrageFirer
    // then passes them over.
    PlanBombardment(side);
    CurrentPhaseScreens().ClearWholeScreen();
    OpeningBarrage(side);
}
