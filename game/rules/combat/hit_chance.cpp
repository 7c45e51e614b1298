/*
 * Estimates the percent chance that a weapon hits a target, or returns a code when the shot cannot
 * be taken. HitChance gathers the facts into a Shot, takes a base value from the range curve,
 * passes it through a chain of modifiers and finishes with corrections in whole percent. The value
 * b runs in thousandths of a percent until ChanceOfValue turns it into P. Several steps write to
 * the Shot for later ones, so their order matters. The result also depends on the shared
 * ammunition, cluster, stand-off and preview settings, which have to be set before the call.
 */
#include "game/rules/combat/hit_chance.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/weapon_fire.h"

namespace {

// Terrain bits the estimate reads.
constexpr std::int32_t kField = 0x1, kTrees = 0x4, kStream = 0x8, kStone = 0x10, kWooden = 0x20;
constexpr std::int32_t kSecondaryRoad = 0x40, kPavedRoad = 0x80, kWoodenBridge = 0x100, kStoneBridge = 0x200;
constexpr std::int32_t kSwamp = 0x400, kWater = 0x800, kRough = 0x1000, kShellHole = 0x2000, kMud = 0x10000;
constexpr std::int32_t kHedgerow = 0x20000, kTrench = 0x100000, kImpassable = 0x40000000;
// ApparentSize tests hard cover before light, so a hex holding both counts as hard.
constexpr std::int32_t kHardCover = kStone | kImpassable | kHedgerow | kTrench | kRough;
constexpr std::int32_t kLightCover = kTrees | kWooden | kStream;
// Fields and shell holes count here but in neither set above, so in ApparentSize they help only a
// target that stands still.
constexpr std::int32_t kAnyCover = kShellHole | kTrees | kField | kStone | kRough | kImpassable | kHedgerow |
                                   kTrench | kWooden;
constexpr std::int32_t kOpenGoing = kPavedRoad | kStoneBridge | kMud | kSwamp;

constexpr ClassGroup kAirDefenceFirers{8, 22, 29, 128, 181};

// Products with fractions are taken in floating point and cut towards zero.
std::int32_t Scale(std::int32_t b, double factor)
{
    return static_cast<std::int32_t>(b * factor);
}

// Off the map there is no cell. FlagsAt and LevelAt turn that into 0, so such a place counts as
// bare ground at level 0.
const HexCell* CellAt(const MapObjectRecord& o)
{
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return nullptr;
    return &gBlock[HexIndex(o.X, o.Y)];
}

std::int32_t FlagsAt(const MapObjectRecord& o)
{
    const HexCell* cell = CellAt(o);
    return cell ? cell->TerrainFlags : 0;
}

std::int16_t LevelAt(const MapObjectRecord& o)
{
    const HexCell* cell = CellAt(o);
    return cell ? cell->Level : 0;
}

// The command rating a leader brings to the firer's kind of fire; 0 without a leader.
int LeaderRating(std::int16_t leader, int kind)
{
    if (leader < 0 || leader >= kMaxUnits) return 0;
    const int column = kind == 3 ? 1 : (kind == 1 || kind == 2) ? 2 : 0;
    return gLeader[leader].Command[column];
}

// Follows the firer's formation to its higher headquarters unit and on to that unit's leader. A
// break anywhere in the chain gives 0.
int CommanderRating(const UnitRecord& f, int kind)
{
    if (f.Formation < 0 || f.Formation >= kMaxFormations) return 0;
    const std::int16_t commander = gForm[f.Formation].HigherHqUnit;
    if (commander < 0 || commander >= kMaxUnits) return 0;
    return LeaderRating(gUnit[commander].LeaderLink, kind);
}

// Everything the estimate reads, gathered once.
struct Shot {
    std::int16_t f, w, t, k;
    int d;
    const UnitRecord* F;
    const UnitRecord* T;
    const MapObjectRecord* Fo;
    const MapObjectRecord* To;
    const WeaponRecord* W;
    // Weapon class, warhead and accuracy; then the firer's fire control, range finder, stabiliser
    // and moves; then the target's motion and the skill drawn by Skill. Accuracy, FC and RF are
    // working copies that SettleAim and later steps change.
    int wc, h, acc, FC, RF, ST, mv, tm, X = 0;
    // BaseValue sets missile and ModifiedValue sets stable; until then both read false.
    bool radar, missile = false, atgm, art, stable = false;
    bool targetIsUnit;   // the firer's current target is a unit (below 1001)
    bool tFlying, fFlying;
    // The target's raw move count, whereas tm is the figure that TargetMotion derives from it.
    int tMoved, altitude;
};

// Fixed-wing aircraft get 32 to 35 by speed alone, always above the cap of 30 for everything else.
// A helicopter's moves count double: 12 gives 24, and 18 gives 36, cut to 30.
int TargetMotion(const UnitRecord& t)
{
    if (FixedWingClasses(t.UnitClass)) {
        if (t.Speed > 8) return 35;
        if (t.Speed > 6) return 34;
        if (t.Speed > 4) return 33;
        return 32;
    }
    int tm = t.MoveCount;
    if (HelicopterClasses(t.UnitClass) && tm > 0) tm *= 2;
    return std::min(tm, 30);
}

void AdjustForAirTarget(Shot& s)
{
    // Only a target of move class 7 in the air is affected; air-defence firers and weapon class 12
    // keep their full aim.
    if (s.T->MoveClass != 7 || s.altitude <= 0 || kAirDefenceFirers(s.F->UnitClass) || s.wc == 12) return;
    s.FC = 0;
    s.acc /= 2;
    if (s.altitude == 2) s.acc /= 2;
    if (s.T->Speed > 8) s.acc /= 2;
    // Any class but 4 ends at accuracy 1, whatever the halvings left. Class 4 keeps them: 24
    // against a fast target at altitude 2 falls to 12, 6 and 3.
    if (s.wc != 4) {
        s.acc = 1;
    } else if (s.h < 3) {
        if (s.T->Speed > 8 || s.altitude == 2) s.acc = 1;
        else if (s.tMoved > 20 && s.d > 2) s.acc /= 2;
    }
    s.acc = std::max(s.acc, 1);
}

// Steps 6 and 8: the base value in thousandths of a percent.
bool BaseValue(Shot& s, std::int32_t& b, std::int16_t& code)
{
    const bool hePath = SelectedAmmoKind == 0 || (SelectedAmmoKind == 1 && ClusterRoundFlag);
    const std::int32_t a = RangeAccuracy(s.w, static_cast<std::int16_t>(s.d));
    // RangeAccuracy has several negative results, but only the ammunition path decides which code
    // the caller sees.
    if (a < 0) {
        code = hePath ? kHitChanceHeOutOfRange : kHitChancePenetratorOutOfRange;
        return false;
    }
    const bool classMissile = IsMissileClass(s.wc);
    if (hePath && s.art && !StandOffAttackFlag) {
        // Artillery uses the range curve only for the range test above. A vehicle of size 4 gives
        // 138, which becomes 13800, or 13.8 percent, before the modifiers.
        b = 100;
        if (s.T->IsVehicle) b += 2 * s.T->Size + 30;
    } else if (hePath && classMissile) {
        s.missile = true;
        b = a + 2 * s.FC + 2 * s.RF;
        if (s.wc == 16) b += 35;
        if (s.wc == 17) b += 40;
    } else if (hePath) {
        // With accuracy 10, FC 2 and warhead 4 the reach is 31 hexes. Beyond it the value is cut
        // to 0.7, and past 36 hexes it is cut again.
        if (2 * s.acc + s.FC + s.h + 5 < s.d && s.T->MoveClass != 7) {
            b = Scale(a, 0.7);
            if (s.d > 4 * s.h + 20) b = Scale(b, 0.7);
        } else {
            b = a + s.FC;
            // The three gains stack: warhead 5 at one hex gets 1.2, 1.5 and 1.5, about 2.7 times
            // the value.
            if (s.d < 3 * s.h) b = Scale(b, 1.2);
            if (s.d < s.h + 1) b = Scale(b, 1.5);
            if (s.d < 2 && s.h > 2) b = Scale(b, 1.5);
        }
    } else {
        s.missile = classMissile;
        b = classMissile ? a + 5 * s.FC : a + s.FC;
    }
    // RangeAccuracy counts in tenths of a percent, so a factor of 100 brings the value to
    // thousandths.
    b *= 100;
    return true;
}

void Skill(Shot& s)
{
    const int kind = UnitClassKind[s.F->UnitClass];
    const int l1 = LeaderRating(s.F->LeaderLink, kind);
    const int l2 = CommanderRating(*s.F, kind);
    // A preview uses 99 instead of drawing and so takes the firer's own leader. In play about half
    // the shots use the commander's rating if it beats the leader's, or else the unit's
    // experience.
    const int r = HitChancePreviewFlag ? 99 : Random(100);
    if (r < 50) s.X = l1 < l2 ? l2 : s.F->Experience;
    else s.X = l1;
    s.X += s.F->ShotsAtTarget;
}

// Returns a size step, possibly negative, that TargetSizeFactor turns into a percentage. Vehicles
// lose at most two steps, for a hull-down position and for cover or height. Men and guns go
// through the longer list below.
int ApparentSize(const Shot& s)
{
    int S = s.T->Size;
    const bool onMap = !IsOffMap(s.To->X, s.To->Y);
    const std::int32_t flags = FlagsAt(*s.To);
    const bool higher = LevelAt(*s.To) > LevelAt(*s.Fo) + 1;
    if (s.T->IsVehicle) {
        if (s.T->UnitClass != kFortificationClass && !s.art && s.d > 1 && !s.tFlying && onMap && !s.atgm) {
            if (IsHullDownTo(s.t, s.f)) --S;
            if ((flags & (kTrees | kWooden | kStone | kStream)) || higher) --S;
        }
        return S;
    }
    if (s.tFlying || !onMap) return S;
    if (!s.T->Equipment) {
        if (SniperOrObserverTeamClasses(s.T->UnitClass)) --S;
        if (s.T->Experience > 90 && !s.art) --S;
        else if (s.T->Experience < 60) ++S;
        if (s.tm >= 3) ++S;
    }
    if (s.T->DugIn || (flags & kHardCover)) {
        if (s.T->UnitClass == kFortificationClass) {
            if (flags & kHardCover) --S;
        } else {
            // Foot soldiers who have not fired are hardest to see. A dug-in unit of size 1,
            // motionless in trees at 5 hexes and under direct fire of warhead 1, goes from 1 to
            // -2, -3, -4 and -5, which TargetSizeFactor rates at 5 percent.
            S -= (!s.T->ShotsFired2 && !s.T->Equipment) ? 3 : 2;
            if (s.d > 2 && !s.art && s.h < 3) --S;
        }
    } else if (flags & kLightCover) {
        --S;
    }
    if (s.tm == 0 && (flags & kAnyCover)) {
        --S;
        if (s.d > 3 && !s.art) --S;
    }
    if (s.tm > 0 && (flags & kOpenGoing)) ++S;
    const bool mgFirer = FortOrMachineGunClasses(s.F->UnitClass) || (s.wc == 5 && s.h == 1);
    if (mgFirer && s.wc != 1 && s.tm > 1) S += 2;
    return S;
}

// Percentage for how well the range is known. It starts at 33, rises to 66 on the count of two
// shots and reaches 100 from three; shots count only while the firer's current target is this one.
int RangingFactor(const Shot& s)
{
    const int c = s.F->Target == s.t ? s.F->ShotsAtTarget : 0;
    const int d = s.d, RF = s.RF, FC = s.FC;
    int R;
    if (c >= 3 || s.missile) {
        R = 100;
    } else if (c <= 1) {
        R = 33;
        // With RF 12, FC 1 and a stable firer, a first shot at 5 hexes starts at 45 and gains 5
        // twice below, ending at 55.
        if (d <= RF && s.stable) R = d <= RF / 2 ? 45 : 40;
    } else {
        R = 66;
        if (d <= RF && s.stable) R = d <= RF / 2 ? 75 : 70;
    }
    if (s.wc == 1 && R < 50 && d < 6) R = 50;
    // Targets from 1001 up are not units, and no ranging penalty applies to them.
    if (s.F->Target >= 1001) R = 100;
    if (R < 80 && d <= 2 * RF && s.stable) {
        R += 5;
        if (d <= RF) R += 5;
    }
    if (R < 80 && d <= 2 * FC && s.stable) {
        R += 5;
        if (d <= FC) R += 5;
    }
    // Being inside both the range finder's and the fire control's reach is worth nearly a full
    // solution at once.
    if (R < 90 && d <= RF && d <= FC && s.stable) R = 90;
    if (RF >= 20 && d <= 3 * RF && R < 50) R = 50;
    if (s.missile) R = 100;
    if (s.wc == 24 && d <= 3 * RF && R < 50 && s.stable) R = 50;
    return std::clamp(R, 1, 100);
}

std::int32_t SkillBonus(const Shot& s, std::int32_t b)
{
    // A value already at 75 percent is left alone, and the bonus below cannot lift a lower one
    // past that mark.
    if (!s.targetIsUnit || s.tFlying || b >= 75000) return b;
    const int X = s.X, d = s.d, RF = s.RF, FC = s.FC;
    const bool hardKind = s.T->IsVehicle || s.T->UnitClass == kFortificationClass || UnitClassKind[s.T->UnitClass] == 3;
    if (hardKind) {
        // Only one range-finder band applies. At skill 65 a stable firer within RF gains 20000, or
        // 20 percentage points.
        if (d <= RF) b += s.stable ? X * 20000 / 65 : X * 10000 / 65;
        else if (d <= 1.5 * RF) b += s.stable ? X * 15000 / 65 : X * 5000 / 65;
        else if (d <= 2 * RF) b += s.stable ? X * 10000 / 65 : 0;
        else if (d <= 2.5 * RF) b += s.stable ? X * 5000 / 65 : 0;
        // The fire-control gains do add up: skill 65, FC 10, 5 hexes and a stable firer give 5000,
        // 7000 and 5000.
        if (d <= 2 * FC && FC > 0) {
            if (s.stable) b += X * 5000 / 65;
            if (d <= FC) {
                b += X * (FC / 5 + 5) * 1000 / 65;
                if (d <= FC / 2 && s.stable) b += X * 5000 / 65;
            }
        }
    } else {
        const int near = s.stable ? X * 4000 / 65 : X * 2000 / 65;
        if (d <= RF) b += near;
        if (d <= FC && FC > 0) b += near;
    }
    return std::min(b, 75000);
}

std::int32_t MissileHandling(const Shot& s, std::int32_t b)
{
    if (s.missile) {
        if (s.F->Status != StatusReady) b = Scale(b, s.F->IsVehicle ? 0.75 : 0.66);
        if (s.d > s.acc) b = Scale(b, 0.75);
    }
    if ((s.missile || s.wc == 24) && s.T->MoveCount == 0) {
        b += 5000;
        if (s.T->UnitClass == kFortificationClass && s.F->Status == StatusReady && s.mv == 0) b += 15000;
    }
    // These draws are left out of a preview. Suppression widens the first one: at 20 the draw is
    // from 195 instead of 155, so it beats the skill more often.
    if (s.missile && !HitChancePreviewFlag) {
        const int supp = s.F->Suppression;
        if (Random(static_cast<std::int16_t>(2 * supp + 155)) > s.X)
            b = Scale(b, Random(100) < supp ? 0.45 : 0.75);
        if (Random(155) > s.X) b = Scale(b, 0.8);
        b = std::min(b, 90000);
    }
    return b;
}

std::int32_t LongRange(const Shot& s, std::int32_t b)
{
    if (s.missile || !s.targetIsUnit) return b;
    // With accuracy 20, RF 5, warhead 5 and FC 3 the first limit is 48 hexes and the second 86.
    // Flying targets have only the first, and only when fast or at altitude 2.
    if (s.acc + 4 * s.RF + s.h + s.FC < s.d) {
        if (s.tFlying) {
            if (s.T->Speed > 8 || s.altitude == 2) b = Scale(b, s.radar ? 0.6 : 0.3);
        } else {
            b = Scale(b, 0.75);
            if (2 * s.acc + 6 * s.RF + 2 * s.h + 2 * s.FC < s.d) b = Scale(b, 0.75);
        }
    }
    return b;
}

std::int32_t FlyingTarget(const Shot& s, std::int32_t b)
{
    if (!s.tFlying) return b;
    // Without radar or guidance the halvings stack: a target that moved 70 at altitude 2 leaves a
    // sixteenth.
    if (!s.missile && !s.radar && !s.atgm && s.altitude > 0) {
        b = Scale(b, 0.5);
        if (s.tMoved > 30) b = Scale(b, 0.5);
        if (s.tMoved > 60) b = Scale(b, 0.5);
        if (s.altitude == 2) b = Scale(b, 0.5);
    }
    if (s.radar && !s.atgm) {
        b += s.FC / 2;
        if (!s.missile) {
            if (s.tMoved > 60) b = Scale(b, 0.8);
            if (s.altitude == 2) b = Scale(b, 0.8);
        }
    }
    if (s.altitude == 0) b += s.FC + 15;
    int firerEw = s.F->EwLevel;
    if (s.missile && !s.atgm) {
        if (!s.radar) {
            // A missile fired without radar resists jamming by its accuracy instead of the firer's
            // equipment: 45 counts as level 3.
            firerEw = s.acc / 15;
        } else {
            if (s.altitude <= 1) {
                b = Scale(b, 0.8);
                if (s.d > 40) b = Scale(b, 0.8);
            }
            if (s.d < 20) {
                b = Scale(b, 0.9);
                if (s.d < 10) b = Scale(b, 0.9);
            }
        }
    }
    if ((s.radar || s.missile) && !s.atgm && s.T->EwLevel > firerEw) {
        const int diff = s.T->EwLevel - firerEw;
        // One level of advantage leaves 0.8 of the value; from two up it is divided by the
        // difference, so three levels leave a third.
        b = diff == 1 ? Scale(b, 0.8) : b / diff;
    }
    return b;
}

std::int32_t MovingTarget(const Shot& s, std::int32_t b)
{
    if (s.T->IsVehicle && s.T->Status >= StatusRetreating && s.d > 10 && !s.missile) b = Scale(b, 0.7);
    if (!s.T->IsVehicle || s.tm <= 0 || s.missile) return b;
    if (!s.targetIsUnit) return Scale(b, 0.75);
    b -= s.FC < s.d * s.tm ? 25 * s.tm : 15 * s.tm;
    // Kept at 1 or more, since the subtraction above could take a small value below zero.
    b = std::max(b, 1);
    if (s.acc + 5 * s.FC + 5 < s.d) b = Scale(b, 0.9);
    if (2 * s.acc + 15 * s.FC + 10 < s.d) b /= 2;
    return std::max(b, 1);
}

std::int32_t AtgmGuidance(const Shot& s, std::int32_t b)
{
    if (!s.atgm) return b;
    // The bonus needs a steady firer and a vehicle in the middle band of range: accuracy 80 and a
    // SabotRange of 4 cover 9 to 40 hexes.
    if (s.mv <= s.ST && s.F->Status == StatusReady && 2 * s.W->SabotRange < s.d && s.d <= s.acc / 2 &&
        s.T->IsVehicle) {
        b += 20000;
        if (s.T->MoveCount == 0) b += 25000;
        if (s.Fo->Hidden) b += 5000;
    }
    if (s.tMoved > 3 && s.d > 20) {
        // Each limit passed costs another tenth: at 60 hexes three apply, leaving about 0.73.
        for (int limit : {20, 30, 50, 70, 90})
            if (s.d > limit) b = Scale(b, 0.9);
        if (s.tm > 6) b = Scale(b, 0.8);
        if (s.tm > 9) b = Scale(b, 0.8);
        if (s.tMoved > 6) b = Scale(b, 0.8);
        if (s.tMoved > 10) b = Scale(b, 0.6);
    }
    return b;
}

std::int32_t CrewQuality(const Shot& s, std::int32_t b)
{
    // A screen's preview leaves the draws out so that the figure stays put.
    if (HitChancePreviewFlag) return b;
    // The draw widens with distance, so the same skill passes less often far out: from 60 numbers
    // at 10 hexes, from 100 at 50.
    const auto n = static_cast<std::int16_t>(s.d + 50);
    if (s.targetIsUnit) {
        if (Random(n) > s.X) b = Scale(b, 0.9);
        else if (Random(n) < s.X - 60) b = Scale(b, 1.1);
    } else if (Random(110) < s.X) {
        b = Scale(b, 1.1);
    }
    return b;
}

std::int32_t FirerState(const Shot& s, std::int32_t b)
{
    if (s.F->Suppression == 0 && s.targetIsUnit) b += 5000;
    if (s.F->UnitClass == kFighterBomberClass || s.F->UnitClass == 223) {
        if (s.d < 2 * s.acc) b = Scale(b, 1.25);
        else if (StandOffAttackFlag) b += 5000;
    }
    // Each point of suppression costs 2 percent, or 4 with an ATGM: 20 points leave 60 or 20. The
    // floor of 1 keeps the factor positive.
    const int m = std::max(100 - (s.atgm ? 4 : 2) * s.F->Suppression, 1);
    b = static_cast<std::int32_t>(static_cast<std::int64_t>(b) * m / 100);
    if (s.mv > 0 && !s.fFlying) {
        if (s.missile) {
            b = Scale(b, 0.7);
        } else {
            // A stabiliser of 2 and 6 moves give 16 + 82 - 30 = 68 percent. The cap of 90 makes
            // any movement cost at least a tenth.
            const int mm = std::clamp(8 * s.ST + 82 - 5 * s.mv, 5, 90);
            b = static_cast<std::int32_t>(static_cast<std::int64_t>(b) * mm / 100);
        }
    } else if (s.mv > 0 && s.fFlying && HelicopterClasses(s.F->UnitClass) && s.missile) {
        const int mm = std::clamp(8 * s.ST + 50 - 5 * s.mv, 5, 100);
        b = static_cast<std::int32_t>(static_cast<std::int64_t>(b) * mm / 100);
    }
    return b;
}

std::int32_t WeaponAtFlyingTarget(const Shot& s, std::int32_t b)
{
    if (!s.tFlying) return b;
    if (s.atgm) {
        b /= 2;
        // The divisions stack with target motion: above 20 only a sixty-fourth is left.
        if (s.tm > 5) b /= 2;
        if (s.tm > 10) b /= 2;
        if (s.tm > 15) b /= 2;
        if (s.tm > 20) b /= 4;
    } else if (s.wc != 12 && s.wc != 4) {
        b = Scale(b, 0.7);
        if (s.d > 6 * s.ST || s.d > 30) b /= 2;
        if (s.tMoved > s.ST) b /= 2;
    }
    return b;
}

std::int32_t FromWater(const Shot& s, std::int32_t b)
{
    if (IsOffMap(s.Fo->X, s.Fo->Y) || s.fFlying || !HexIsWater(s.Fo->X, s.Fo->Y)) return b;
    const std::int32_t flags = FlagsAt(*s.Fo);
    // A road or bridge in the water hex means the firer is not afloat, so nothing is taken off.
    if (flags & (kWoodenBridge | kStoneBridge | kSecondaryRoad | kPavedRoad)) return b;
    if (s.F->Speed > 0) {
        b /= 5;
        if (s.missile) b /= 2;
    } else {
        b /= 2;
    }
    return b;
}

int BlastBonus(const Shot& s, int P)
{
    const int h = s.h, d = s.d;
    // The bonus only lifts chances that lie below 2 * h + 10; a better one passes through
    // unchanged.
    if (h <= 3 || d > 21 || P >= 2 * h + 10 || ClusterRoundFlag || s.wc == 8 || s.wc == 9 || s.wc == 18 ||
        s.mv != 0 || SelectedAmmoKind != 0 || s.tFlying || s.fFlying)
        return P;
    // Warhead 4 at 15 hexes gives 3 + 2 + 8 = 13, and size 1 makes it 16. A chance of 2 then
    // becomes 18, which is also the ceiling.
    int b = 3 * (h - 3) + (7 - d / 3) + 2 * h;
    if (s.T->DugIn)
        b = s.targetIsUnit ? (2 * (h - 3) + (7 - d / 3) + 2 * h) / 3 : (2 * (h - 3) + 2 * h) / 3;
    b += 3 * s.T->Size;
    const int tKind = UnitClassKind[s.T->UnitClass];
    if (tKind == 3 || d < 6) b += 5;
    if (d < 3) b += 10;
    if ((tKind == 4 || tKind == 5) && !s.T->DugIn && s.T->MoveCount > 1) b += 3 * s.T->MoveCount;
    b = std::clamp(b, 1, 2 * h + 10);
    return std::clamp(P + b, 5, 2 * h + 10);
}

int MachineGunFloor(const Shot& s, int P)
{
    const bool mg = MachineGunOrGrenadeLauncherClasses(s.F->UnitClass) || (s.wc == 5 && s.h == 1);
    if (s.d >= 16 || !mg || s.T->DugIn || s.mv != 0 || s.wc == 1 || s.tFlying || s.fFlying) return P;
    const int q = s.d < 11 ? 15 : 10;
    const int tKind = UnitClassKind[s.T->UnitClass];
    const bool foot = tKind == 4 || tKind == 5;
    if (foot && s.T->MoveCount > 1) P += 2 * s.T->MoveCount;
    if (s.d < 12 && P < 10) P = 10;
    else if (s.d < 6 && P < 15) P = 15;
    else P = std::max(P, 5);
    // Men on foot in cover are held to 17 percent within 10 hexes and to 12 beyond.
    if (foot && (FlagsAt(*s.To) & kAnyCover)) P = std::min(P, q + 2);
    return P;
}

int LateAdditions(const Shot& s, int P)
{
    if (s.d < 12 && SniperClasses(s.F->UnitClass) && s.mv == 0 && s.F->Status == StatusReady && s.wc == 1 &&
        s.h == 1 && s.W->Accuracy >= 20 && !s.tFlying && !s.fFlying)
        P += s.T->Size + (s.T->DugIn ? 3 : 15);
    if (s.d <= 2 && s.mv == 0 && s.F->Status == StatusReady && s.T->UnitClass == kFortificationClass && !s.tFlying && !s.fFlying)
        P += 5;
    if (s.T->Landing == 5) P = static_cast<int>(P * 0.33);
    const std::int32_t flags = FlagsAt(*s.To);
    if ((flags & kWater) && s.d > 10 && !s.tFlying) {
        // Only a hex with a stone bridge and no wooden one escapes the cut for a target on water.
        if (!((flags & kStoneBridge) && !(flags & kWoodenBridge))) P = static_cast<int>(P * 0.66);
        if (s.T->Landing == 5) P = 1;
    }
    if (!(s.radar && s.tFlying) && s.targetIsUnit) {
        // The clamp to 16 bits has to precede the cast, which could otherwise wrap a large value.
        P = ClampHitChance(static_cast<std::int16_t>(std::clamp(P, -32768, 32767)));
        const bool fast = (s.fFlying && s.F->MoveCount > 5) || (s.tFlying && s.T->MoveCount > 3);
        if (ScenarioState.Visibility < 31 && fast) P /= 2;
    }
    // Needed again after the halving, which turns a chance of 1 into 0.
    P = std::clamp(P, 1, 99);
    if (StandOffAttackFlag) P = std::min(P, 90);
    return P;
}

// HitChance takes any result below 1 as its final answer. The index tests come first because the
// later ones read the tables with these indexes.
std::int16_t Validate(std::int16_t f, std::int16_t w, std::int16_t t, std::int16_t k)
{
    if (f < 0 || f >= kMaxUnits || t < 0 || t >= kMaxUnits || w < 0 || w >= kWeaponSlots) return kHitChanceInvalid;
    if (gUnit[f].Status >= StatusRetreating) return kHitChanceInvalid;
    if (IsOffMap(gLoc[t].X, gLoc[t].Y) && !StandOffAttackFlag) return kHitChanceOffMap;
    if (!WeaponMayEngage(f, t, k)) return 0;
    return 1;
}

} // namespace

