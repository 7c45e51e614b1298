/*
 * Holds the edits of one op-fire filter visit. The setters change the visit's copy, and a unit's
 * stored record changes only through WriteFilterCopy or ApplyFilterToFormation, so edits not
 * written are lost when another unit is loaded. CurrentFormation is shared state: StartFilterVisit
 * and MoveFilterVisitTo set it, and ApplyFilterToFormation uses it to choose the units. The
 * overwatch marker belongs to the visit's unit and is moved along with it.
 */
#include "game/rules/battle/op_fire_filter_edits.h"

#include <cstdio>

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/save/opfire_presets.h"

OpFireFilterVisit StartFilterVisit(std::int16_t unit)
{
    OpFireFilterVisit v;
    if (!IsUnitSlot(unit)) return v;
    v.unit = unit;
    v.side = gLoc[unit].Side;
    CurrentFormation = gUnit[unit].Formation;
    LoadFilterCopy(v);
    return v;
}

void LoadFilterCopy(OpFireFilterVisit& v)
{
    if (IsUnitSlot(v.unit)) v.copy = gExtraBlock.OpFireFilter[v.unit];
}

void WriteFilterCopy(OpFireFilterVisit& v, std::uint8_t on)
{
    v.copy.FilterFlag = on;
    if (IsUnitSlot(v.unit)) gExtraBlock.OpFireFilter[v.unit] = v.copy;
}

void MoveFilterVisitTo(OpFireFilterVisit& v, std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    // The old unit's marker has to go while v.unit still names that unit, and the new one needs
    // the copy loaded first, because its position comes from there.
    PlaceOverwatchMarker(v.unit, -1, -1);
    v.unit = unit;
    LoadFilterCopy(v);
    PlaceOverwatchMarker(unit, v.copy.OverwatchX, v.copy.OverwatchY);
    ClearHexShading();
    CurrentFormation = gUnit[unit].Formation;
    CentreMapOnUnit(unit);
}

void FindFilterCurrentUnit(OpFireFilterVisit& v)
{
    if (!IsUnitSlot(v.unit)) return;
    const std::int16_t carrier = gUnit[v.unit].Carrier;
    // One link is followed: a carrier that is itself carried does not pass the visit on.
    if (IsUnitSlot(carrier)) {
        // Reload the copy with the unit, or APPLY would write the passenger's
        // settings onto the carrier.
        PlaceOverwatchMarker(v.unit, -1, -1);
        v.unit = carrier;
        LoadFilterCopy(v);
        PlaceOverwatchMarker(carrier, v.copy.OverwatchX, v.copy.OverwatchY);
    }
    CentreMapOnUnit(v.unit);
}

std::uint8_t FilterAnswerValue(std::int32_t answer)
{
    if (answer < 0) return 0;
    // Limits come before the cast, which keeps the low 8 bits: 300 gives 255 here, where the cast
    // alone would give 44.
    if (answer > 255) return 255;
    return static_cast<std::uint8_t>(answer);
}

void SetFilterArmourMinimum(OpFireFilterRecord& copy, std::int32_t answer)
{
    copy.AFVArmourMin = FilterAnswerValue(answer);
    // The end being edited gives way, not the other one: with a maximum of 100, an answer of 150
    // is stored as 100.
    if (copy.AFVArmourMin > copy.AFVArmourMax) copy.AFVArmourMin = copy.AFVArmourMax;
}

void SetFilterArmourMaximum(OpFireFilterRecord& copy, std::int32_t answer)
{
    copy.AFVArmourMax = FilterAnswerValue(answer);
    if (copy.AFVArmourMax < copy.AFVArmourMin) copy.AFVArmourMax = copy.AFVArmourMin;
}

void SetFilterRadius(OpFireFilterVisit& v, std::int32_t answer)
{
    if (answer >= 0) {
        // Capped to what 16 bits hold, so that 40000 becomes 32767 instead of a negative radius.
        const auto r = static_cast<std::int16_t>(answer > 32767 ? 32767 : answer);
        v.copy.OverwatchRadius = r;
        v.shownRadius = r;
        return;
    }
    v.copy.OverwatchRadius = 0;
    // Zero means no hex: FilterOverwatchSet needs both coordinates at 1 or more.
    v.copy.OverwatchX = v.copy.OverwatchY = 0;
    PlaceOverwatchMarker(v.unit, -1, -1);
    v.shownRadius = 0;
}

bool SetFilterOverwatchHex(OpFireFilterVisit& v, std::int16_t x, std::int16_t y)
{
    if (!IsInsideMapBorder(x, y)) return false;
    v.shownX = x;
    v.shownY = y;
    v.shownRadius = v.copy.OverwatchRadius;
    PlaceOverwatchMarker(v.unit, x, y);
    v.copy.OverwatchX = x;
    v.copy.OverwatchY = y;
    return true;
}

void LoadStandardFilter(OpFireFilterVisit& v, std::int16_t n) { ReadOpFirePreset(n, v.copy); }

std::int16_t ApplyFilterToFormation(OpFireFilterVisit& v)
{
    // Must come before the loop, which copies from the stored record and not from v.copy.
    WriteFilterCopy(v, 1);
    if (!IsUnitSlot(v.unit)) return 0;
    std::int16_t count = 0;
    for (int i = 0; i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if (u.InUse == 0 || u.Side != v.side || u.Formation != CurrentFormation) continue;
        gExtraBlock.OpFireFilter[i] = gExtraBlock.OpFireFilter[v.unit];
        ++count;
    }
    return count;
}

void FormatFilterUnitLine(const OpFireFilterVisit& v, char* out, std::size_t size)
{
    if (!IsUnitSlot(v.unit)) {
        if (size > 0) out[0] = '\0';
        return;
    }
    const UnitRecord& u = gUnit[v.unit];
    // The precision in %.15s also bounds the read, so at most 15 characters of Name are used even
    // without a terminator.
    std::snprintf(out, size, v.copy.FilterFlag != 0 ? "Unit %s%d - %.15s (FILTERED)" : "Unit %s%d - %.15s (NOT Filtered)",
                  FormationLetters(u.Formation), u.FormationSlot, u.Name);
}

void FormatOverwatchLine(const OpFireFilterVisit& v, char* out, std::size_t size)
{
    const OpFireFilterRecord& c = v.copy;
    // Hex (7, 12) with radius 3, engaging AFVs and ATGs, reads " Overwatch Hex 007:012 Radius 03
    // A:-:-:G". The radius is the visit's shown one, not the copy's.
    std::snprintf(out, size, " Overwatch Hex %3.3d:%3.3d Radius %2.2d %c:%c:%c:%c", c.OverwatchX, c.OverwatchY,
                  v.shownRadius, c.CircleEngageAFV ? 'A' : '-', c.CircleEngageSoftVehicles ? 'S' : '-',
                  c.CircleEngageInfantry ? 'I' : '-', c.CircleEngageATG ? 'G' : '-');
}

bool FilterOverwatchSet(const OpFireFilterVisit& v) { return v.copy.OverwatchX >= 1 && v.copy.OverwatchY >= 1; }
