/*
 * Gives the computer's guns, mortars and aircraft their smoke and bombardment missions. A mission
 * is a target code, a hex, a spotter and a countdown in the firer's own unit record. Smoke firers
 * are picked and ordered here, while bombardments go mostly through AssignBombardTarget. Support
 * fire scores enemy units first and falls back on a bare hex when none scores above 0. A later
 * pass moves or cancels bombardments already set. Support fire and that pass share gNearby and
 * rebuild it before reading it, since its counts go stale once units move.
 */
#include "game/rules/computer/support_planning.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/air_services.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/distances.h"
#include "game/rules/computer/auto_deployment.h"
#include "game/rules/computer/bombard_assignment.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/map/terrain_flags.h"

namespace {

constexpr ClassGroup kMortarFamily{5, 38, 133, 152, 200, 201, 202};
constexpr ClassGroup kGunFamily{9, 21, 130, 137, 139, 154, 184};
constexpr ClassGroup kOffMapFamily{10, 151, 155, 156};
constexpr ClassGroup kSupportSmokeFirers{5,   9,   10,  21,  38,  130, 133, 137, 151, 152, 153, 154, 155,
                                  156, 184, 196, 200, 201, 202, 210, 211, 236, 245, 252, 255};
// Classes 142, 146, 165 and 244 stand both here and in kListB, so SoftValue applies both factors
// to them: a strength of 4 becomes 4 * 25 * 6 = 600.
constexpr ClassGroup kListA{2,   16,  19,  29,  30,  48,  55,  56,  57,  63,  129, 142, 146, 165,
                            204, 206, 207, 208, 209, 212, 213, 229, 243, 244};
constexpr ClassGroup kListB{1,   3,   4,   6,   20,  40,  51,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,
                            75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,
                            93,  94,  95,  96,  97,  98,  99,  100, 101, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                            118, 119, 140, 141, 142, 143, 144, 145, 146, 147, 149, 150, 160, 161, 162, 163, 164, 165,
                            166, 168, 169, 170, 171, 172, 173, 174, 176, 177, 178, 179, 185, 186, 189, 190, 191, 192,
                            193, 194, 195, 218, 224, 225, 226, 227, 228, 230, 231, 232, 233, 234, 240, 241, 244, 246,
                            247, 248, 249, 250, 254};
constexpr ClassGroup kListT{23,  24,  25,  26,  27,  28,  120, 121, 122, 123, 124, 125, 126, 127, 130,
                            136, 138, 167, 217, 219, 220, 237, 238, 239, 245, 251};
constexpr ClassGroup kListH{2,   16,  19,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  38,  48,  56,  57,
                            120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 133, 136, 137, 138, 181, 204,
                            206, 207, 208, 209, 212, 213, 217, 219, 220, 237, 238, 239, 245, 251};

int Units() { return std::min<int>(UnitCount, kMaxUnits); }

const WeaponRecord* FirstWeapon(const UnitRecord& u)
{
    const std::int16_t w = u.WeaponSlot[0];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

// Only these two hex missions count as busy. A unit aiming at an enemy unit passes, and Mission
// then overwrites that target.
bool HexMissionFree(const UnitRecord& u) { return u.Target != kTargetFireSmoke && u.Target != kTargetBombardHex; }

// Replaces the unit's target without a test, so callers ask HexMissionFree first. The hex must lie
// on the map, since its coordinates are cut to bytes. The countdown is held to 0..255: a response
// time of 300 is stored as 255 instead of wrapping to 44.
void Mission(std::int16_t unit, std::int16_t target, int x, int y, std::int16_t caller, int countdown)
{
    UnitRecord& u = gUnit[unit];
    u.Target = target;
    u.TargetX = static_cast<std::uint8_t>(x);
    u.TargetY = static_cast<std::uint8_t>(y);
    u.Spotter = caller;
    u.ArtilleryDelay = static_cast<std::uint8_t>(std::clamp(countdown, 0, 255));
}

void ShowSmokeOrder(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    CurrentMapEffects().SetCursorHex(x, y);
    CurrentMapEffects().CentreMapOnHex(x, y, 1, CurrentSide);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(12, 20, "%.15s \n", gUnit[unit].Name);
    CurrentMessages().PrintCursor("assigned to FIRE SMOKE");
    CurrentMessages().Refresh();
    CombatMessageDelay();
}

// Steps 2a to 2h of AssignSmokeMission: may unit i fire the smoke?
bool SmokeFirer(std::int16_t i, std::int16_t caller, int x, int y)
{
    UnitRecord& u = gUnit[i];
    const int side = gLoc[caller].Side & 1;
    const int mission = ScenarioState.Mission[side];
    const int turn = ScenarioState.Turn;
    if (!u.InUse || u.Side != gUnit[caller].Side || u.ReinforcementTurn != 0) return false;
    if (!(RandomRange1(3) == 1 || (gBeach == 1 && mission == 0 && turn < 5) ||
          (mission == 0 && turn < 8 && RandomRange1(2) == 1)))
        return false;
    // Drops a target code above 1000 whose hex is off the map. The change sticks even when a later
    // test refuses the unit.
    if (u.Target > 1000 && (u.TargetX > MapWidth - 1 || u.TargetY > MapHeight - 1)) u.Target = -1;
    const WeaponRecord* w = FirstWeapon(u);
    if (w == nullptr) return false;
    // A firer without a place on the map counts as 99 hexes away. It thereby passes the minimum
    // distance of 20 but needs a weapon range of at least 99.
    const int D = gLoc[i].X > 0 && gLoc[i].Y > 0 ? HexDistance(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                                               gLoc[i].X, gLoc[i].Y)
                                                 : 99;
    if (!kSupportSmokeFirers(u.UnitClass) || gLoc[i].Side != gLoc[caller].Side || u.Carrier != -1 ||
        !IsFormationNumber(u.Formation) || gFormCon[u.Formation] != 1 || D > w->Range)
        return false;
    // Arrived units other than mortars must be 20 hexes or more from the smoke: at 15 a gun is
    // refused, while a mortar goes on to the next test.
    if (D < 20 && !MortarClasses(u.UnitClass) && u.NotYetArrived == 0) return false;
    if (u.MoveCount > 0 && u.NotYetArrived == 0) return false;
    return u.SmokeAmmo > 0 && HexMissionFree(u);
}

// Scores a soft target, with -1 for one that must not be shelled. E, the count asked with 0,
// raises the score and F, the count asked with 1, lowers it. Strength 8 with no class or
// FireControl factor, in sight, with E = 2 and F = 0, gives 8 * 6 * 4 * (2 + 4) = 1152.
int SoftValue(std::int16_t u, std::int16_t s, int D, int E, int F)
{
    const UnitRecord& S = gUnit[s];
    const int c = S.UnitClass;
    if (D <= 2 || c == 0) return -1;
    int v = S.Strength;
    if (kListA(c)) v = S.Strength * 25;
    if (kListB(c)) v *= 6;
    if (kListT(c) || S.FireControl >= 5) v *= 3;
    // Comes after the class factors and so wipes them out. Sight and the closing factors still
    // count: with E = F = 0 an unseen crew scores 1 * 4 * 4 = 16, and one in sight 96.
    if (c == kCrewClass) v = 1;
    if (gLosList[u][s] == 1) v *= 6;
    v *= 4;
    // The added 4 keeps a lone target above zero. With F above 0, E must be more than twice F: F =
    // 1 and E = 3 score v * 2, while F = 1 and E = 2 give -1.
    if (F == 0) return v * (E + 4);
    if (2 * F < E) return v * (E - F);
    return -1;
}

// Scores an armoured target. With q = 0 it is a small base plus E minus F; a positive q magnifies
// the score and weighs F tenfold. For q = 20, b = 2 and E = 3, F = 0 gives 20 * (5 + 3) * 4 = 640,
// but F = 1 gives 20 * (4 + 3 - 10) = -60, which CallSupportFire passes over.
int HardValue(std::int16_t u, std::int16_t s, int E, int F, int q)
{
    const UnitRecord& S = gUnit[s];
    const int armour = S.Armour[6][0];
    int b = armour == 0 ? 3 + Random(4) : armour == 1 ? 1 + Random(3) : 2;
    if (gLosList[u][s] == 1) b *= 4;
    int v = b + E - F;
    if (q > 0) {
        v = q * (v + E - 10 * F);
        if (F == 0) v *= 4;
    }
    if (kListH(S.UnitClass)) v *= 6;
    return v;
}

// The counted units near each target, filed once per plan.
NearbyUnitIndex gNearby;

int TargetValue(std::int16_t u, std::int16_t s, int q)
{
    const UnitRecord& S = gUnit[s];
    const MapObjectRecord& o = gLoc[s];
    // CallSupportFire raises AiMode on the enemy it picks, so later callers pass over that enemy
    // while the mark lasts. A hidden unit that has fired gets through here, but CallSupportFire
    // then also asks for IndirectFire.
    if (!S.InUse || o.Side == gLoc[u].Side || IsOffMap(o.X, o.Y) ||
        S.Status > StatusPinned || S.MoveCount > 4 || S.AiMode != 0 || (o.Hidden && S.ShotsFired == 0))
        return -1;
    const int mobility = MobilityOf(s);
    if (mobility == 7) return -1;
    const int D = UnitDistance(u, s);
    const int F = gNearby.Count(u, s, 1), E = gNearby.Count(u, s, 0);
    if (mobility <= 1) return SoftValue(u, s, D, E, F);
    return HardValue(u, s, E, F, q);
}

// Step 5 of CallSupportFire: a victory hex, or a harassing mission of a defender.
void FireOnAHex(std::int16_t u)
{
    const int side = gLoc[u].Side & 1;
    const int mission = ScenarioState.Mission[side];
    const int turn = ScenarioState.Turn;
    const bool home0 = ScenarioState.HomeEdge[side] == 0;
    if ((turn <= 1 && mission < 2) || ScenarioState.ScenarioLoaded != 0 || Random(32) != 1) return;
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    int pick = -1;
    const int half = MapWidth / 2;  // the far half of this map, not of 100 columns
    // Each hex the side does not own becomes the pick in turn, and the tests below decide where
    // the walk stops. If none stops it, the last such hex in the table is used. The pick stays -1
    // only when the side owns them all.
    for (int i = 0; i < kVictoryHexes; ++i) {
        if (v.Owner[i] == side) continue;
        pick = i;
        if (v.Owner[i] == 2) {
            const bool far = home0 ? v.X[i] > half : v.X[i] < half;
            if (far && (Random(6) == 1 || turn < 6)) break;
        } else if (Random(12) == 1) {
            break;
        }
    }
    int x = 0, y = 0;
    if (pick < 0) {
        // With no hex left to take, only missions 2 and up go on, on turns 1 to 16. The columns
        // draw nearer to the side's own edge as turns pass: from 66, then 60, then 55 downwards
        // for home edge 0.
        if (mission < 2 || turn < 1 || turn > 16 || RandomRange1(3) != 1) return;
        // The harassing columns of 100 laid on this map's width.
        int c = 0;
        if (turn < 3) c = home0 ? 66 - Random(4) : 33 + Random(6);
        else if (turn <= 5) c = home0 ? 60 - Random(6) : 40 + Random(6);
        else c = home0 ? 55 - Random(6) : 45 + Random(6);
        x = c * MapWidth / 100;
        // The mean of two draws favours the middle rows, and the added 10 keeps the hex away from
        // row 0.
        y = (Random(static_cast<std::int16_t>(MapHeight - 20)) + Random(static_cast<std::int16_t>(MapHeight - 20))) / 2 + 10;
        if (RandomRange1(2) != 1) {
            const std::int16_t road = FindRoadRow(static_cast<std::int16_t>(x));
            if (road != -1) y = road;
        }
        AssignBombardTarget(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        return;
    }
    x = v.X[pick];
    y = v.Y[pick];
    if (Random(3) > 1) {
        x = x + deploy::Spread(12);
        y = y + deploy::Spread(12);
    }
    // With equal missions the hex slides away from the side's home edge. Otherwise a draw may pull
    // it at least 3 columns back towards that edge: from column 40, home edge 0 ends at 37 or
    // less.
    if (ScenarioState.Mission[0] == ScenarioState.Mission[1]) {
        x = home0 ? x + Random(8) : x - Random(8);
        if (RandomRange1(2) == 1) {
            const std::int16_t road = FindRoadRow(static_cast<std::int16_t>(x));
            if (road != -1) y = road;
        }
    } else if (Random(3) == 1) {
        x = home0 ? x - (Random(6) + 3) : x + (Random(6) + 3);
    }
    AssignBombardTarget(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

} // namespace

bool IsMortarClass(std::int16_t unit) { return IsUnitSlot(unit) && kMortarFamily(gUnit[unit].UnitClass); }
bool IsGunClass(std::int16_t unit) { return IsUnitSlot(unit) && kGunFamily(gUnit[unit].UnitClass); }
bool IsOffMapArtilleryClass(std::int16_t unit) { return IsUnitSlot(unit) && kOffMapFamily(gUnit[unit].UnitClass); }

bool IsNearMajorVictoryHex(std::int16_t side, std::int16_t unit, std::int16_t radius)
{
    if (!IsUnitSlot(unit) || gUnit[unit].Side == side || gLoc[unit].Hidden) return false;
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    int d = 999;
    for (int i = 0; i < kVictoryHexes; ++i)
        if (v.Value[i] >= 50) d = std::min<int>(d, HexDistance(gLoc[unit].X, gLoc[unit].Y, v.X[i], v.Y[i]));
    return radius >= d;
}

bool DefendMajorVictoryHexes(std::int16_t side)
{
    if (!ComputerPlaysSide(side) || ScenarioState.Turn < 3) return false;
    std::int16_t intruder = -1;
    // Widening the radius from 1 to 4 finds the intruder closest to a big hex first; at equal
    // distance the lower unit number wins. The call fires on this one enemy only.
    for (std::int16_t radius = 1; radius <= 4 && intruder < 0; ++radius)
        for (int n = 0; n < Units() && intruder < 0; ++n)
            if (gUnit[n].InUse && gUnit[n].Side != side && IsNearMajorVictoryHex(side, static_cast<std::int16_t>(n), radius))
                intruder = static_cast<std::int16_t>(n);
    if (intruder < 0) return false;
    const int ix = gLoc[intruder].X, iy = gLoc[intruder].Y;
    bool tasked = false;
    for (int n = 0; n < Units(); ++n) {
        const UnitRecord& u = gUnit[n];
        const auto unit = static_cast<std::int16_t>(n);
        const WeaponRecord* w = FirstWeapon(u);
        if (!u.InUse || u.Side != side || u.ReinforcementTurn != 0 || !(IsMortarClass(unit) || IsGunClass(unit)) ||
            w == nullptr || u.Ammo[0][AmmoHE] == 0 || !HexMissionFree(u) || u.Status > StatusPinned ||
            u.NotYetArrived != 0 || gLoc[n].X < 0 || gLoc[n].Y < 0 ||
            HexDistance(gLoc[n].X, gLoc[n].Y, static_cast<std::int16_t>(ix), static_cast<std::int16_t>(iy)) > w->Range)
            continue;
        Mission(unit, kTargetBombardHex, ix, iy, unit, FireMissionResponseTime(unit, unit, 0));
        tasked = true;
    }
    return tasked;
}

void PlanMortarSmoke(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.ScenarioLoaded != 0 || !ComputerPlaysSide(side)) return;
    const int turn = ScenarioState.Turn;
    // Stands before the turn limit so that the defence goes on after turn 9. Once it has tasked a
    // unit no smoke is planned; otherwise smoke is fired on the odd turns up to 9.
    if (turn > 4 && DefendMajorVictoryHexes(side)) return;
    if (turn > 9 || turn % 2 == 0) return;
    for (int n = 0; n < Units(); ++n) {
        const UnitRecord& u = gUnit[n];
        const auto unit = static_cast<std::int16_t>(n);
        if (!u.InUse || u.Side != side || u.ReinforcementTurn != 0 || !IsMortarClass(unit) || !(Random(99) > 50) ||
            u.SmokeAmmo == 0 || !HexMissionFree(u) || u.Status > StatusPinned || gLoc[n].X < 0 || gLoc[n].Y < 0)
            continue;
        int x = static_cast<int>(0.5 * MapWidth + deploy::Spread(9));
        int y = gLoc[n].Y + deploy::Spread(6);
        if (Random(99) > 50) {
            const int k = Random(21);
            const int vx = ScenarioState.VictoryHexTable.X[k], vy = ScenarioState.VictoryHexTable.Y[k];
            x = vx + deploy::Spread(6);
            y = vy + deploy::Spread(6);
        }
        // A hex drawn off the map gives no mission; the draws are made all the same.
        if (!IsOnMap(x, y)) continue;
        Mission(unit, kTargetFireSmoke, x, y, unit, FireMissionResponseTime(unit, unit, 0));
    }
}

void ChooseAiBombardTarget(std::int16_t u)
{
    if (!IsUnitSlot(u)) return;
    const int side = gLoc[u].Side & 1;
    // A limit of 0 means unset. The defaults are written back into DeploymentBand, so they stay
    // there even when this call returns without a mission.
    DeploymentBandRecord& band = DeploymentBand[side];
    if (band.Low == 0) band.Low = 5;
    if (band.High == 0) band.High = static_cast<std::int16_t>(MapHeight - 5);
    if (RandomRange1(2) == 1 && ScenarioState.Nation[side] == 44 && gBeach == 0) return;
    const int turn = ScenarioState.Turn;
    if (ScenarioState.ScenarioLoaded != 0 || ScenarioState.Mission[side] != 0 || turn >= 10) return;
    const bool home0 = ScenarioState.HomeEdge[side] == 0;
    const bool narrow = MapWidth < 40;
    // Rows start 12 before the band's Low and are then held 5 from the map's edges: Low = 5 and a
    // draw of 0 give -7, which becomes 5.
    int y = Random(static_cast<std::int16_t>(band.High - band.Low + 12)) + band.Low - 12;
    y = std::clamp(y, 5, static_cast<int>(MapHeight) - 5);
    int s = narrow ? 2 : 4;
    // The column starts near the middle and moves one further from home each turn. Width 60 on
    // turn 3 gives 27 + 3 = 30 plus the draw for home edge 0, and 33 - 3 = 30 minus the draw for
    // the other.
    int x = home0 ? static_cast<int>(Random(static_cast<std::int16_t>(s)) + 0.45 * MapWidth + turn)
                  : static_cast<int>(0.55 * MapWidth - (Random(static_cast<std::int16_t>(s)) + turn));
    const bool windowA = turn < 5;
    if (RandomRange1(10) > 4) {
        if (!windowA) x = std::clamp(x, 1, static_cast<int>(MapWidth) - 2);
        AssignSmokeMission(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        return;
    }
    if (!(RandomRange1(10) > (windowA ? 6 : 7))) return;
    s = windowA ? (narrow ? 2 : 4) : (narrow ? 3 : 6);
    // Bombardment goes further ahead than the smoke would have: on turn 3 of a map 60 wide with
    // gBeach set, the step is 3 + 4 = 7 columns plus the draw.
    int step = Random(static_cast<std::int16_t>(s)) + turn + s;
    if (gBeach == 0) step += RandomRange1(static_cast<std::int16_t>(s));
    x = home0 ? x + step : x - step;
    x = windowA ? std::clamp(x, 2, static_cast<int>(MapWidth) - 2) : std::clamp(x, 1, static_cast<int>(MapWidth) - 2);
    AssignBombardTarget(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void PlanSmokeScreen(std::int16_t u)
{
    if (!IsUnitSlot(u) || ScenarioState.Mission[gLoc[u].Side & 1] > 1) return;
    const bool soft = MobilityOf(u) <= 1;
    int best = 1;
    std::int16_t chosen = -1;
    for (int r = 0; r < Units(); ++r) {
        const UnitRecord& R = gUnit[r];
        const auto enemy = static_cast<std::int16_t>(r);
        if (!R.InUse || gLoc[r].Side == gLoc[u].Side || gLoc[r].X <= 0 || gLoc[r].X >= MapWidth || gLosList[u][r] != 1)
            continue;
        const WeaponRecord* w = FirstWeapon(R);
        int value = 0;
        if (w != nullptr) {
            if (UnitDistance(u, enemy) <= 9) continue;
            const int V = R.Cost, K = w->Kill[AmmoHE], P = w->Penetration[AmmoAP];
            // What threatens this unit weighs 100 times: HE kill for soft units, armour
            // penetration for the rest. Cost 30, kill 5 and penetration 12 make 530 against a soft
            // unit and 30 + 5 + 1200 = 1235 against the others.
            value = soft ? (K > 0 ? 100 * K + V : V) : V + K + 100 * P;
        }
        if (value > best) {
            best = value;
            chosen = enemy;
        }
    }
    if (chosen < 0 || best < 8) return;
    const int tx = gLoc[chosen].X, ty = gLoc[chosen].Y, ux = gLoc[u].X, uy = gLoc[u].Y;
    // Halving twice puts the smoke three quarters of the way to the enemy: a unit at column 20 and
    // an enemy at 40 give 30, then 35.
    const int mx = (tx + ux) / 2, my = (ty + uy) / 2;
    AssignSmokeMission(u, static_cast<std::int16_t>((tx + mx) / 2), static_cast<std::int16_t>((ty + my) / 2));
}

void AssignSmokeMission(std::int16_t u, std::int16_t x, std::int16_t y)
{
    // A hex off the map gets no mission: its firer would be lost for the turn.
    if (!IsUnitSlot(u) || !IsOnMap(x, y)) return;
    // The caller's stored hex changes even if no firer is found; its Target code does not. The
    // loop reads the hex back from here.
    gUnit[u].TargetX = static_cast<std::uint8_t>(x);
    gUnit[u].TargetY = static_cast<std::uint8_t>(y);
    for (int n = 0; n < Units(); ++n) {
        const auto i = static_cast<std::int16_t>(n);
        if (!SmokeFirer(i, u, x, y)) continue;
        // 1 when the firer's stored hex is already the wanted one. A caller chosen as its own
        // firer gets 1 as well, because its hex was set above.
        const int m = gUnit[i].TargetX == gUnit[u].TargetX && gUnit[i].TargetY == gUnit[u].TargetY ? 1 : 0;
        Mission(i, kTargetFireSmoke, gUnit[u].TargetX, gUnit[u].TargetY, u, FireMissionResponseTime(i, u, static_cast<std::int16_t>(m)));
        if (ControlMode < 3 && ControlMode != CurrentSide) ShowSmokeOrder(i, x, y);
        return;
    }
}

void CallSupportFire(std::int16_t u)
{
    if (!IsUnitSlot(u)) return;
    const int side = gLoc[u].Side;
    int q = 0;
    for (int n = 0; n < Units(); ++n) {
        const UnitRecord& r = gUnit[n];
        if (r.InUse && gLoc[n].Side == side && AttackAircraftClasses(r.UnitClass) && r.Target < 0 && r.Damage == 0) q += 20;
    }
    int best = 0;
    std::int16_t target = -1;
    gNearby.Build();
    for (int s = 0; s < Units(); ++s) {
        const auto cand = static_cast<std::int16_t>(s);
        const int v = TargetValue(u, cand, q);
        // A hidden enemy is taken only when it is a gun that gave itself away by firing.
        if (v > best && (!gLoc[s].Hidden || gUnit[s].IndirectFire)) {
            best = v;
            target = cand;
        }
    }
    if (target >= 0) {
        // The mark makes TargetValue refuse this enemy next time, which spreads the fire. The
        // limit of 255 stops the byte from wrapping round and losing the mark.
        gUnit[target].AiMode = static_cast<std::uint8_t>(std::min(gUnit[target].AiMode + 2, 255));
        AssignBombardTarget(u, gLoc[target].X, gLoc[target].Y);
        return;
    }
    FireOnAHex(u);
}

void ShiftBombardTargets(std::int16_t side)
{
    if (side < 0 || side > 1 || !ComputerPlaysSide(side)) return;
    gNearby.Build();
    for (int n = 0; n < Units(); ++n) {
        UnitRecord& u = gUnit[n];
        const auto unit = static_cast<std::int16_t>(n);
        if (!u.InUse || u.Side != side || u.Status > StatusPinned || gLoc[n].Side != side ||
            (u.Target != kTargetBombardHex && u.Target != kTargetClusterHex))
            continue;
        const std::int16_t tx = u.TargetX, ty = u.TargetY;
        // For such a unit the loop finds no better hex and counts no own troops, so its mission is
        // neither moved nor dropped.
        const bool g = HasLoadedClass16Weapon(unit);
        int best = -99, a = 0, o = 0, shift = 0;
        std::int16_t nx = tx, ny = ty;
        for (int k = 0; k < Units(); ++k) {
            const UnitRecord& K = gUnit[k];
            if (!K.InUse || K.Status > StatusRouted || gLoc[k].Hidden) continue;
            const int d = HexDistance(tx, ty, gLoc[k].X, gLoc[k].Y);
            if (g) {
                if (K.FireControl > 99) ++a;
                continue;
            }
            if (gLoc[k].Side != side && d < 10) {
                if (d < 4) ++a;
                int E = gNearby.Count(unit, static_cast<std::int16_t>(k), 0);
                const int F = gNearby.Count(unit, static_cast<std::int16_t>(k), 1);
                if (HexHasFlag(gLoc[k].X, gLoc[k].Y, Terrain::RoadOrBridge) && ScenarioState.Mission[side] > 1) E *= 2;
                if (E - F > best && gLoc[k].X >= 2 && gLoc[k].X <= MapWidth - 3 && gLoc[k].Y >= 2 &&
                    gLoc[k].Y <= MapHeight - 3) {
                    best = E - F;
                    nx = gLoc[k].X;
                    ny = gLoc[k].Y;
                    shift = d;
                }
            } else if (gLoc[k].Side == side && d < 4 && K.Strength > K.Damage) {
                ++o;
            }
        }
        // For a fighter-bomber the bridge itself is the target: best = 0 prevents a move to
        // another hex, and the extra 10 means that more than 20 own units must be near before the
        // attack is called off.
        if (FighterBomberClasses(u.UnitClass) && !g && HexHasFlag(tx, ty, Terrain::WoodBridge | Terrain::StoneBridge)) {
            best = 0;
            a += 10;
        }
        if (best > 0 && !g && shift >= 1 && shift <= 5) {
            // Moving the fire adds half the distance to the countdown: 5 hexes with 3 left give 3
            // + 5 / 2 = 5. With more than 4 left the mission stays on its hex.
            if (u.ArtilleryDelay <= 4) {
                u.TargetX = static_cast<std::uint8_t>(nx);
                u.TargetY = static_cast<std::uint8_t>(ny);
                u.ArtilleryDelay = static_cast<std::uint8_t>(u.ArtilleryDelay + shift / 2);
            }
            continue;
        }
        // A mission left in place because its best enemy is 6 to 9 hexes off still gets the own-troops
        // test: skipping it shelled the computer's own units that had closed on the hex.
        if (o > 2 * a && u.ArtilleryDelay < 6) {
            // Own units near the hex outnumber the enemies there by more than two to one: 3
            // against 1 drops the mission, 2 against 1 does not. The shot counts are cleared too,
            // so none carry over to the next target.
            u.Target = -1;
            for (std::uint8_t& shots : u.WeaponShots) shots = 0;
            u.ShotsAtTarget = 0;
            u.ShotsFired = u.ShotsFired2 = 0;
        }
    }
}