namespace {

// Experience is rated against 65.
constexpr std::int64_t kRatedExperience = 65;
// The base value is kept in thousandths of a percent.
constexpr int kValuePerPercent = 1000;
constexpr int kMostChance = 99;

// The shot's facts as the firer, weapon and target stand.
Shot ShotOf(std::int16_t f, std::int16_t w, std::int16_t t, std::int16_t k)
{
    Shot s{};
    s.f = f;
    s.w = w;
    s.t = t;
    s.k = k;
    s.F = &gUnit[f];
    s.T = &gUnit[t];
    s.Fo = &gLoc[f];
    s.To = &gLoc[t];
    s.W = &WeaponCache[w];
    s.wc = s.W->WeaponClass;
    s.h = s.W->Warhead;
    s.acc = s.W->Accuracy;
    // FireControl holds two facts: 107 means radar and a level of 7.
    s.FC = s.F->FireControl % 100;
    s.RF = s.F->RangeFinder;
    s.ST = s.F->Stabiliser;
    s.radar = s.F->FireControl >= 100;
    // Strike aircraft count as standing still, so the movement penalties pass them by.
    s.mv = StrikeAircraftClasses(s.F->UnitClass) ? 0 : s.F->MoveCount;
    s.atgm = IsAtgmClass(s.wc);
    s.art = s.F->IndirectFire != 0;
    s.targetIsUnit = s.F->Target < 1001;
    s.tFlying = s.T->IsAircraft != 0;
    s.fFlying = s.F->IsAircraft != 0;
    s.tMoved = s.T->MoveCount;
    s.altitude = s.T->Altitude;
    return s;
}

// Fire control, range finding and accuracy as the firer's moves leave them.
void SettleAim(Shot& s, std::int16_t distance)
{
    s.tm = TargetMotion(*s.T);
    s.d = std::max<int>(distance, 1);
    if (s.wc == 24) {
        s.RF += s.mv == 0 ? 4 : 2;
        s.FC += s.mv == 0 ? 4 : 2;
    }
    // The gains for standing still come before AdjustForAirTarget, which may wipe them out again.
    if (s.mv == 0) ++s.FC;
    if (s.mv == 0 && !s.atgm) s.acc += 2;
    AdjustForAirTarget(s);
    // An ATGM loses accuracy for each move: 40 after 4 moves on the ground drops to 20, from the
    // air to 28.
    if (s.atgm && s.mv > 0) s.acc = std::max(s.acc - (s.fFlying ? 3 : 5) * s.mv, 0);
}

std::int32_t Percent(std::int32_t b, int percent)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(b) * percent / 100);
}

