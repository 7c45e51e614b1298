/*
 * Gets the computer's troops into and out of carriers, barges and helicopters, and moves the
 * carriers around that. PairAttackTransports links an infantry unit and a carrier through each
 * other's AiTarget, and OrderTransportPair later acts on that link, doing nothing for a unit
 * without one. LoadComputerTransports needs no pair, as it searches for a passenger itself. The
 * choice of a barge lives in AiCounter and gChosenBarge, which must change together. CanLoadOnto
 * does the loading and is not a mere test; a negative answer means the load was refused.
 */
#include "game/rules/computer/transport_orders.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/messages.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/retreat_moves.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/computer/side_objective.h"
#include "game/rules/map/terrain_flags.h"

namespace {

constexpr ClassGroup kNoRideClasses{3, 45, 49, 63, 143, 147, 150, 164, 187, 188, 229, 235, 242, 243, 249};
constexpr ClassGroup kSupportVehicles{21, 22, 38, 128, 130, 133, 137, 181, 245};
constexpr std::uint8_t kLandingBarge = 41, kBargeCarrier = 48, kParaTransport = 60;

// The full number of each waiting unit's barge beside its byte, which
// names barges only up to 255.
std::int16_t gChosenBarge[kMaxUnits];
const battle_reset::Registrar kReset([] { std::fill(std::begin(gChosenBarge), std::end(gChosenBarge), -1); });

int Units() { return std::min<int>(UnitCount, kMaxUnits); }

// The group a unit counts as in the pairing: none for a barge-bound carrier
// across a wide river and for anything that flies.
int PairGroup(int n)
{
    const int g = GroupOf(n);
    if (gWideRiver == 1 && g == KindCarrier && gUnit[n].CarriesBoat == 0) return 0;
    return MobilityOf(n) == 7 ? 0 : g;
}

bool NeverPaired(int n) { return MotorcycleClasses(gUnit[n].UnitClass) || kSupportVehicles(gUnit[n].UnitClass); }

bool IsCarrier(int n) { return GroupOf(n) == KindCarrier || GroupOf(n) == KindSoftTransport; }

// A unit with no unit as its target gets 999 and so passes MountTogether's demand that targets be
// more than 8 hexes off.
std::int16_t TargetDistance(int n)
{
    const std::int16_t t = gUnit[n].Target;
    return IsUnitSlot(t) ? static_cast<std::int16_t>(UnitDistance(t, static_cast<std::int16_t>(n))) : 999;
}

void RepeatMoves(std::int16_t x, std::int16_t y, std::int16_t unit)
{
    for (int guard = 0; guard < 200 && MoveUnitOneHex(x, y, unit, 1, 1, 0, 0) != 0; ++guard) {
    }
}

} // namespace

std::int16_t ChosenBarge(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return -1;
    // The byte holds the low 8 bits: barge 300 is kept as 44, and gChosenBarge gives 300 back
    // while its low byte still matches. If the byte has changed since, the array entry is stale
    // and the byte is taken as it stands.
    const std::uint8_t b = gUnit[unit].AiCounter;
    if (b == 0) return -1;
    const std::int16_t full = gChosenBarge[unit];
    return full >= 0 && (full & 0xFF) == b ? full : b;
}

void PairAttackTransports(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.Mission[side] >= 2 || !ComputerPlaysSide(side)) return;
    const int count = Units();
    for (int i = 0; i < count; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        const bool onFoot = MobilityOf(i) == 0;
        // A unit on foot looks for a carrier, the others for infantry. The status limits follow
        // the role: the one on foot must be below 1 and the carrier below 2, whichever of them is
        // searching.
        const int want = onFoot ? KindCarrier : KindInfantry;
        const int own = PairGroup(i);
        const int statusLimit = onFoot ? 1 : 2;
        if ((own != KindCarrier && own != KindInfantry) || NeverPaired(i) || Carries(i) || u.Status >= statusLimit) {
            u.AiTarget = -1;
            continue;
        }
        const int partnerLimit = onFoot ? 2 : 1;
        const std::int16_t p = u.AiTarget;
        // A pair is kept while the partner can move and is steady enough, so a nearer partner
        // turning up does not break it.
        if (IsUnitSlot(p) && gUnit[p].Speed > 0 && gUnit[p].Status < partnerLimit) continue;
        u.AiTarget = -1;
        std::int16_t best = -1;
        int bestDist = 1 << 20;
        for (int j = 0; j < count; ++j) {
            const UnitRecord& r = gUnit[j];
            if (!r.InUse || r.Side != side || r.Status >= partnerLimit || r.AiTarget >= 0 || PairGroup(j) != want ||
                NeverPaired(j))
                continue;
            const int d = UnitDistance(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j));
            if (d < bestDist) {
                bestDist = d;
                best = static_cast<std::int16_t>(j);
            }
        }
        if (best < 0) continue;
        u.AiTarget = best;
        // Both ends are linked at once. If unit 4 picks unit 9, then 9 can keep the link when the
        // loop reaches it instead of searching for another partner.
        gUnit[best].AiTarget = static_cast<std::int16_t>(i);
    }
}

