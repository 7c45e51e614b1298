// Men lost to a blast or a burst, and what the survivors do about it: pull
// back, hit the deck or take cover.
#include <algorithm>
#include <cstdio>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/reaction_fire.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/surrender.h"
#include "game/rules/combat/transport.h"
#include "game/rules/combat/unit_moves.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

using namespace Terrain;

// Just unloaded is the mark of a passenger thrown out of a hit carrier, set only while that damage is
// dealt; the unloaded-this-turn byte stays set all turn and would count every later hit as indirect.
bool JustUnloaded(const UnitRecord& U) { return U.ListMark == kUnloadedUnderFireMark; }

// Beyond six hexes, fire from these classes against two or more casualties adds suppression, where
// other fire may strike a casualty off.
constexpr ClassGroup kMachineGunsAndSnipers{4, 7, 45, 143, 144, 147, 149, 176, 177, 193, 194, 235, 242, 249, 254};
// A firer of one of these classes is sure of one extra casualty when it fights as infantry in the
// target's own hex.
constexpr ClassGroup kEliteAssault{75, 79, 83, 84, 85, 86, 87, 88, 96, 98, 99, 100, 101, 111, 117, 141, 142, 145,
                                   146, 229, 244, 246, 247, 250};
constexpr ClassGroup kMountedOrAnimals{3, 49, 187, 188};

// A unit whose position is off the map gets flags of 0, which reads as open ground without cover.
// The bounds test must come first, since the position indexes gBlock.
std::uint32_t UnitFlags(int u)
{
    const MapObjectRecord& o = gLoc[u];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
}

// Units aboard a carrier do not count as in play, nor do those still to arrive or those with a
// negative position.
bool InPlay(int u)
{
    const UnitRecord& r = gUnit[u];
    return r.InUse && !r.NotYetArrived && r.Carrier == -1 && gLoc[u].X >= 0 && gLoc[u].Y >= 0;
}

int Kind(const UnitRecord& u)
{
    return UnitClassKind[u.UnitClass];
}

// Toughness below 1 would divide by zero; an e-mail game keeps the values it was saved with.
int InfantryToughness(const UnitRecord& u)
{
    return std::max<int>(gPref[u.Side ? PREF_INF_TOUGH1 : PREF_INF_TOUGH0], 1);
}

// A friendly vehicle in the hex shelters men as trees do: CasualtyRoll gives them cover 40 for it.
// The unit itself is left out, so a vehicle cannot shelter behind itself.
bool FriendlyVehicleInHex(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int j = 0; j < count; ++j) {
        if (j == unit || !InPlay(j) || !gUnit[j].IsVehicle || gUnit[j].Side != gUnit[unit].Side) continue;
        if (gLoc[j].X == o.X && gLoc[j].Y == o.Y) return true;
    }
    return false;
}

// The delay belongs to the message, so a unit hidden from the viewer costs neither text nor
// waiting time.
void Say(std::int16_t unit, int x, int y, const char* text)
{
    if (!ShownToViewer(unit)) return;
    CurrentMessages().Message(x, y, text);
    CombatMessageDelay();
}

// Running state of one hit, built by InfantryDamage and passed through every later step. L is the
// current loss count, which the steps raise and lower before it is taken off Strength. The
// distance d stays 99 when there is no firer, which fails the d < 99 and d < 30 tests further
// down. Units are held by index and looked up in gUnit on each use.
struct Damage {
    std::int16_t u = 0, firer = -1;
    int K = 0, w = 0, x = 0, d = 99, L = 0, entrySuppression = 0;
    bool indirect = false, pulledBack = false, cannotPullBack = false;
    UnitRecord& U() const { return gUnit[u]; }
    const UnitRecord* F() const { return firer >= 0 ? &gUnit[firer] : nullptr; }
};

