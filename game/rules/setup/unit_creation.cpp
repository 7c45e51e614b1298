/*
 * Turns an OB unit type into a unit record ready for play, and keeps formation HQs and member
 * numbers in step with the units present. A new unit first gets its nation and type, then its type
 * data, then ratings drawn around a base value, and at last the values derived from the type.
 * Renumbering works from the unit records alone, so it can be run again after units come or go;
 * other code reaches it through the installed services.
 */
#include "game/rules/setup/unit_creation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/ob/slots.h"
#include "game/data/flow/formation_numbers.h"
#include "game/rules/setup/unit_costs.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/random.h"

// Both modifiers are added to every unit created while they are set. Nothing here puts them back
// to 0, so the code that sets them for one formation must clear them before the next.
std::int8_t FormationExperienceMod = 0;
std::int8_t FormationMoraleMod = 0;

namespace {

// Ratings below 0 or above a byte would wrap into nonsense values.
std::uint8_t RatingByte(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

} // namespace

// not yet built: the leader-name marks.
void ClearLeaderNamesUsed() {}

// not yet built: creating leaders; none is created.
std::int16_t CreateLeader(std::int16_t, std::int16_t, std::int16_t, std::int16_t)
{
    return -1;
}

std::int16_t CreateUnitFromType(std::int16_t unit, std::int16_t entry, std::int16_t side, std::int16_t withLeader)
{
    // Bad arguments are refused before the record is touched.
    if (unit < 0 || unit >= kMaxUnits || entry < 0 || entry >= 1000 || side < 0 || side > 1) return -1;
    UnitRecord& u = gUnit[unit];
    // not yet built: captured equipment rates a side by its home nation.
    const std::uint8_t nation = ScenarioState.Nation[side];
    u.InUse = 1;
    u.ObNumber = nation;
    u.ObIndex = entry;
    u.Customised = 0;
    u.FireMark = 0;
    u.UnitNation = nation;
    u.TypeSlot = -1;
    LoadUnitTypeRecord(unit, -1, -1);

    // Nations beyond the rating tables use row 0.
    const int r = nation < kRatingNations ? nation : 0;
    const int era = NationalEraIndex(ScenarioState.Year);
    const bool national = gPref[PREF_COUNTRY_EXP] == 1;
    const int fixed = gPref[PREF_TROOP_QUAL0 + side];
    const int bx = national ? NationalExperienceTable[r][era] : fixed;
    const int bm = national ? NationalMoraleTable[r][era] : fixed;
    // Taking one draw off and adding another spreads the result around the base, small differences
    // being likeliest: base 60 with draws 7 and 2 gives 55, before the modifier.
    int experience = bx - Random(10);
    experience += Random(10) + FormationExperienceMod;
    int morale = bm - Random(10);
    morale += Random(10) + FormationMoraleMod;
    // The cap comes before the 30 points for class 0, so a unit of that class can reach 125.
    // Experience has no cap but the byte's.
    if (morale > 95) morale = 95;

    u.AiTarget = -1;  // the transport partner link
    u.Status = StatusReady;
    // The class has to be known before the class 0 bonus below is decided.
    if (u.TypeSlot >= 0 && u.TypeSlot < kUnitTypeSlots) u.UnitClass = UnitTypeCache[u.TypeSlot].UnitClass;
    // not yet built: the garrison mark of the computer's purchase.
    if (u.UnitClass == 0) morale += 30;
    u.Experience = RatingByte(experience);
    u.Morale = RatingByte(morale);
    RefreshUnitFromType(unit, true, true);
    ExpandUnitArmour(unit);
    std::memset(u.ArmourSlope, 0, sizeof u.ArmourSlope);
    // not yet built: leaders of new units and the campaign core mark.
    (void)withLeader;
    u.DugIn = 0;
    u.Status = StatusReady;
    return RecountUnits(side);
}

bool IsHelicopterClass(std::int16_t unitClass)
{
    switch (unitClass) {
    case 53: case 203: case 204: case 205: case 221: case 222: return true;
    default: return false;
    }
}

void RenumberFormationMembers()
{
    auto memberOf = [](int n, int f) { return gUnit[n].InUse && gUnit[n].Formation == f; };
    std::int16_t first[kMaxFormations];
    std::fill(std::begin(first), std::end(first), std::int16_t{-1});
    // Counting down leaves the lowest unit number of each formation in first.
    for (int n = kMaxUnits - 1; n >= 0; --n) {
        const std::int16_t f = gUnit[n].Formation;
        if (gUnit[n].InUse && f >= 0 && f < kMaxFormations) first[f] = static_cast<std::int16_t>(n);
    }
    for (int f = 0; f < kMaxFormations; ++f) {
        FormationRecord& r = gForm[f];
        if (!r.InUse) continue;
        r.CommandUnit = r.HqUnit;
        // An HQ counts only if that unit is in use and still belongs to this formation; a number
        // left over from a removed or moved unit fails here.
        const bool hqBelongs = r.HqUnit >= 0 && r.HqUnit < kMaxUnits && memberOf(r.HqUnit, f);
        if (!hqBelongs && first[f] >= 0) {  // the HQ left (or there was none): the first member takes over
            r.HqUnit = r.CommandUnit = first[f];
            r.DeployMode = 10;
        }
    }
    std::uint8_t next[kMaxFormations] = {};
    for (int n = 0; n < kMaxUnits; ++n) {
        const std::int16_t f = gUnit[n].Formation;
        if (!gUnit[n].InUse || f < 0 || f >= kMaxFormations || !gForm[f].InUse) continue;
        // Slots follow unit numbers, not rank: units 3, 8 and 12 of one formation get 0, 1 and 2,
        // whichever is the HQ.
        gUnit[n].FormationSlot = next[f];
        // The counter stops at 255, since wrapping to 0 would repeat the first member's slot.
        if (next[f] < 255) ++next[f];
    }
}

void InstallFormationServices()
{
    FormationServices services;
    services.CreateLeader = CreateLeader;
    services.RenumberFormationMembers = RenumberFormationMembers;
    SetFormationServices(services);
}
