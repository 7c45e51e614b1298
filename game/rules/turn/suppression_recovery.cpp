/*
 * Works out, for one side, how much suppression each unit sheds or gathers and whether it is in
 * touch with its headquarters. RecoverSuppression sends abandoned units to a crew remount and the
 * others through RecoverUnit, which runs one value through scalings, additions and limits before
 * storing it, and then may make the crew bail out. CheckCommandContact rates formations and units
 * against a shared radio threshold. The two passes meet in ChqLink: the contact check writes it,
 * and recovery adds suppression where it is 0.
 */
#include "game/rules/turn/suppression_recovery.h"

#include <cstdlib>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/crews.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr std::int16_t kCrewEntry = 249;
constexpr std::uint8_t kBurning = 101;

// Which of the leader's three command ratings applies to a unit, by its kind.
constexpr std::uint8_t CommandRatingByKind[8] = {0, 2, 2, 1, 0, 0, 2, 1};

std::uint32_t HexFlagsOf(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    return IsOnMap(o) ? static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags) : 0;
}

const LeaderRecord* LeaderOf(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return nullptr;
    const std::int16_t l = gUnit[unit].LeaderLink;
    return IsUnitSlot(l) ? &gLeader[l] : nullptr;
}

std::int16_t Scale(std::int16_t s, double f) { return static_cast<std::int16_t>(s * f); }

// A crew standing in its abandoned vehicle's hex mounts it again.
void RemountOwnCrew(std::int16_t i)
{
    const std::int16_t c = gUnit[i].CrewLink;
    // The link comes from a saved record: only a unit number is followed.
    if (!IsUnitSlot(c)) return;
    // Both links must name each other, so a crew tied to another vehicle is not taken.
    if (gUnit[c].CrewLink == i && gUnit[c].ObIndex == kCrewEntry) RemountCrew(i, c, 0);
}

std::int16_t CoverFactor(std::int16_t i, std::int16_t s, bool carried, bool hidden)
{
    const UnitRecord& u = gUnit[i];
    const std::uint32_t flags = HexFlagsOf(i);
    // The first matching cover wins, and covers do not add up. From 30, a trench gives 16, rough
    // ground 19 and the open 30; hidden, the same places give 9, 15 and 24. The open-ground
    // subtraction can go below zero, which RecoverUnit clamps later.
    if (u.DugIn || (flags & Terrain::Trench)) return Scale(s, carried || hidden ? 0.33 : 0.55);
    if (carried || (flags & (Terrain::StoneBuilding | Terrain::Rough | Terrain::Impassable)))
        return Scale(s, carried || hidden ? 0.5 : 0.66);
    if (flags & (Terrain::Trees | Terrain::WoodBuilding)) return Scale(s, hidden ? 0.75 : 0.9);
    return hidden ? static_cast<std::int16_t>(s - 6) : s;
}

// Friends around the unit: a Ready one close by steadies it, a fleeing one shakes it.
std::int16_t Neighbours(std::int16_t i, std::int16_t side, std::int16_t s, bool& anyFriend)
{
    const UnitRecord& u = gUnit[i];
    const std::uint8_t kind = UnitClassMoveType[u.UnitClass];
    // For move type 0, Ready friends stop helping once the value is at or below this: with
    // strength 8 the line is 6, so a weaker unit stays more shaken.
    const std::int16_t threshold = static_cast<std::int16_t>(14 - u.Strength);
    for (std::int16_t j = 0; j < UnitCount; ++j) {
        const UnitRecord& f = gUnit[j];
        if (j == i || !f.InUse || f.NotYetArrived || f.Side != side) continue;
        if (f.Carrier != -1) {
            // Each passenger steadies its carrier by one; friends riding elsewhere do not count.
            if (f.Carrier == i) {
                anyFriend = true;
                --s;
            }
            continue;
        }
        // Neither is carried here, so both stand at their own hexes.
        const MapObjectRecord& a = gLoc[i];
        const MapObjectRecord& b = gLoc[j];
        // Seven columns or rows apart is seven hexes or more: nothing below touches such a friend
        // (no draw either), so the distance need not be measured.
        if (a.X >= 0 && b.X >= 0 && (std::abs(a.X - b.X) >= 7 || std::abs(a.Y - b.Y) >= 7)) continue;
        const std::int32_t d = a.X >= 0 && b.X >= 0 ? HexDistance(a.X, a.Y, b.X, b.Y) : UnitDistance(i, j);
        const std::uint8_t st = f.Status;
        if (d < 7 && st == StatusReady) anyFriend = true;
        if (kind > 1 && UnitClassMoveType[f.UnitClass] == 0 && st == StatusRouted) continue;
        // The value changes as the loop runs, so the order of units matters. At 12, a near Ready
        // friend that counts takes off 2 on a draw below 7 and 1 otherwise; at 5 or less it takes
        // off at most 1.
        if (d < 7 && st >= StatusRouted)
            ++s;
        else if (s <= threshold && kind == 0)
            continue;
        else if (d < 7 && st == StatusReady && Random(10) + 5 < s)
            s = static_cast<std::int16_t>(s - 2);
        else if (d < 7 && st == StatusReady && s > 0)
            --s;
    }
    return s;
}