// Adjusts the rolled losses of a direct hit on anything but guns and infantry weapons. Distance
// thins them, a sniper target may shrug them off, and infantry in the same hex may add to them.
// The close-combat part comes last, so it can still cost a man after the sniper rule has set L to
// 0.
void DirectLosses(Damage& g)
{
    UnitRecord& U = g.U();
    const UnitRecord* F = g.F();
    if (g.d > 3) {
        // The count is copied because L shrinks inside the loop; each original casualty gets its
        // own one-in-three chance of being dropped.
        const int lost = g.L;
        for (int i = 0; i < lost; ++i)
            if (RandomRange1(3) == 1) --g.L;
    }
    if (g.d > 6 && g.L > 1) {
        if (F && kMachineGunsAndSnipers(F->UnitClass)) ApplySuppression(g.u, RandomRange1(2));
        else if (RandomRange1(2) == 1) --g.L;
    }
    // On two rolls out of three a sniper target loses nobody, except to another sniper: then the
    // losses stand and extra suppression is added.
    if (SniperClasses(U.UnitClass) && RandomRange1(3) != 1) {
        if (F && SniperClasses(F->UnitClass)) ApplySuppression(g.u, S16(RandomRange1(8) + 4));
        else g.L = 0;
    }
    // Same hex only. At most two men are added: one for the firer's class and one on a roll whose
    // odds depend on the nation of the firer's side, from 1 in 10 to 1 in 4.
    if (F && g.d < 1 && Kind(*F) == KindInfantry) {
        int added = 0;
        if (kEliteAssault(F->UnitClass) || (F->UnitClass == 118 && RandomRange1(3) == 1)) ++added;
        const int nation = ScenarioState.Nation[F->Side ? 1 : 0];
        bool more = false;
        if (nation == 5 || nation == 15) more = RandomRange1(4) == 1;
        else if (nation == 12 || nation == 34) more = RandomRange1(10) == 1;
        else if (nation == 7 || nation == 11 || nation == 13 || nation == 18 || nation == 30 || nation == 44 ||
                 nation == 65)
            more = RandomRange1(6) == 1;
        else more = RandomRange1(8) == 1;
        if (more) ++added;
        g.L += added;
        if (added > 0 && ShownToViewer(g.u)) {
            char line[80];
            std::snprintf(line, sizeof line, "%.15s cause %d casualties to %.15s in melee", F->Name, added, U.Name);
            CurrentMessages().Message(18, 4, line);
            WaitMs(1000);
        }
    }
    g.L = std::max(g.L, 0);
}

// Runs only when the hit has already cost at least one man. Crew-served weapons and guns can lose
// up to three more, and units of more than 13 men up to two more. With Strength 20 the first of
// those two falls when Random(99) exceeds 50. Men just thrown out of a carrier risk another two.
void ExtraLosses(Damage& g)
{
    const UnitRecord& U = g.U();
    const int kind = Kind(U);
    if (kind == KindInfantryWeapon || kind == KindGun)
        for (int i = 0; i < 3; ++i)
            if (RandomRange1(3) == 1) ++g.L;
    if ((kind == KindGun || kind == KindInfantry || kind == KindInfantryWeapon) && U.Strength > 13) {
        if (Random(99) > 70 - U.Strength) ++g.L;
        if (Random(99) > 66) ++g.L;
    }
    if (JustUnloaded(U) && U.Strength > 3)
        for (int i = 0; i < 2; ++i)
            if (Random(99) > 66) ++g.L;
}

// Ends the unit in a fixed order: survivors bail out and the message is shown while the unit still
// stands, then the wreck is placed, and only then is DestroyUnit called. Foot units, motorcycles
// and movement type 5 leave the map instead of staying as a wreck.
void Destroyed(Damage& g)
{
    UnitRecord& U = g.U();
    BailOutSurvivors(g.u, 50);
    char line[40];
    std::snprintf(line, sizeof line, " %.15s DESTROYED    ", U.Name);
    Say(g.u, 300, 22, line);
    const int mt = UnitClassMoveType[U.UnitClass];
    const bool motorcycle = MotorcycleClasses(U.UnitClass);
    const bool shown = ShownToViewer(g.u);
    if (mt != 0 && mt != 5 && !motorcycle) {
        PlaceWreckMarker(g.u, 1467, 3);
        if (shown) {
            CurrentMapEffects().ScrollViewToCursor();
            CurrentSounds().PlaySound(4);
            RecordEvent(13, 4);
            WaitMs(500);
        }
    } else {
        gLoc[g.u].TurretPicture = -1;
    }
    DestroyUnit(g.u, true, g.firer);
    const int kind = Kind(U);
    if (kind == KindInfantry || kind == KindInfantryWeapon || mt == 5 || motorcycle) RemoveMapObject(g.u);
    SpreadSuppression(g.u);
}