// The base value through every modifier, to the side's hit preference.
std::int32_t ModifiedValue(Shot& s, std::int32_t b)
{
    // Experience 65 leaves the value as it is, and 78 raises it by a fifth. The product is taken
    // in 64 bits so that it cannot overflow.
    b = static_cast<std::int32_t>(static_cast<std::int64_t>(b) * s.F->Experience / kRatedExperience);
    Skill(s);
    if (s.atgm && s.F->ShotsAtTarget > 1) b = Scale(b, 0.75);
    if (s.mv > 0) s.RF = std::max(s.RF - 1, 0);
    b = Percent(b, TargetSizeFactor(static_cast<std::int16_t>(ApparentSize(s)), s.t));
    // Has to be set before RangingFactor and SkillBonus read it. A firer that has not moved is
    // stable even with a stabiliser of 0.
    s.stable = s.ST >= s.mv;
    b = Percent(b, RangingFactor(s));
    b = SkillBonus(s, b);
    b = MissileHandling(s, b);
    b = LongRange(s, b);
    b = FlyingTarget(s, b);
    b = MovingTarget(s, b);
    b = AtgmGuidance(s, b);
    b = CrewQuality(s, b);
    b = FirerState(s, b);
    b = WeaponAtFlyingTarget(s, b);
    b = FromWater(s, b);
    if (2 * s.h + s.RF + 20 < s.d && SelectedAmmoKind == 3 && !s.missile) b = Scale(b, 0.75);
    const int side = s.F->Side < 2 ? s.F->Side : 0;
    return Percent(b, gPref[PREF_HIT0 + side]);
}