namespace {

// Scouting vehicles drive for a victory hex instead of waiting for their pair:
// armoured cars, light tanks and scout vehicles, and heavy armoured cars
// while no enemy is in sight.
constexpr ClassGroup kScoutingVehicleClasses{11, 12, 32};
constexpr int kHeavyArmouredCarClass = 108;
// A carrier unloads when an enemy is nearer than 4 + Random(9).
constexpr int kUnloadDistance = 4;
// With no victory hex left the scouts head this far in from the far edge.
constexpr std::int16_t kEdgeDepth = 3;

// The pair cannot act together: one of them flies, stands still, is shaken or
// retreating, or is off the map; or a carrier faces a wide river.
bool PairIdle(std::int16_t unit, std::int16_t p)
{
    const UnitRecord& u = gUnit[unit];
    const UnitRecord& P = gUnit[p];
    if (MobilityOf(unit) == 7 || MobilityOf(p) == 7 || (GroupOf(unit) == KindCarrier && gWideRiver == 1)) return true;
    // A partner riding aboard stands at its carrier's hex, as UnitDistance counts it: a loaded pair is not idle.
    const MapObjectRecord& at = *UnitPlace(p);
    if (gLoc[unit].X <= 0 || gLoc[unit].Y <= 0 || at.X <= 0 || at.Y <= 0) return true;
    return u.Speed == 0 || P.Speed == 0 || u.Suppression >= 6 || P.Suppression >= 6 || u.Status >= StatusRetreating ||
           P.Status >= StatusRetreating;
}

// A loaded carrier with an enemy close unloads and pulls back.
bool UnloadNearEnemy(std::int16_t unit, std::int16_t near)
{
    UnitRecord& u = gUnit[unit];
    if (!(Carries(unit) && (near < Random(9) + kUnloadDistance || u.Speed == 0))) return false;
    const std::int16_t carried = u.Passenger;
    LoadUnloadUnit(unit, false, 0, 0, 0);
    ComputerMessage(unit, "%.15s unloads %.15s", u.Name, IsUnitSlot(carried) ? gUnit[carried].Name : "");
    // The 1 marks a withdrawal right after unloading, which is limited to 6 steps and open to
    // armed carriers too.
    if (u.Speed > 0 && IsCarrier(unit)) WithdrawEmptyCarrier(unit, 1);
    if (u.MovesUsed < 255) ++u.MovesUsed;
    UndoMove.Unit = -1;
    return true;
}

// A loaded carrier far from the enemy after turn 2, and the scouting
// vehicles, drive for the nearest victory hex not held (or the far edge).
bool DriveForVictoryHex(std::int16_t unit, std::int16_t near, std::int16_t seen)
{
    const int c = gUnit[unit].UnitClass;
    const bool loadedAndClear = GroupOf(unit) == KindCarrier && Carries(unit) && near > 12 && ScenarioState.Turn > 2;
    if (!(loadedAndClear || kScoutingVehicleClasses(c) || (c == kHeavyArmouredCarClass && seen == 0))) return false;
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    std::int16_t x = 0, y = gLoc[unit].Y;
    // A result of 99 or more means that no hex is left to take. The drive then goes along the
    // unit's present row to the edge opposite home: on a map 80 wide, column 77 for home edge 0.
    if (v < 99) {
        x = ScenarioState.VictoryHexTable.X[v];
        y = ScenarioState.VictoryHexTable.Y[v];
    } else {
        x = ScenarioState.HomeEdge[MapSideOf(unit) & 1] == 1 ? kEdgeDepth : static_cast<std::int16_t>(MapWidth - kEdgeDepth);
    }
    RepeatMoves(x, y, unit);
    Hold(unit);
    return true;
}

// Standing together, fresh and far from the enemy, the infantry mounts the transport.
bool MountTogether(std::int16_t unit, std::int16_t p, std::int16_t dUP, std::int16_t near, std::int16_t dTu)
{
    const UnitRecord& u = gUnit[unit];
    const UnitRecord& P = gUnit[p];
    const std::int16_t dTp = TargetDistance(p);
    if (!(dUP == 0 && near > 15 && dTp > 8 && dTu > 8 && u.MovesUsed == 0 && P.MovesUsed == 0)) return false;
    if (GroupOf(p) == KindInfantry && !kNoRideClasses(P.UnitClass) && P.PickListMark == 0 &&
        TransportClasses(u.UnitClass)) {
        CanLoadOnto(unit, p);
        ComputerMessage(unit, "%.15s loads onto %.15s", P.Name, u.Name);
    }
    // True even when nothing was loaded. When the infantry is the unit being ordered, this ends
    // its order with the pair still on one hex, and the carrier's own order does the loading.
    return true;
}

// Towards the victory hex the pair makes for: the one behind joins the other.
void JoinTowardsObjective(std::int16_t unit, std::int16_t p)
{
    const UnitRecord& u = gUnit[unit];
    const UnitRecord& P = gUnit[p];
    const int L = GameLength30();
    const int c = u.UnitClass;
    // The infantry's nearest hex counts, whichever of the two is being ordered, so both members of
    // the pair measure to the same objective.
    const std::int16_t v = GroupOf(p) == KindInfantry ? NearestUnheldVictoryHex(p) : NearestUnheldVictoryHex(unit);
    if (v >= 99) return;
    const std::int16_t vx = ScenarioState.VictoryHexTable.X[v], vy = ScenarioState.VictoryHexTable.Y[v];
    const int dP = HexDistance(gLoc[p].X, gLoc[p].Y, vx, vy), dU = HexDistance(gLoc[unit].X, gLoc[unit].Y, vx, vy);
    // A unit waits for its partner only if its group is below 3, it is at least as near the
    // objective and less than half of L has passed: with L = 20 it waits on turn 9 but not on turn
    // 10. The class kParaTransport does not wait at all.
    if (GroupOf(unit) >= 3 || dP < dU || ScenarioState.Turn * 2 >= L || c == kParaTransport) {
        // Infantry closes up only from 2 or more hexes further back: partner at 5 and unit at 7
        // moves, 5 and 6 does not. The partner is held first, since the walk goes to the hex where
        // it stands now.
        if ((GroupOf(unit) == KindInfantry && dP + 1 < dU && u.MovesUsed == 0) || c == kParaTransport) {
            Hold(p);
            ComputerMessage(unit, "%.15s moving towards %.15s", u.Name, P.Name);
            RepeatMoves(gLoc[p].X, gLoc[p].Y, unit);
        }
        return;
    }
    Hold(unit);
}

}  // namespace