// Any one reason is enough. Strength here is already reduced, so Damage >= Strength means total
// losses have reached the number of men left. With Morale 60 that reason needs suppression of 13
// or more, as 60 / 5 is 12. Two losses make Random(12) < 8 a reason within 24 hexes. The final
// roll needs no losses at all. Evaluation stops at the first true reason, so reordering them
// changes how many random numbers are drawn.
bool WantsToPullBack(const Damage& g)
{
    const UnitRecord& U = g.U();
    const int L = g.L, s = U.Suppression;
    return (L > 0 && U.Damage >= U.Strength && U.Morale / 5 < s) || (L > 0 && L >= U.Strength && U.Morale / 6 < s) ||
           (s >= 75 && Random(110) > std::max<int>(U.Morale, 100)) || (Random(12) < 4 * L && g.d < 10 * L + 5) ||
           (L > 0 && U.MoveCount > 0 && Random(99) < 20 && g.d < 99) ||
           (U.Damage >= 3 && L > 1 && s >= 33 && Random(99) < 66) || Random(12) == 1;
}

// Moves the unit one hex in direction dir and may worsen its status. The shot count goes up even
// when the unit then stays put.
void PullBack(Damage& g, std::int16_t dir)
{
    UnitRecord& U = g.U();
    AddShotsFired(g.u, -1, 1, false);
    const int kind = Kind(U);
    const bool firingAircraft = FiringUnit >= 0 && FiringUnit < kMaxUnits && gUnit[FiringUnit].IsAircraft;
    // This test also keeps the direction value 99, meaning no way out, from reaching StepHex,
    // because the caller sets cannotPullBack for it.
    if (g.cannotPullBack || firingAircraft || g.indirect || (kind != KindInfantry && kind != KindInfantryWeapon))
        return;
    const std::int16_t ox = gLoc[g.u].X, oy = gLoc[g.u].Y;
    std::int16_t nx = ox, ny = oy;
    StepHex(dir, 1, ox, oy, nx, ny);
    gLoc[g.u].HullFacing = dir;
    U.HullFacing = DirectionAngle(dir);
    U.MovesUsed = 0;
    // Losses weigh on morale: Morale 70 with three men lost leaves 46 to roll against. The status
    // changes before the move is tried, so a unit that finds its way blocked is still left
    // retreating or routed.
    if (U.Status <= StatusPinned && Random(100) > U.Morale - 8 * g.L) {
        ApplySuppression(g.u, S16(Random(6) + 6 * g.L + 2));
        U.Status = StatusRetreating;
        if (Random(99) > 80) {
            ApplySuppression(g.u, 99);
            U.Status = StatusRouted;
        }
    }
    // A result of 0 means the step failed. The flag set here is later handed to CheckSurrender,
    // which is how a blocked retreat bears on surrender.
    if (MoveUnitOneHex(nx, ny, g.u, 1, 0, 1, 0) == 0) {
        g.cannotPullBack = true;
        return;
    }
    const bool hidden = gLoc[g.u].Hidden != 0;
    if (kind == KindInfantry && U.SmokeAmmo > 0 && U.Status <= StatusRetreating && !hidden &&
        Random(150) < U.Experience) {
        // The smoke goes into the hex just left, from the position saved before the move, to
        // screen the withdrawal.
        --U.SmokeAmmo;
        CurrentMapEffects().AnimateShot(gLoc[g.u].X, gLoc[g.u].Y, ox, oy, 21, 1500, -1);
        AddSmokeToHex(ox, oy, 25);
    }
    MoveInterruptedFlag = 1;
    if (ShownToViewer(g.u)) CurrentMapEffects().ScrollViewToCursor();
    U.MoveCount = 0;
    U.LastMoveDirection = static_cast<std::uint8_t>(dir);
    PushBackFlag = 1;
    g.pulledBack = true;
    char line[40];
    std::snprintf(line, sizeof line, "%.15s PULLING BACK !!!", U.Name);
    Say(g.u, 18, 4, line);
}

