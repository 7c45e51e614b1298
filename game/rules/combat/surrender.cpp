/*
 * Decides when ground units give themselves up and takes those that do out of the battle.
 * CheckSurrender tests one unit, with or without an attacker, while SurrenderPhase offers each
 * routed unit of a side to the Ready enemies beside it through SurrenderTo. Both routes end in
 * GiveUp, which destroys the unit, so a caller that gets true back must treat it as gone.
 */
#include "game/rules/combat/surrender.h"

#include "game/rules/combat/damage.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/nearest_enemies.h"
#include "game/data/records/records_tables.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/class_sets.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/units/rule_display.h"
#include "game/core/numbers/random.h"
#include "game/rules/combat/rule_messages.h"
#include "game/data/records/unit_slots.h"

namespace {

// The unit leaves the battle as a capture; the shock spreads to its neighbours.
void GiveUp(std::int16_t unit, std::int16_t captor)
{
    DestroyUnit(unit, true, captor);
    gUnit[unit].Strength = 0;
    gLoc[unit].TurretPicture = -1;
    SpreadSuppression(unit);
}

// Returns the first match in slot order, not the nearest; distances 0 and 1 both count as
// adjacent.
std::int16_t AdjacentEnemy(std::int16_t unit)
{
    for (std::int16_t e = 0; e < UnitCount; ++e)
        if (gUnit[e].InUse && gUnit[e].Side != gUnit[unit].Side && gUnit[e].Status < StatusRetreating &&
            UnitDistance(unit, e) < 2)
            return e;
    return -1;
}

bool Candidate(std::int16_t u, std::int16_t side)
{
    const UnitRecord& r = gUnit[u];
    if (r.Status != StatusRouted || r.Side != side || !r.InUse || r.NotYetArrived || r.IsAircraft) return false;
    return NearestEnemyDistance(u) < 2;
}

// The halving for a dug-in unit comes last and so covers the whole sum. On a broken side, a unit
// that fails the morale draw with Damage 3 gets 18 + 10 + 6 = 34, or 17 when dug in.
std::int16_t OpeningChance(std::int16_t u, std::int16_t side)
{
    const UnitRecord& r = gUnit[u];
    std::int16_t chance = SideBroken[side & 1] ? 18 : 3;
    if (Random(300) > r.Experience + r.Morale) chance = static_cast<std::int16_t>(chance + 10);
    chance = static_cast<std::int16_t>(chance + 2 * r.Damage);
    if (r.DugIn) chance = static_cast<std::int16_t>(chance / 2);
    return chance;
}

}  // namespace

bool CheckSurrender(std::int16_t unit, std::int16_t attacker, bool allowSurrender)
{
    if (!IsUnitSlot(unit)) return false;
    UnitRecord& u = gUnit[unit];
    const bool hasAttacker = IsUnitSlot(attacker);
    if (hasAttacker && gUnit[attacker].IsAircraft) {
        if (StrikeAircraftClasses(gUnit[attacker].UnitClass)) return false;
        if (RandomRange1(99) > 50) return false;
    }
    if (u.UnitClass == kDemolitionClass || (hasAttacker && gUnit[attacker].UnitClass == kDemolitionClass))
        return false;
    if (Random(100) > (u.Morale < 95 ? u.Morale : 95)) return false;
    if (u.Equipment || u.IsAircraft) return false;
    bool gone = false;
    // Dispersal is tested first and needs neither allowSurrender nor an enemy nearby. With
    // Strength 3, Damage 9 disperses the unit, Damage 5 allows a surrender (3 <= 3.3) and Damage 4
    // does neither (2.64). The adjacent enemy is just a condition: GiveUp still receives the
    // attacker as captor.
    if (u.Damage >= 3 * u.Strength ||
        (u.UnitClass == kCrewClass && u.Strength < 2 && u.Status >= StatusRouted && Random(99) > 60)) {
        if (!gLoc[unit].Hidden) ShowRuleMessage(18, 4, 0, 90, "%.15s Survivors disperse !!!", u.Name);
        gone = true;
    } else if (allowSurrender && u.Strength <= u.Damage * 0.66 && AdjacentEnemy(unit) >= 0) {
        ShowRuleMessage(18, 4, 0, 90, "%.15s SURRENDERS !!!", u.Name);
        gone = true;
    }
    if (gone) GiveUp(unit, attacker);
    return gone;
}

bool SurrenderTo(std::int16_t unit, std::int16_t captor, std::int16_t chance)
{
    if (!IsUnitSlot(unit) || !IsUnitSlot(captor)) return false;
    const UnitRecord& u = gUnit[unit];
    const UnitRecord& c = gUnit[captor];
    if (c.IsAircraft) return false;
    if (u.UnitClass == kDemolitionClass || c.UnitClass == kDemolitionClass) return false;
    // This first draw stops about half of the attempts, so a chance of 34 works out at roughly 17
    // in 100.
    if (Random(100) > 50) return false;
    if (Random(100) > chance) return false;
    if (u.IsAircraft || !c.InUse || u.Side == c.Side || UnitDistance(captor, unit) >= 2 || c.Status != StatusReady)
        return false;
    // The unit and its entrenchment are uncovered before GiveUp destroys the unit, while its map
    // position can still be shown with the message.
    gLoc[unit].Hidden = 0;
    gLoc[kEntrenchmentObject + unit].Hidden = 0;
    RuleCursorToHex(gLoc[unit].X, gLoc[unit].Y);
    ShowRuleMessage(18, 4, 0, 1000, "%.15s SURRENDERS TO %.15s!!!", u.Name, c.Name);
    GiveUp(unit, captor);
    return true;
}

void SurrenderPhase(std::int16_t side)
{
    RuleRecordDrawing(true);  // the phase's messages go into the replay
    for (std::int16_t u = 0; u < UnitCount; ++u) {
        if (!Candidate(u, side)) continue;
        std::int16_t chance = OpeningChance(u, side);
        for (std::int16_t e = 0; e < UnitCount; ++e) {
            const UnitRecord& r = gUnit[e];
            if (r.Status != StatusReady || r.Side == side || !r.InUse || r.NotYetArrived || r.IsAircraft ||
                UnitDistance(u, e) >= 2)
                continue;
            if (SurrenderTo(u, e, chance)) break;
            // Each Ready neighbour that fails to take the unit makes the next attempt likelier:
            // 13, then 18, then 23.
            chance = static_cast<std::int16_t>(chance + 5);
        }
    }
    RuleRecordDrawing(false);
}