// The value as a chance in percent, held between its floors and 99.
int ChanceOfValue(const Shot& s, std::int32_t b)
{
    int P = b / kValuePerPercent;
    // At one hex a skilled firer has a floor: skill 60 gives 20 plus a small draw.
    if (s.d < 2 && s.X / 3 > P) P = Random(4) + s.X / 3;
    if (P > kMostChance) P = kMostChance;
    else P = std::max(P, s.F->ShotsAtTarget + 2);
    // Distance caps everything but missiles: at 50 hexes the most is 90 percent.
    if (!s.missile) P = std::max(std::min(P, 100 - s.d / 5), 1);
    return P;
}

}  // namespace

// The argument k reaches only the engagement check. The ammunition effects follow
// SelectedAmmoKind, so the two have to agree.
std::int16_t HitChance(std::int16_t f, std::int16_t w, std::int16_t t, std::int16_t distance, std::int16_t k)
{
    const std::int16_t valid = Validate(f, w, t, k);
    if (valid < 1) return valid;
    Shot s = ShotOf(f, w, t, k);
    SettleAim(s, distance);
    std::int32_t b = 0;
    std::int16_t code = 0;
    if (!BaseValue(s, b, code)) return code;
    b = ModifiedValue(s, b);
    int P = ChanceOfValue(s, b);
    P = BlastBonus(s, P);
    P = MachineGunFloor(s, P);
    P = LateAdditions(s, P);
    return static_cast<std::int16_t>(P);
}