// True when the unit is gone.
bool LossesAndPullBack(Damage& g)
{
    UnitRecord& U = g.U();
    if (!(g.L > 0 || U.Suppression > 75)) return false;
    if (g.L > 0) {
        // The narrowing cannot wrap: InfantryDamage sends every hit with L >= Strength to
        // Destroyed, so at least one man is left here.
        U.Strength = static_cast<std::uint8_t>(U.Strength - g.L);
        U.Damage = static_cast<std::uint16_t>(U.Damage + g.L);
        U.MenLost = static_cast<std::uint8_t>(U.MenLost + g.L);
        AddShotsFired(g.u, -1, static_cast<std::uint8_t>(g.L / 2), false);
        U.ShotsAtTarget = 0;
        if (!U.Landing) SetUnitSpriteByStrength(g.u);
        if (ShownToViewer(g.u)) CurrentMapEffects().ScrollViewToCursor();
        char line[48];
        if (g.L == 1) std::snprintf(line, sizeof line, " %d CASUALTY  (%d)    ", g.L, U.Damage);
        else std::snprintf(line, sizeof line, " %d men are CASUALTIES  (%d)   ", g.L, U.Damage);
        Say(g.u, 300, 24, line);
    }
    // Guns cannot pull back whatever the direction. The flag is set before the surrender test
    // because that test reads it even when no retreat is tried.
    const std::int16_t dir = ChooseRetreatDirection(g.u);
    g.cannotPullBack = dir == 99 || Kind(U) == KindGun;
    // Aircraft and landing units neither pull back nor test for surrender.
    if (UnitClassMoveType[U.UnitClass] == 7 || U.Landing) return false;
    // A dug-in unit holds its position unless the firer is in the same or the next hex. A hit
    // without a firer counts as 99 hexes away.
    if (WantsToPullBack(g) && !(U.DugIn && g.d > 1)) PullBack(g, dir);
    return CheckSurrender(g.u, g.firer, g.cannotPullBack);
}

// May immobilise a surviving land vehicle. Three casualties give a chance of 5 * 3 + 3 = 18, or 28
// once total damage passes 2. Speed drops to 0, so a later hit fails the first test and cannot
// stop the vehicle twice.
void SoftVehicleStops(Damage& g)
{
    UnitRecord& U = g.U();
    if (!(U.IsVehicle && U.Speed > 0 && !U.IsAircraft && InPlay(g.u) && U.Strength > 0)) return;
    int c = 5 * g.L + 3;
    if (U.Damage > 2) c += 10;
    const std::uint32_t f = UnitFlags(g.u);
    // An exact comparison, not a mask: a water hex that carries any other flag as well does not
    // count as open water.
    const bool openWater = f == Water;
    if (!(Random(100) < c && UnitClassMoveType[U.UnitClass] != 4 && !MotorcycleClasses(U.UnitClass) && !openWater &&
          !U.DugIn))
        return;
    // Only a hit without losses on a vehicle with at most 2 damage has a chance this low (3), and
    // it must pass a second roll.
    if (c < 5 && Random(99) > 66) return;
    U.Speed = 0;
    U.SwimSpeed = 0;
    SuppressLiveUnit(g.u, 25);
    if (U.Status <= StatusPinned) U.Status = StatusPinned;
    else BailOutSurvivors(g.u, 20);
    PlaceWreckMarker(g.u, 1483, 0);
    if (ShownToViewer(g.u)) {
        CurrentMapEffects().ScrollViewToCursor();
        char line[40];
        std::snprintf(line, sizeof line, "%.15s IMMOBILISED", U.Name);
        Say(g.u, 18, 14, line);
        WaitMs(500);
    }
}