void OrderTransportPair(std::int16_t unit)
{
    if (!IsUnitSlot(unit) || MinefieldAheadDistance(unit) <= 5) return;
    if (ControlMode == 3) ViewingSide = static_cast<std::uint8_t>(gLoc[unit].Side);
    const std::int16_t p = gUnit[unit].AiTarget;
    if (!IsUnitSlot(p) || PairIdle(unit, p)) return;
    // These distances are measured once for the steps below. That works because a step that moves
    // or unloads a unit returns true and ends the order.
    const std::int16_t near = NearestEnemyDistance(unit);
    const std::int16_t dUP = static_cast<std::int16_t>(UnitDistance(p, unit));
    const std::int16_t seen = CountVisibleEnemies(unit);
    const std::int16_t dTu = TargetDistance(unit);
    if (UnloadNearEnemy(unit, near) || DriveForVictoryHex(unit, near, seen) || MountTogether(unit, p, dUP, near, dTu))
        return;
    JoinTowardsObjective(unit, p);
}

std::int16_t FindPassengerForCarrier(std::int16_t carrier, std::int16_t formation)
{
    if (!IsUnitSlot(carrier)) return -1;
    const UnitRecord& c = gUnit[carrier];
    const int count = Units();
    std::int16_t best = -1;
    int bestDist = 1 << 20;
    // The first sweep takes the given formation, the second the whole side. The best is carried
    // over, so another formation wins only when strictly nearer: 4 beats the formation's own 6,
    // but another 6 does not.
    for (int sweep = 0; sweep < 2; ++sweep)
        for (int j = 0; j < count; ++j) {
            const UnitRecord& r = gUnit[j];
            if (!r.InUse || (sweep == 0 && r.Formation != formation) || r.Side != c.Side || r.NotYetArrived ||
                r.UnitClass == kHqClass || !IsFormationNumber(r.Formation) || gForm[r.Formation].HoldOrders != 0 ||
                Carries(j) || (GroupOf(j) != KindInfantry && GroupOf(j) != KindInfantryWeapon) ||
                r.Status >= StatusRetreating || r.Carrier != -1)
                continue;
            const int d = HexDistance(gLoc[carrier].X, gLoc[carrier].Y, gLoc[j].X, gLoc[j].Y);
            const auto cand = static_cast<std::int16_t>(j);
            // A passenger must be under 20 hexes away, fit in with the load already carried and
            // have no enemy within 19 hexes. The enemy search stands last, so it runs only for
            // candidates that pass the rest.
            if (d >= 20 || CarriedLoadTotal(carrier) + UnitCarryCost(cand) > UnitCarryCapacity(carrier) ||
                NearestEnemyDistance(cand) <= 19)
                continue;
            if (d < bestDist) {
                bestDist = d;
                best = cand;
            }
        }
    return best;
}