// Gives the accuracy at a distance in tenths of a percent, or a negative number: -4 for a bad
// weapon index, -2 beyond range, -3 inside a missile's minimum range.
std::int32_t RangeAccuracy(std::int16_t weapon, std::int16_t distance)
{
    if (weapon < 0 || weapon >= kWeaponSlots) return -4;
    const WeaponRecord& w = WeaponCache[weapon];
    const int c = w.WeaponClass;
    const int R = w.Range;
    int m = w.SabotRange;
    int d = distance;
    if (StandOffAttackFlag && (c == 12 || c == 16 || c == 17)) {
        // A stand-off shot counts as taken at full range with no minimum, so neither range test
        // can reject it.
        d = R;
        m = 0;
    }
    if (d > R) return -2;
    std::int32_t a = 10 * w.Accuracy;
    if (w.Warhead == 1) {
        if (d > 4) a = Scale(a, 0.8);
        if (d > 8) a = Scale(a, 0.8);
    }
    if (StandOffAttackFlag && (c == 16 || c == 17)) a += 15;
    if (a <= 0) return 0;
    if (c == 11 && R < 2) return a;
    if (IsMissileClass(c)) {
        if (d < m) return -3;
        return d < 2 * m ? a / 4 : a / 2;
    }
    // Up to the accuracy distance the curve falls from 490 to 250, then to 10 at full range.
    // Accuracy 20, range 60 and a warhead other than 1 give 370 at 10 hexes and 130 at 40.
    if (10 * d <= a) return (a - 10 * d) * 240 / a + 250;
    std::int32_t g = 10 * R - a;
    // Keeps the division below from meeting zero when the accuracy distance reaches the full
    // range.
    if (g <= 0) g = 10;
    return 250 - (10 * d - a) * 240 / g;
}

std::int32_t TargetSizeFactor(std::int16_t size, std::int16_t target)
{
    static constexpr std::int32_t kSmall[] = {3, 4, 5, 6, 10, 15, 25, 50};  // -7 .. 0
    const int S = std::max<int>(size, -7);
    // Sizes -7 to 0 index the table from its start, so -5 reads 5 percent; anything smaller was
    // raised to -7 above.
    if (S <= 0) return kSmall[S + 7];
    if (S == 1) {
        const bool vehicle = target >= 0 && target < kMaxUnits && gUnit[target].IsVehicle;
        return vehicle ? 100 : 75;
    }
    if (S == 2) return 125;
    // From size 3 up each step adds 30: 3 gives 180 and 4 gives 210.
    return 30 * S + 90;
}

std::int16_t ClampHitChance(std::int16_t chance)
{
    int p = chance;
    // At visibility 6 or less a quarter of the chance is lost: 80 becomes 60.
    if (ScenarioState.Visibility <= 6) p = static_cast<int>(p * 0.75);
    return static_cast<std::int16_t>(std::clamp(p, 1, 99));
}