// The product is cut towards zero, so 7 at a factor of 0.75 becomes 5. The field is written
// directly, and ApplySuppression with 0 follows, as in HitsTheDeck.
void SettleSuppression(std::int16_t u, double factor)
{
    UnitRecord& U = gUnit[u];
    U.Suppression = static_cast<std::uint8_t>(U.Suppression * factor);
    ApplySuppression(u, 0);
}

void HitsTheDeck(Damage& g)
{
    UnitRecord& U = g.U();
    char line[40];
    std::snprintf(line, sizeof line, "%.15s hits the deck", U.Name);
    Say(g.u, 18, 4, line);
    SpendMoves(U, 2);
    U.MoveCount = 0;
    // Under indirect fire the unit pays the moves but does not raise the push-back and interrupt
    // flags, nor can it shed suppression.
    if (g.indirect) return;
    PushBackFlag = 1;
    MoveInterruptedFlag = 1;
    if (U.Suppression > 3 && g.d < 99 && Random(99) < 33) {
        // The floor of 0 keeps the unsigned byte from wrapping when more is taken off than is
        // there.
        U.Suppression = static_cast<std::uint8_t>(std::max(0, U.Suppression - (Random(3) + 1)));
        ApplySuppression(g.u, 0);
    }
}

// A unit that held its ground under direct fire may shed a tenth of its suppression. One that
// pulled back first draws reaction fire from each able enemy in its new hex, and may shed a fifth
// only if there was none.
void Steadies(Damage& g)
{
    UnitRecord& U = g.U();
    if (!g.pulledBack || g.indirect) {
        if (!g.indirect && Random(200) < U.Morale / 2) SettleSuppression(g.u, 0.9);
        return;
    }
    bool anyEnemy = false;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int j = 0; j < count; ++j) {
        const UnitRecord& E = gUnit[j];
        if (!InPlay(j) || E.Side == U.Side || E.Status > StatusPinned || E.IsAircraft || E.UnitClass == kCrewClass)
            continue;
        if (gLoc[j].X != gLoc[g.u].X || gLoc[j].Y != gLoc[g.u].Y) continue;
        anyEnemy = true;
        ReactionFireAt(S16(j), g.u);
    }
    if (!anyEnemy && Random(200) < U.Morale / 4) SettleSuppression(g.u, 0.8);
}

// Experience and bonuses add up against a roll of 200: Experience 80 in trees gives 40 + 5 = 45.
// Success hides the unit and clears it as the target of every unit aiming at it, so they must find
// it again.
void TakesCover(Damage& g)
{
    UnitRecord& U = g.U();
    const std::uint32_t coverFlags = Hole | Trees | Field | StoneBuilding | WoodBuilding | Rough | Impassable |
                                     Hedgerow | Trench | Snowdrifts | SoftSand | VolcanicSand | Swamp;
    double h = (UnitFlags(g.u) & coverFlags) ? 5 : 0;
    const UnitRecord* F = g.F();
    if (F && Kind(*F) != KindInfantry && F->Status != StatusReady) h += 5;
    if (SniperClasses(U.UnitClass) && !g.indirect && RandomRange1(3) != 1) h += 25;
    if (kMountedOrAnimals(U.UnitClass)) h = static_cast<int>(0.15 * h);
    if (!(RandomRange1(200) < U.Experience / 2 + static_cast<int>(h) && !gLoc[g.u].Hidden)) return;
    char line[40];
    std::snprintf(line, sizeof line, "%.15s takes cover", U.Name);
    Say(g.u, 18, 5, line);
    gLoc[g.u].Hidden = 1;
    PushBackFlag = 1;
    MoveInterruptedFlag = 1;
    if (!g.indirect) SettleSuppression(g.u, 0.75);
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int j = 0; j < count; ++j)
        if (gUnit[j].Target == g.u) gUnit[j].Target = -1;
}