void BailOutIfShaken(std::int16_t i)
{
    UnitRecord& u = gUnit[i];
    const MapObjectRecord& o = gLoc[i];
    if (IsOnMap(o) && gTerId[HexIndex(o.X, o.Y)] == TerrainCodes::Water) return;
    if (u.Status != StatusRetreating && u.Status != StatusRouted) return;
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    bool bail = false;
    // A fortification is left only when Routed and on a draw of 1; a unit that can neither drive
    // nor swim is left when merely Retreating; the rest only as routed guns or infantry weapons.
    if (u.UnitClass == kFortificationClass)
        bail = u.Status == StatusRouted && RandomRange1(6) == 1;
    else if (u.Speed == 0 && u.SwimSpeed == 0)
        bail = true;
    else
        bail = u.Status == StatusRouted && (kind == KindGun || kind == KindInfantryWeapon);
    if (bail) BailOutCrew(i, false, 0);
}

void RecoverUnit(std::int16_t i, std::int16_t side)
{
    UnitRecord& u = gUnit[i];
    const std::uint8_t old = u.Suppression;
    std::int16_t s = old;
    const std::uint8_t kind = UnitClassMoveType[u.UnitClass];
    const bool carried = u.Carrier != -1;
    const bool hidden = gLoc[i].Hidden == 1;
    const std::int16_t turn = ScenarioState.Turn;
    // The order of these steps decides the result, as scaling before or after an addition differs.
    // On turn 3, with the side unbroken and no leader, 40 becomes 36, then 35; unhidden in trees
    // it is 31, and lack of command contact brings it to 36.
    if (u.UnitClass == kFortificationClass) s = Scale(s, 0.36);
    if (turn > 0 && s > 5 && turn % 3 == 0) s = Scale(s, 0.9);
    if (SideBroken[side & 1])
        s = static_cast<std::int16_t>(s + 9);
    else if (turn < 15 && s > 0)
        --s;
    const LeaderRecord* leader = LeaderOf(i);
    // The draw range widens with the turn, 103 on turn 3 and 120 on turn 20, so the same rally
    // rating helps less often later.
    if (leader && Random(static_cast<std::int16_t>(turn + 100)) < leader->Rally && s > 0) --s;
    s = CoverFactor(i, s, carried, hidden);
    if (u.ChqLink == 0 && !u.IsAircraft && !u.NotYetArrived) s = static_cast<std::int16_t>(s + 5);
    const MapObjectRecord& o = gLoc[i];
    if (!carried && IsOnMap(o) && gBlock[HexIndex(o.X, o.Y)].SmokeFire == kBurning && !u.IsAircraft) {
        s = static_cast<std::int16_t>(s + 15);
        // The draw uses the value after the fire's 15 was added: a unit now at 45 loses strength
        // on a draw below 45 out of 200.
        if (kind == 0 && u.Strength > 0 && Random(200) < s) {
            --u.Strength;
            ++u.Damage;
            ++u.MenLost;
        }
    }
    const std::uint8_t classKind = UnitClassKind[u.UnitClass];
    if (u.Speed == 0 && u.SwimSpeed == 0 &&
        (classKind == KindArmoured || classKind == KindCarrier || classKind == KindSoftTransport))
        s = static_cast<std::int16_t>(s + 3);
    bool anyFriend = false;
    if (!carried) s = Neighbours(i, side, s, anyFriend);
    if (carried) {
        anyFriend = true;
        s = static_cast<std::int16_t>(s - 10);
    }
    if (!anyFriend) ++s;
    if (s < 0) s = 0;
    // These floors come after the clamp at zero. Infantry with more damage than strength keeps at
    // least 10, and a unit that came in suppressed leaves with at least 1.
    if (u.Damage > u.Strength && classKind == KindInfantry && s < 10) s = 10;
    if (old > 0 && s == 0) s = 1;
    u.Suppression = static_cast<std::uint8_t>(s > 255 ? 255 : s);
    ApplySuppression(i, 0);
    // Must be set before BailOutIfShaken, which reads the status to decide whether the crew
    // leaves.
    if (kind == 7 && u.Damage > 0) u.Status = StatusRetreating;
    BailOutIfShaken(i);
}

bool BothHaveRadio(std::int16_t a, std::int16_t b) { return gUnit[a].Radio && gUnit[b].Radio; }