void LoadComputerTransports(std::int16_t side, std::int16_t mission)
{
    if (mission >= 3) return;
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<std::int16_t>(n);
        RefreshDuringComputerTurn(i, side, mission);
        UnitRecord& u = gUnit[n];
        // The plain tests first: the search of the nearest enemy is asked only
        // of a carrier that passes them (its one other effect, the nearest
        // seen enemy's mark cleared, is made for every unit all the same).
        if (!u.InUse || !IsFormationNumber(u.Formation) || !gFormCon[u.Formation] || u.Side != CurrentSide ||
            u.NotYetArrived || Carries(n) || (mission >= 2 && gForm[u.Formation].HoldOrders != 0) ||
            u.PickListMark != 0 || u.Speed == 0 || u.ReinforcementTurn != 0 || !IsCarrier(n) || u.Carrier != -1) {
            gCombatMarks.NearestVisibleEnemy = -1;
            continue;
        }
        if (NearestEnemyDistance(i) <= 19) continue;
        const std::int16_t g = FindPassengerForCarrier(i, u.Formation);
        if (g < 0) continue;
        const std::int16_t gx = gLoc[g].X, gy = gLoc[g].Y;
        bool ready = false;
        for (int guard = 0; guard < 200; ++guard) {
            std::int16_t moved = MoveUnitOneHex(gx, gy, i, 1, 1, 1, 0);
            if (u.Status > StatusRouted) moved = 0;
            // Arrival is tested before the stop conditions, so a carrier that reaches the hex with
            // its last move still loads. Both statuses are read again because the drive may have
            // changed them.
            if (gLoc[n].X == gx && gLoc[n].Y == gy) {
                ready = u.Status < StatusRetreating && gUnit[g].Status < StatusRetreating;
                Hold(n);
                break;
            }
            if (moved == 0 || u.MovesUsed >= u.Speed) break;
        }
        if (!ready) continue;
        CanLoadOnto(i, g);
        ComputerMessage(i, "%.15s loads onto %.15s", gUnit[g].Name, u.Name);
    }
}