// Lets foot troops react if they lost men, were moving or gained at least 6 suppression from this
// hit. Both branches end in TakesCover; the early return only skips Steadies.
void Reactions(Damage& g)
{
    const UnitRecord& U = g.U();
    const int kind = Kind(U);
    if (!(U.Suppression >= g.entrySuppression + 6 || g.L > 0 || U.MoveCount > 0)) return;
    if ((kind != KindInfantry && kind != KindInfantryWeapon) || U.Strength == 0 || U.Landing ||
        U.Status >= StatusRouted || kMountedOrAnimals(U.UnitClass) || U.UnitClass == kFortificationClass || U.UnitClass == 3)
        return;
    // Without a firer d is 99, so such hits cause no reaction.
    if (!(RandomRange1(5) >= 4 && g.d < 30)) return;
    // Experience 70 gives 42, while 90 would give 54 and is held at 50.
    const int deck = std::min(static_cast<int>(0.6 * U.Experience), 50);
    if (Random(120) < deck) {
        HitsTheDeck(g);
        if (RandomRange1(2) != 1 && !(Random(120) < deck)) {
            TakesCover(g);
            return;
        }
    }
    Steadies(g);
    TakesCover(g);
}

} // namespace

// Returns the men lost, from 0 to Strength, without changing the unit. Full hundreds of x are
// casualties outright, some of which experience may save; the other men are then rolled for one by
// one from K, cover and movement.
std::int16_t CasualtyRoll(std::int16_t unit, std::int16_t w, std::int16_t K, std::int16_t x)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return 0;
    const UnitRecord& U = gUnit[unit];
    const int tough = InfantryToughness(U);
    int n = x / 100;
    bool fired = U.ShotsFired > 0;
    if (!(w >= 3 && (U.MoveCount > 0 || U.IsVehicle) && !U.DugIn)) {
        const int save = std::min(std::max(static_cast<int>((tough / 100.0) * U.Experience), 0), 90);
        int saves = 0;
        // Starting at 1 leaves one casualty beyond saving: with x at 400, n is 4 and three saves
        // are rolled.
        for (int i = 1; i < n; ++i)
            if (Random(100) < save) ++saves;
        n -= saves;
    }
    const int Kv = 100 * K / tough;
    const std::uint32_t f = UnitFlags(unit);
    int cover = 0;
    if (U.DugIn || (f & (StoneBuilding | Rough))) cover = 80;
    else if ((f & (Trees | WoodBuilding | Stream)) || FriendlyVehicleInHex(unit)) cover = 40;
    // The chance for each man follows the unit's movement state and whether it fired, both of which
    // may change while the men are rolled for.
    const auto chance = [&](int moved, bool firing) {
        // Firing halves only the terrain cover, not the trench bonus, and a higher w eats into the
        // sum. Cover 80, having fired, in a trench, with w at 4: 40 + 20 - 10 = 50.
        int c = firing ? cover / 2 : cover;
        if (f & Trench) c += 20;
        c = std::max(c - w * (w + 1) / 2, 0);
        // Chances are out of 1200. Kv 10 and cover 40 give 60 * 10 * 60 / 200 = 180, about 15
        // percent for each man.
        if (moved == 1) return std::min(60 * Kv * (100 - c) / 200, 800);
        if (moved > 1) return std::min(90 * Kv * (100 - c) / 200, 900);
        // For a unit that has not moved, cover above 30 turns the chance negative and no man is
        // hit. In the open, Kv 10 gives 37. Where several caps apply, the lowest wins.
        int p0 = 25 * Kv * (30 - c) / 200;
        p0 = std::min(p0, (U.DugIn || (f & (Rough | Impassable | Trench))) ? 500 : 750);
        if (U.Experience > 85) p0 = std::min(p0, 625);
        if (f & StoneBuilding) p0 = std::min(p0, 200);
        return p0;
    };
    int moved = U.MoveCount;
    // Veterans may count as still and silent for this hit: Experience 90 does so when the roll is
    // under 30.
    if (U.Experience > 80 && !U.Equipment && Random(100) < U.Experience - 60) {
        moved = 0;
        fired = false;
    }
    // The blast reaches at most Kv / 2 men, so Kv 10 puts five at risk. If n already exceeds
    // Strength the loop does not run, and the final clamp trims n.
    const int men = std::min(U.Strength - n, Kv / 2);
    for (int i = 0; i < men; ++i) {
        if (Random(1200) < chance(moved, fired)) {
            ++n;
            // After a casualty the rest may go to ground, which changes the chance only for the
            // men still to be rolled.
            if (!U.Equipment && Random(100) < U.Experience / 2) {
                fired = false;
                if (w < 3) moved = 0;
            }
        }
    }
    return S16(std::clamp<int>(n, 0, U.Strength));
}