std::int16_t RadioThreshold(std::int16_t side)
{
    std::int16_t t = 10;
    // A higher threshold makes radio contact harder: year 75 gives 5, and a nation with weak
    // communications is then at 10.
    if (ScenarioState.Year > 99)
        t = 3;
    else if (ScenarioState.Year > 69)
        t = 5;
    if (NationHasWeakCommunications(ScenarioState.Nation[side & 1])) t = static_cast<std::int16_t>(t + 5);
    return t;
}

void RateFormations(std::int16_t side, std::int16_t t, bool commandOn)
{
    for (FormationRecord& f : gForm) {
        if (!f.InUse || f.Side != side) continue;
        const std::int16_t h = f.HqUnit;
        const std::int16_t u = f.HigherHqUnit;
        // Links read from the record are followed only when they name a unit.
        if (!IsUnitSlot(h) || !IsUnitSlot(u)) {
            f.CommandLink = commandOn ? 0 : 2;
            continue;
        }
        const LeaderRecord* l = LeaderOf(u);
        const std::int16_t rating = l ? l->Command[0] : 0;
        // Direct contact goes to a headquarters that is its own superior, to one within five hexes
        // of it, and to all when the command preference is off.
        if (h == u || UnitDistance(h, u) < 6 || !commandOn)
            f.CommandLink = 2;
        else if (BothHaveRadio(h, u) && Random(rating) > t)
            f.CommandLink = 1;
        else
            f.CommandLink = 0;
    }
}

std::uint8_t RateUnit(std::int16_t i, std::int16_t h, std::int16_t t, bool commandOn)
{
    const UnitRecord& u = gUnit[i];
    const LeaderRecord* l = LeaderOf(h);
    const std::int16_t rating = l ? l->Command[CommandRatingByKind[UnitClassKind[u.UnitClass] & 7]] : 0;
    const bool away = u.NotYetArrived || gUnit[h].NotYetArrived;
    // A distance of 200 fails the near tests below when the unit or its headquarters has not
    // arrived.
    const std::int16_t d = away ? 200 : static_cast<std::int16_t>(UnitDistance(h, i));
    const std::int16_t top = TopCarrier(h);
    std::int16_t seen = 200;
    if (IsUnitSlot(top) && !u.NotYetArrived && !gUnit[top].NotYetArrived)
        seen = RangeToTarget(i, top, UnitSightRange(i));
    std::uint8_t link = 0;
    if (d < 6 || !commandOn)
        link = 2;
    else if (seen < 11)
        link = 2;
    else if (BothHaveRadio(i, h) && Random(rating) > t)
        link = 1;
    if (u.NotYetArrived) link = u.Radio && Random(200) > t ? 2 : 0;
    // A unit still without contact gets several last chances, each of which gives a direct link
    // rather than a radio one; being carried is enough by itself.
    if (link == 0) {
        if (u.Carrier != -1 || (d < 11 && Random(99) > 80) || Random(300) <= u.Experience ||
            (u.Status < StatusRouted && Random(99) > 90 && d > 19))
            link = 2;
    }
    return link;
}

}  // namespace

bool NationHasWeakCommunications(std::int16_t nation)
{
    static constexpr std::int16_t kWeak[] = {8, 17, 22, 26, 40, 50, 56, 58, 63, 67, 72, 75, 77, 78, 81, 88, 89, 90};
    for (std::int16_t n : kWeak)
        if (n == nation) return true;
    return false;
}

void RecoverSuppression(std::int16_t side)
{
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.Side != side) continue;
        // Waiting reinforcements are cleared here and then skipped, so they gather no suppression
        // before they arrive.
        if (u.ReinforcementTurn > 0 && u.NotYetArrived) u.Suppression = 0;
        if (!u.InUse || u.NotYetArrived || u.Status > StatusAbandoned || u.ReinforcementTurn != 0) continue;
        if (u.Status == StatusAbandoned)
            RemountOwnCrew(i);
        else
            RecoverUnit(i, side);
    }
}

void CheckCommandContact(std::int16_t side)
{
    const std::int16_t t = RadioThreshold(side);
    const bool commandOn = gPref[PREF_COMMAND] != 0;
    RateFormations(side, t, commandOn);
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        const std::int16_t f = u.Formation;
        const std::int16_t h = f >= 0 && f < kMaxFormations ? gForm[f].HqUnit : std::int16_t{-1};
        // A formation without a headquarters unit leaves its units out of contact.
        if (!IsUnitSlot(h)) {
            u.ChqLink = commandOn ? 0 : 2;
            continue;
        }
        u.ChqLink = RateUnit(i, h, t, commandOn);
    }
    // Covers demolition charges of both sides and overwrites what the loop above gave them, so it
    // must run last.
    for (UnitRecord& u : gUnit) {
        if (!u.InUse || u.UnitClass != kDemolitionClass) continue;
        u.ChqLink = 0;
        if (u.Radio && u.Status < StatusAbandoned && Random(99) > 10) u.ChqLink = 2;
    }
}
