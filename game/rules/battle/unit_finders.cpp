#include "game/rules/battle/unit_finders.h"

#include <optional>
#include <tuple>

#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

namespace {

using OrderKey = std::tuple<int, int>;  // formation, position in formation

// Copied out first: the record is packed, so its fields cannot be bound by reference.
OrderKey KeyOf(std::int16_t unit)
{
    const int formation = gUnit[unit].Formation;
    const int position = gUnit[unit].FormationSlot;
    return {formation, position};
}

bool Qualifies(std::int16_t j, std::int16_t side, std::uint8_t includeAll)
{
    const UnitRecord& u = gUnit[j];
    if (!u.InUse || u.Side != side) return false;
    if (includeAll) return true;
    if (u.Carrier >= 0) return false;
    if (InScenarioEditor) return true;
    return u.Status <= StatusRouted && u.NotYetArrived != 1 && u.OffMap != 1 && u.ReinforcementTurn == 0;
}

int Units() { return UnitCount < 0 ? 0 : UnitCount > kMaxUnits ? kMaxUnits : UnitCount; }

// The first qualifying unit in the order after `from` (none: from the start);
// ties on equal keys keep the lowest slot.
std::optional<std::int16_t> FirstAfter(const std::optional<OrderKey>& from, std::int16_t side,
                                       std::uint8_t includeAll)
{
    std::optional<std::int16_t> best;
    for (std::int16_t j = 0; j < Units(); ++j) {
        if (!Qualifies(j, side, includeAll)) continue;
        if (from && !(KeyOf(j) > *from)) continue;
        if (!best || KeyOf(j) < KeyOf(*best)) best = j;
    }
    return best;
}

// The last qualifying unit in the order before `from` (none: from the end);
// ties on equal keys keep the lowest slot.
std::optional<std::int16_t> LastBefore(const std::optional<OrderKey>& from, std::int16_t side)
{
    std::optional<std::int16_t> best;
    for (std::int16_t j = 0; j < Units(); ++j) {
        if (!Qualifies(j, side, 0)) continue;
        if (from && !(KeyOf(j) < *from)) continue;
        if (!best || KeyOf(j) > KeyOf(*best)) best = j;
    }
    return best;
}

} // namespace

std::int16_t NextUnitInFormationOrder(std::int16_t unit, std::int16_t side, std::uint8_t includeAll)
{
    std::optional<OrderKey> from;
    if (unit >= 0) {
        if (!IsUnitSlot(unit)) return unit;
        from = KeyOf(unit);
    }
    // The wrap starts again from the first unit, the unit's own formation
    // included, so that a side of one formation still goes round.
    auto found = FirstAfter(from, side, includeAll);
    if (!found) found = FirstAfter(std::nullopt, side, includeAll);
    return found ? *found : unit;
}

std::int16_t PreviousUnitInFormationOrder(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return unit;
    const std::int16_t side = gLoc[unit].Side;
    // The wrap goes round to the last unit, the unit's own formation included.
    auto found = LastBefore(KeyOf(unit), side);
    if (!found) found = LastBefore(std::nullopt, side);
    return found ? *found : unit;
}

std::int16_t NextFormationFirstUnit(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return unit;
    const std::int16_t side = gLoc[unit].Side;
    const int formation = gUnit[unit].Formation;
    std::optional<std::int16_t> above, lowest;
    for (std::int16_t j = 0; j < Units(); ++j) {
        const UnitRecord& u = gUnit[j];
        if (!u.InUse || u.Side != side || gLoc[j].X < 0 || gLoc[j].X > MapWidth - 1) continue;
        if (!lowest || u.Formation < gUnit[*lowest].Formation) lowest = j;
        if (u.Formation > formation && (!above || u.Formation < gUnit[*above].Formation)) above = j;
    }
    if (above) return *above;
    return lowest ? *lowest : unit;
}