// Entry point for one hit: passengers are thrown out first, then losses are rolled and adjusted,
// suppression applied, and the unit is destroyed or goes on to retreat, surrender, vehicle and
// reaction tests. Each step relies on L as the one before left it.
void InfantryDamage(std::int16_t unit, std::int16_t K, std::int16_t w, std::int16_t x, std::int16_t firer)
{
    if (unit < 0 || unit > 999) return;
    Damage g;
    g.u = unit;
    g.firer = (firer >= 0 && firer < kMaxUnits) ? firer : S16(-1);  // a negative firer is no firer
    g.K = K;
    g.w = w;
    g.x = x;
    UnitRecord& U = g.U();
    if (const UnitRecord* F = g.F()) {
        g.d = IntegerDistance(gLoc[unit].X, gLoc[unit].Y, gLoc[g.firer].X, gLoc[g.firer].Y);
        g.indirect = F->Target == kTargetBombardHex;
    }
    if (U.Passenger != -1 && !(UnitFlags(unit) & Water) && U.Enclosed == 0 && !U.IsAircraft)
        LoadUnloadUnit(unit, false, K, S16(2 * w), g.firer);
    if (U.Strength == 0) return;
    // Taken before this hit adds any suppression, so that Reactions can measure the whole rise.
    g.entrySuppression = U.Suppression;
    // Hard targets lose no men here; they only gain suppression, more of it when the firer is
    // within two hexes.
    if (!IsSoftTarget(unit)) {
        if (U.Suppression == 0 || U.Status == StatusReady) SuppressLiveUnit(unit, 10);
        if (g.d <= 2) SuppressLiveUnit(unit, 10);
        return;
    }
    ApplySuppression(unit, 1);
    g.L = CasualtyRoll(unit, w, K, x);
    if (JustUnloaded(U)) {
        // Marking the hit as indirect skips DirectLosses and rules out a retreat. The remainder
        // then adds men: 11 strong gives 2 more.
        g.indirect = true;
        if (U.Strength >= 3) g.L += U.Strength % 3;
        if (Random(S16(U.Experience)) < 15) g.L += Random(S16(K + 1));
    }
    if (U.IsVehicle && InPlay(unit) && U.Strength > 0) {
        // A vehicle discards the rolled count and loses one or none at this point.
        g.L = 0;
        if (!g.indirect && x >= 50 && Random(100) > 50) g.L = 1;
        else if (g.indirect && !U.DugIn && Random(100) > 80) g.L = 1;
    }
    const int kind = Kind(U);
    if (!g.indirect && g.L > 0 && kind != KindInfantryWeapon && kind != KindGun) DirectLosses(g);
    if (g.L > 0) ExtraLosses(g);
    // Suppression grows in steps: three casualties from an adjacent firer add 6 + 6 + 3 = 15.
    ApplySuppression(unit, S16(2 * g.L));
    if (g.L > 1) {
        ApplySuppression(unit, S16(2 * g.L));
        if (g.d < 2) ApplySuppression(unit, S16(g.L));
    }
    // Equipment can be knocked out with men to spare: with x of 100 or more and w at 5, on a roll
    // under 40.
    if (g.L >= U.Strength || (U.Equipment && x > 99 && Random(100) < 8 * w)) {
        Destroyed(g);
        return;
    }
    if (LossesAndPullBack(g)) return;
    SoftVehicleStops(g);
    Reactions(g);
}
