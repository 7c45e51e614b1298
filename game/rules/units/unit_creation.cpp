/*
 * Creates units and their leaders from an order-of-battle entry and keeps formation membership in
 * order. CreateUnitFromType loads the type, derives experience and morale from the nation and era
 * or from a fixed preference, and can then add a leader through CreateLeader, which names him
 * through NameLeader. A leader takes the same slot number as his unit. RenumberFormationMembers
 * works on the finished tables, picking headquarters and slots anew. The modifiers, the garrison
 * mark and the override nation are shared state that must be set before a unit is created.
 */
#include "game/rules/units/unit_creation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/core/files/leader_names.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_status.h"

// Added to the ratings of each unit created while they are set; CreateUnitFromType does not clear
// them.
std::int8_t FormationExperienceMod = 0;
std::int8_t FormationMoraleMod = 0;
std::uint8_t GarrisonMark = 0;

namespace {

constexpr int kCampaignCorePurchase = 1;

// Ratings below 0 or above a byte would wrap into nonsense values.
std::uint8_t RatingByte(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

bool NationalRatings()
{
    // Chooses the source of the ratings: 1 means the tables by nation and era, any other value the
    // fixed rating of the side.
    return gPref[PREF_COUNTRY_EXP] == 1;
}

int FixedRating(std::int16_t side)
{
    return gPref[PREF_TROOP_QUAL0 + (side == 1 ? 1 : 0)];
}

// A nation code from a file must not read past the rating tables.
int RatingRow(int nation)
{
    return nation >= 0 && nation < kRatingNations ? nation : 0;
}

int Era()
{
    return NationalEraIndex(ScenarioState.Year);
}

// Artillery-branch classes whatever their group: observers, mortar carriers, light aircraft.
constexpr ClassGroup kArtilleryBranchClasses{21, 38, 43, 46, 50, 57, 63, 130, 204, 229, 243};
// Leaders of these classes are raised to rank 4: spotters and air observers.
constexpr ClassGroup kRankFourClasses{43, 46, 50, 57, 63, 204, 229, 243};
// Units that never carry the campaign core mark: fortifications, boats and aircraft.
constexpr ClassGroup kNoCoreClasses{0, 41, 42, 43, 44, 46, 47, 50, 60, 61, 62, 214, 215, 223, 253};

// The branch is an index into the leader's Command ratings and picks the one that gets full
// weight. The class list is asked before the kind, so a listed class is branch 1 whatever its
// kind.
std::int16_t CommandBranch(std::uint8_t unitClass)
{
    if (kArtilleryBranchClasses(unitClass)) return 1;
    switch (UnitClassKind[unitClass]) {
    case 4: case 5: return 0;
    case 3: case 7: return 1;
    default: return 2;
    }
}

std::uint8_t LeaderRank(const UnitRecord& u, std::int16_t unit, std::int16_t branch)
{
    if (UnitClassMoveType[u.UnitClass] == 7 || kRankFourClasses(u.UnitClass) || UnitClassKind[u.UnitClass] == 7)
        return 4;
    if (branch == 1) return 3;
    // For branch 2, units that are not soft targets get rank 2 or 3 by a roll; the remaining ones
    // fall through to 2.
    if (branch == 2 && !IsSoftTarget(unit)) return RandomRange1(2) == 1 ? 2 : 3;
    return 2;
}

} // namespace

std::uint8_t RatingNation(std::int16_t side)
{
    const int s = side == 1 ? 1 : 0;
    return CapturedMode == 1 ? HomeNation[s] : ScenarioState.Nation[s];
}

namespace {

// The nation new units and leaders are created for: the side's override
// nation while the override is on, else its rating nation.
std::uint8_t CreationNation(std::int16_t side)
{
    const int s = side == 1 ? 1 : 0;
    return UnitNationOverride.on == 1 ? UnitNationOverride.nation[s] : RatingNation(side);
}

} // namespace

std::int16_t GetNationBaseExperience(std::int16_t side)
{
    if (!NationalRatings()) return static_cast<std::int16_t>(FixedRating(side));
    return NationalExperienceTable[RatingRow(ScenarioState.Nation[side == 1 ? 1 : 0])][Era()];
}

std::int16_t GetNationBaseMorale(std::int16_t side)
{
    return NationalMoraleTable[RatingRow(ScenarioState.Nation[side == 1 ? 1 : 0])][Era()];
}

void ClearLeaderNamesUsed()
{
    std::memset(gNameUsed, 0, sizeof gNameUsed);
}

void NameLeader(std::int16_t side, std::int16_t leader)
{
    if (leader < 0 || leader >= kMaxUnits) return;
    const int n = CreationNation(side);
    // Nation 99 has no name row: its leaders take row 98's names and mark none.
    const int row = n < kNameNations ? n : kNameNations - 1;
    std::uint8_t* used = gNameUsed + row * kLeaderNamesPerNation;
    // A used name is drawn again, but a very low second roll accepts it anyway, so the search ends
    // even when all the nation's names are taken. Duplicates are then possible.
    int k = Random(kLeaderNamesPerNation);
    while (used[k] == 1 && Random(2000) > 1) k = Random(kLeaderNamesPerNation);
    char* name = gLeader[leader].Name;
    std::memset(name, 0, kLeaderNameSize - 1);
    std::strncpy(name, gLeaderNames[row][k], kLeaderNameSize - 1);
    // strncpy adds no zero when the name fills the space, so the last byte is set here.
    name[kLeaderNameSize - 1] = '\0';
    if (n < kNameNations) used[k] = 1;
}

std::int16_t CreateLeader(std::int16_t side, std::int16_t branch, std::int16_t rank, std::int16_t unit)
{
    // The unsigned cast lets one comparison refuse both ends: -1 becomes 65535.
    if (static_cast<std::uint16_t>(unit) >= kMaxUnits) return -1;
    const std::uint8_t n = CreationNation(side);
    const int e = Era();
    NameLeader(side, unit);
    LeaderRecord& l = gLeader[unit];
    l.Active = 1;
    l.RallyPenalty = 0;
    l.Nation = n;
    l.Rank = static_cast<std::uint8_t>(rank);
    l.CampaignValue = 0;
    l.Kills = 0;
    const bool national = NationalRatings();
    const int p = national ? NationalMoraleTable[RatingRow(n)][e] : FixedRating(side);
    // Half of the rating is fixed and half rolled. With p 60 and a roll of 31 this gives 18 + 32 =
    // 50, before the two small rolls that move it up and down.
    int rally = (Random(static_cast<std::int16_t>(p)) + 5) / 2 + (p + 5) / 2;
    rally += Random(6);
    rally -= Random(6);
    l.Rally = RatingByte(rally);
    const int base = national ? NationalExperienceTable[RatingRow(n)][e] - 5 : FixedRating(side) - 10;
    for (int k = 0; k < 3; ++k) {
        // The leader's own branch gets the full base and the others a quarter: a base of 60 gives
        // 60 and 15. A branch above 2 gives full weight to all three.
        int rating = k == branch || branch > 2 ? base : base / 4;
        rating += Random(20);
        rating -= Random(10);
        l.Command[k] = RatingByte(rating);  // a quarter-weight base can come out below 0
    }
    if (gUnit[unit].UnitClass == kHqClass) l.Command[1] = RatingByte(l.Command[1] + Random(12) + 15);
    return unit;
}

std::int16_t CreateUnitFromType(std::int16_t unit, std::int16_t entry, std::int16_t side, std::int16_t withLeader)
{
    if (unit < 0 || unit >= kMaxUnits || entry < 0 || entry >= 1000 || side < 0 || side > 1) return -1;
    UnitRecord& u = gUnit[unit];
    const std::uint8_t nation = ScenarioState.Nation[side];
    const std::uint8_t r = CreationNation(side);
    // The nation and entry are written before LoadUnitTypeRecord, which is handed just the unit's
    // number to find its type by.
    u.InUse = 1;
    u.ObNumber = nation;
    u.ObIndex = entry;
    u.Customised = 0;
    u.FireMark = 0;
    u.UnitNation = r;
    u.TypeSlot = -1;
    LoadUnitTypeRecord(unit, -1, -1);

    const int era = Era();
    const bool national = NationalRatings();
    const int bx = national ? NationalExperienceTable[RatingRow(r)][era] : FixedRating(side);
    const int bm = national ? NationalMoraleTable[RatingRow(r)][era] : FixedRating(side);
    // One roll down and one up keep the result centred on the base, so the formation modifier is
    // the lasting shift.
    int experience = bx - Random(10);
    experience += Random(10) + FormationExperienceMod;
    int morale = bm - Random(10);
    morale += Random(10) + FormationMoraleMod;
    // Capped before the fortification bonus is added, so a fortification can go up to 125.
    if (morale > 95) morale = 95;

    u.AiTarget = -1;  // the transport partner link
    u.Status = StatusReady;
    // The class has to be in place here, since the fortification bonus, the branch, the leader's
    // rank and the core mark all depend on it.
    if (u.TypeSlot >= 0 && u.TypeSlot < kUnitTypeSlots) u.UnitClass = UnitTypeCache[u.TypeSlot].UnitClass;
    u.PickListMark = GarrisonMark;
    if (u.UnitClass == kFortificationClass) morale += 30;
    u.Experience = RatingByte(experience);
    u.Morale = RatingByte(morale);
    RefreshUnitFromType(unit, true, true);
    ExpandUnitArmour(unit);
    std::memset(u.ArmourSlope, 0, sizeof u.ArmourSlope);

    const std::int16_t branch = CommandBranch(u.UnitClass);
    if (withLeader) {
        // Rank 2 is provisional and replaced below by LeaderRank. The unit number was checked on
        // entry, so CreateLeader cannot return -1 here.
        const std::int16_t l = CreateLeader(side, branch, 2, unit);
        gLeader[l].Unit = unit;
        u.LeaderLink = l;
        u.CoreId = 0;
        gLeader[l].Rank = LeaderRank(u, unit, branch);
    }
    if (CampaignBattle == kCampaignCorePurchase && !kNoCoreClasses(u.UnitClass)) u.CoreUnit = 1;
    u.DugIn = 0;
    u.Status = StatusReady;
    return RecountUnits(side);
}

// Works in two passes: first each formation in use gets a valid headquarters, then its members are
// numbered from 0 in table order. If units 4, 9 and 12 belong to one formation, they get slots 0,
// 1 and 2.
void RenumberFormationMembers()
{
    auto memberOf = [](int n, int f) { return gUnit[n].InUse && gUnit[n].Formation == f; };
    std::int16_t first[kMaxFormations];
    std::fill(std::begin(first), std::end(first), std::int16_t{-1});
    // Counting down means the last write for a formation comes from its lowest-numbered member.
    for (int n = kMaxUnits - 1; n >= 0; --n) {
        const std::int16_t f = gUnit[n].Formation;
        if (gUnit[n].InUse && f >= 0 && f < kMaxFormations) first[f] = static_cast<std::int16_t>(n);
    }
    for (int f = 0; f < kMaxFormations; ++f) {
        FormationRecord& r = gForm[f];
        if (!r.InUse) continue;
        r.CommandUnit = r.HqUnit;
        const bool hqBelongs = r.HqUnit >= 0 && r.HqUnit < kMaxUnits && memberOf(r.HqUnit, f);
        // A formation without members fails the second test and keeps its HqUnit as it was.
        if (!hqBelongs && first[f] >= 0) {  // the HQ left (or there was none): the first member takes over
            r.HqUnit = r.CommandUnit = first[f];
            r.DeployMode = 10;
        }
    }
    std::uint8_t next[kMaxFormations] = {};
    for (int n = 0; n < kMaxUnits; ++n) {
        const std::int16_t f = gUnit[n].Formation;
        if (!gUnit[n].InUse || f < 0 || f >= kMaxFormations || !gForm[f].InUse) continue;
        gUnit[n].FormationSlot = next[f];
        // The counter stops at 255 instead of wrapping to 0, so further members would share that
        // slot.
        if (next[f] < 255) ++next[f];
    }
}

// Hands CreateLeader and RenumberFormationMembers over as callbacks, so the formation code can use
// them without calling these rules by name.
void InstallFormationServices()
{
    FormationServices services;
    services.CreateLeader = CreateLeader;
    services.RenumberFormationMembers = RenumberFormationMembers;
    SetFormationServices(services);
}

namespace {
KRV_BATTLE_TABLE(GarrisonMark);
KRV_BATTLE_TABLE(FormationExperienceMod);
KRV_BATTLE_TABLE(FormationMoraleMod);
} // namespace