void WithdrawEmptyCarrier(std::int16_t unit, std::int16_t afterUnload)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    const int side = gLoc[unit].Side & 1;
    if (!ComputerPlaysSide(u.Side) || u.Speed == 0 || !IsCarrier(unit) || u.NotYetArrived ||
        u.ReinforcementTurn != 0 || u.MovesUsed >= u.Speed || Carries(unit))
        return;
    // afterUnload tells two uses apart. Nonzero gives a carrier that has just unloaded, armed or
    // not, at most 6 steps. Zero sends an unarmed carrier back for up to 99 steps and leaves an
    // armed one where it is.
    int limit = 6;
    if (afterUnload == 0) {
        const bool armed = u.WeaponSlot[0] != -1 || u.WeaponSlot[1] != -1 || u.WeaponSlot[2] != -1 ||
                           u.WeaponSlot[3] != -1;
        if (armed) return;
        limit = 99;
    }
    // The animation preference and the Evasion mark are changed for the moves below and put back
    // at the end. A return added in between would leave them changed.
    const std::int16_t animation = gPref[PREF_ANIMATION];
    gPref[PREF_ANIMATION] = 1;
    gCombatMarks.Evasion = 1;
    const std::int16_t home = ScenarioState.HomeEdge[side] == 0 ? 0 : static_cast<std::int16_t>(MapWidth - 1);
    const std::int16_t row = static_cast<std::int16_t>(gLoc[unit].Y + deploy::Spread(3));
    const std::int16_t near = NearestEnemyDistance(unit);
    // Reversing needs an enemy under 6 hexes off and more than 8 moves left: speed 20 with 11 used
    // reverses, with 12 used it drives. With the nearest enemy 21 or more hexes off neither branch
    // runs and the carrier stays.
    if (afterUnload != 0 && near < 6 && u.Speed - u.MovesUsed > 8) {
        ReverseVehicle(unit, static_cast<std::int16_t>(side), 0);
        UpdateSpottingAndReactionFire(unit, kSpotAfterMove, 0);
    } else if (near < 21) {
        int steps = 0;
        std::int16_t moved = 0;
        do {
            moved = MoveUnitOneHex(home, row, unit, 1, 1, 1, 0);
            // Reaction fire can strike after each step, so the status is read again before the
            // next one.
            UpdateSpottingAndReactionFire(unit, kSpotAfterMove, 0);
            ++steps;
            if (u.Status > StatusRouted) break;
        } while (steps < limit && moved != 0 && u.MovesUsed < u.Speed);
        // A carrier still in order turns to face the edge opposite home. Its facing is kept twice,
        // as a hex direction in gLoc and as a bearing in gUnit, and both must be set together.
        if (u.Status < StatusRetreating) {
            const std::int16_t tx = home == 0 ? static_cast<std::int16_t>(MapWidth - 1) : 0;
            const std::int16_t ty = static_cast<std::int16_t>(gLoc[unit].Y + deploy::Spread(3));
            MapObjectRecord& o = gLoc[unit];
            const std::int16_t dir = HexDirections(nullptr, o.X, o.Y, tx, ty);
            const auto bearing = static_cast<std::int16_t>(BearingBetweenHexes(o.X, o.Y, tx, ty) + 17);
            if (u.Speed > 0) {
                o.HullFacing = dir;
                u.HullFacing = bearing;
            }
            o.TurretFacing = dir;
            u.TurretFacing = bearing;
        }
    }
    gPref[PREF_ANIMATION] = animation;
    gCombatMarks.Evasion = 0;
}

std::int16_t LoadOntoBarge(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return -1;
    UnitRecord& u = gUnit[unit];
    std::int16_t current = ChosenBarge(unit);
    // Drops a remembered barge that can no longer take the unit. Byte and array are cleared
    // together, since a byte left behind would be read as a barge number.
    if (current >= 0) {
        const UnitRecord& b = gUnit[current];
        if (b.UnitClass != kLandingBarge || b.Status > StatusPinned || (b.Speed == 0 && b.SwimSpeed == 0) ||
            Carries(current)) {
            u.AiCounter = 0;
            gChosenBarge[unit] = -1;
            current = -1;
        }
    }
    std::int16_t choice = -1;
    int best = 999;
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        const UnitRecord& j = gUnit[n];
        if (!j.InUse || j.Side != u.Side || j.Status >= StatusRouted ||
            !(j.UnitClass == kLandingBarge || (j.UnitClass == kBargeCarrier && j.CarriesBoat == 1)))
            continue;
        const auto barge = static_cast<std::int16_t>(n);
        int d = UnitDistance(unit, barge);
        // The earlier choice counts as at most 2 hexes away, which keeps the unit from wavering
        // between barges. It must not go below 2, or a distant barge would pass the loading test.
        if (barge == current && d > 2) d = 2;
        // The 25 makes a barge carrier a last resort and also keeps it out of the loading test,
        // which needs less than 2.
        if (j.UnitClass == kBargeCarrier) d += 25;
        // A refused load leaves the unit without crossing aid: it stays free to try a barge again.
        if (!Carries(n) && d < 2 && CanLoadOnto(barge, unit) >= 0) {
            u.CarriesBoat = 2;
            if (ControlMode == 3) {
                CurrentMessages().ClearMessageBar();
                CurrentMessages().Print(8, 8, "%.15s loads onto BARGE !!!", u.Name);
                CurrentMessages().Refresh();
                CombatMessageDelay();
            }
            // The answer is -1 both after loading and when no barge was found; CarriesBoat = 2
            // marks the loaded unit.
            return -1;
        }
        // Units already waiting count as extra hexes: a barge 3 away with 4 waiting makes 7 and
        // loses to one 6 away with none.
        if (d + j.AiCounter < best) {
            best = d + j.AiCounter;
            choice = barge;
        }
    }
    // Only a new choice raises the barge's count, so asking again with the same choice does not
    // count the unit twice.
    if (choice >= 0 && choice != current) {
        if (gUnit[choice].AiCounter < 255) ++gUnit[choice].AiCounter;
        u.AiCounter = static_cast<std::uint8_t>(choice & 0xFF);
        gChosenBarge[unit] = choice;
    }
    return choice;
}

void HelicopterTransportMove(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    const int side = gLoc[unit].Side & 1;
    if (!ComputerPlaysSide(side)) return;
    // A coordinate below 1 means that the side has no objective yet.
    if (SideObjective[side].X < 1 || SideObjective[side].Y < 1) ChooseSideObjective(static_cast<std::int16_t>(side));
    const bool cargo = Carries(unit);
    std::int16_t x = 0, y = 0;
    if (!cargo) {
        x = ScenarioState.HomeEdge[side] == 0 ? 5 : static_cast<std::int16_t>(MapWidth - 5);
        y = static_cast<std::int16_t>(5 + Random(static_cast<std::int16_t>(MapHeight - 10)));
    } else {
        constexpr std::uint32_t kNoLanding =
            Terrain::Trees | Terrain::Stream | Terrain::Water | Terrain::StoneBuilding | Terrain::WoodBuilding;
        // If 50 draws find no open hex the last one is kept, and LoadUnloadUnit may then refuse
        // the landing.
        for (int tries = 0; tries < 50; ++tries) {
            x = static_cast<std::int16_t>(std::clamp(SideObjective[side].X + deploy::Spread(6), 5,
                                                     static_cast<int>(MapWidth) - 5));
            y = static_cast<std::int16_t>(std::clamp(SideObjective[side].Y + deploy::Spread(6), 5,
                                                     static_cast<int>(MapHeight) - 5));
            if (!HexHasFlag(x, y, kNoLanding)) break;
        }
    }
    for (int guard = 0; guard < 200 && MoveUnitOneHex(x, y, unit, 1, 1, 1, 0) != 0; ++guard) {
    }
    // Landing is tried only within 2 hexes of the goal. Otherwise the cargo stays aboard, and the
    // next call draws a fresh hex near the objective.
    if (!cargo || HexDistance(gLoc[unit].X, gLoc[unit].Y, x, y) >= 3) return;
    const std::int16_t r = LoadUnloadUnit(unit, true, 0, 0, 0);
    if (r == kUnloadNoLanding || Carries(unit)) return;
    // Only a Damage of 0 is raised to 1, so greater damage is not overwritten.
    if (!IsArmedHelicopter(unit) && u.Damage == 0) u.Damage = 1;
    TakesEvasiveAction(unit);
}
