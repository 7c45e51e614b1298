/*
 * Runs a campaign between its battles: it picks the missions, sets both sides' purchase points,
 * moves the date on, and repairs, refits and clears up the units. Most of it works on
 * ScenarioState through S(), with money in gMoney and purchase points in gSpent and gAllowed. The
 * missions, gSpecialBattle and the water flags must be settled before the points functions run,
 * because these read them. ExpandCorePoints and SettleExpandCore enclose a purchase. The last
 * functions keep campaign dates within the years the chosen nations share.
 */
#include "game/rules/campaign/campaign_rules.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/core/numbers/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/locations/locations.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/map/mapobjects.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/setup/nation_windows.h"
#include "game/rules/map/terrain_passes.h"
#include "game/rules/units/unit_creation.h"
#include "game/rules/combat/crews.h"
#include "game/rules/units/unit_status.h"

std::uint8_t SpecialBattleReminder = 0;
std::int16_t SetupPlayerNations[4] = {11, 7, 12, 30};

namespace {

std::int16_t NoQuestion(std::int16_t) { return 1; }

// These values also index the kFactor tables of the points functions. The attacking missions come
// first, which is what tests such as m < 2 rely on.
constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;
constexpr std::uint8_t kCampGenerated = 1, kCampUser = 3, kCampLong = 4, kCampEmail = 5;
constexpr std::uint16_t kMostPoints = 65000;
constexpr std::int16_t kBailOutCrew = 249;
constexpr int kPrefCorePoints = 80;

ScenarioRecord& S() { return ScenarioState; }

bool Is(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

void SetMissions(std::uint8_t side0, std::uint8_t side1)
{
    S().Mission[0] = side0;
    S().Mission[1] = side1;
}

void SetSpecial(std::int16_t kind, bool reminder)
{
    gSpecialBattle = kind;
    if (reminder) SpecialBattleReminder = 1;
}

// The missions' modifier by the two nations and the year.
int MissionModifier()
{
    const int p = S().Nation[0], e = S().Nation[1], y = S().Year;
    const bool westernInsurgency = Is(p, {12, 13, 15}) && Is(e, {72, 50, 58});
    // The first rule that fits wins, so the order matters: nation 11 against 70 gives 55 here and
    // never reaches the later rule that gives 20 for enemy 70.
    if ((p == 11 && Is(e, {70, 22})) || (p == 7 && e == 45 && y == 82) || westernInsurgency || (p == 6 && e == 50))
        return 55;
    // The draw is made just for year 91 against nation 17; if it fails, the rules below still get
    // their turn.
    if (y == 91 && e == 17 && RandomRange1(10) > 1) return 45;
    if (Is(p, {12, 13, 15}) && e == 23) return 45;
    if (p == 45 && e == 7 && y == 82) return -50;
    if (Is(p, {23, 26})) return -30;
    if (Is(p, {72, 50, 58, 70, 8, 22, 81, 56})) return -40;
    if (Is(p, {52, 86})) return 35;
    if (Is(e, {22, 70, 8, 81, 56, 50, 58, 72, 53, 47, 26})) return 20;
    if (IsDateInWindow({10, 50, 12, 50}, S().Month, S().Year) && e == 14) return -10;
    return 0;
}

int MinimumBattlesBeforeSpecial() { return gCampNum == kCampEmail ? 3 : 1; }

// The fraction is cut off, not rounded: 101 by 0.66 gives 66.
std::int64_t Scaled(std::int64_t v, double factor) { return static_cast<std::int64_t>(static_cast<double>(v) * factor); }

const UnitTypeRecord* TypeOf(const UnitRecord& u)
{
    // Null when the unit has no valid type slot, so callers must test the result.
    return u.TypeSlot >= 0 && u.TypeSlot < kUnitTypeSlots ? &UnitTypeCache[u.TypeSlot] : nullptr;
}

// The crew that bailed out of the vehicle and still links back to it; -1 none.
std::int16_t LinkedCrew(std::int16_t n)
{
    const std::int16_t crew = gUnit[n].CrewLink;
    // The link has to hold in both directions; a crew that points elsewhere does not belong to
    // this vehicle.
    return IsUnitSlot(crew) && gUnit[crew].CrewLink == n ? crew : -1;
}

// Gives the smoke rounds for a unit's class, with f as the extra for defensive missions. The class
// groups set a first amount and the checks at the end can replace it.
int RefitSmoke(const UnitRecord& u, int f)
{
    const int c = u.UnitClass;
    int smoke = 0;
    if (RefitSmokeArtilleryClasses(c)) {
        smoke = RandomRange1(3) + RandomRange1(3) + Random(3) + f + 3;
    } else if (UnitClassKind[c] == KindInfantry) {
        smoke = u.FormationSlot == 0 ? RandomRange1(3) + 2 : RandomRange1(2) + 1;
        if (f > 0) smoke += 1;
        if (RefitSmokeSpecialInfantryClasses(c)) smoke += Random(3) + 1;
        if (RefitSmokeEngineerClasses(c)) smoke += Random(3) + 1;
    } else if (RefitSmokeArmourClasses(c)) {
        const std::int16_t w = u.WeaponSlot[0];
        // The slot is tested before the cache is read, so a unit without a first weapon counts as
        // having no big warhead.
        const bool bigWarhead = w >= 0 && w < kWeaponSlots && WeaponCache[w].Warhead > 3;
        smoke = bigWarhead ? RandomRange1(3) + RandomRange1(3) + f : 0;
    }
    // From here each match overwrites the amount found above, and the crew check comes last so
    // that a crew ends with 1.
    if (RefitNoSmokeClasses(c)) smoke = 0;
    if (RefitFewSmokeClasses(c)) smoke = RandomRange1(2);
    if (c == kCrewClass) smoke = 1;
    return smoke;
}

// Infantry, its support teams and off-map artillery or boats carry no smoke dischargers.
bool KeepsSmokeDischargers(int unitClass)
{
    const std::uint8_t kind = UnitClassKind[unitClass];
    return kind != KindInfantry && kind != KindInfantryWeapon && kind != KindOffMapOrBoat;
}

} // namespace

std::int16_t (*SpecialBattleQuestion)(std::int16_t number) = NoQuestion;

void ChooseBattleMissions()
{
    SpecialBattleReminder = 0;
    const std::uint32_t force = SumForceCost(0);
    gWideRiver = 0;
    const int modifier = MissionModifier();  // its own chance is drawn before the roll
    int r = Random(100) + modifier;
    // The steps add up: a force of 36000 adds 10, 45000 adds 20 and 55000 adds 30. A draw of 50
    // with modifier 20 and a force of 45000 makes 90 and lands in the assault band.
    if (force >= 35000) r += 10;
    if (force > 40000) r += 10;
    if (force > 50000) r += 10;
    // A special battle already set is kept; the bands below add one just when there is none.
    auto free = [] { return gSpecialBattle == 0; };
    if (r > 85) {
        SetMissions(kAssault, kDefend);
        if (RandomRange1(100) <= 30 && free())
            SetSpecial(kSpecialMayAttack, false);
        else if (RandomRange1(100) <= 9 && (gCampNum == kCampGenerated || gCampNum == kCampLong)) {
            // Reached when no special battle was set by the test above, and just for campaign
            // kinds 1 and 4.
            gWideRiver = 1;
            RandomRiverCourse = 0;
        }
    } else if (r > 65) {
        SetMissions(kAdvance, kDelay);
        if (RandomRange1(100) <= 20 && free()) SetSpecial(kSpecialMayAttack, false);
    } else if (r > 30) {
        SetMissions(kAdvance, kAdvance);
        if (RandomRange1(100) <= 10 && free())
            SetSpecial(kSpecialMayAttack, false);
        else if (RandomRange1(100) <= 10 && free())
            SetSpecial(kSpecialMustFight, true);
    } else if (r > 15) {
        SetMissions(kDelay, kAdvance);
        if (RandomRange1(100) <= 20 && free()) SetSpecial(kSpecialMustFight, true);
    } else {
        SetMissions(kDefend, kAssault);
        if (RandomRange1(100) <= 20 && free()) SetSpecial(kSpecialMustFight, true);
    }
    // Undoes what was rolled above for the first battles: both sides advance, with no special
    // battle and no river. This covers the first battle, or the first three in an email campaign;
    // user campaigns are exempt.
    if (gCampNum != kCampUser && static_cast<std::uint16_t>(S().BattlesFought) < MinimumBattlesBeforeSpecial()) {
        SetMissions(kAdvance, kAdvance);
        gSpecialBattle = 0;
        SpecialBattleReminder = 0;
        gWideRiver = 0;
    }
}

bool RollSpecialBattle()
{
    // A special battle still set from before is cleared, and this call rolls no new one.
    if (gSpecialBattle > 0) {
        gSpecialBattle = 0;
        return false;
    }
    const int difficulty = S().Difficulty;
    if (difficulty <= 0) {
        gSpecialBattle = 0;
        return false;
    }
    // The chance does not simply rise with difficulty: 12 at level 1, 15 at level 2 and 10 above
    // that.
    const int chance = difficulty == 1 ? 12 : difficulty == 2 ? 15 : 10;
    if (Random(100) >= chance) return false;
    const std::int16_t kind = Random(100) < 40 ? kSpecialMustFight : kSpecialMayAttack;
    // Set before the question is asked, so the function behind SpecialBattleQuestion can read it.
    // Declining takes it back and leaves the missions as they were.
    gSpecialBattle = kind;
    if (SpecialBattleQuestion(kind) == kDeclineAttack) {
        gSpecialBattle = 0;
        return false;
    }
    if (kind == kSpecialMustFight)
        SetMissions(kDelay, kAdvance);
    else
        SetMissions(kAdvance, kDelay);
    return true;
}

bool IsFirstUnitOutOfAction(std::int16_t side)
{
    const std::int16_t first = FirstUnitOfSide(side);
    // A side without units has lost its commander (slot -1 is no unit to read).
    if (!IsUnitSlot(first)) return true;
    const UnitRecord& u = gUnit[first];
    if (u.Status < StatusAbandoned) return false;
    // A lost vehicle does not settle it: while its linked crew is below StatusAbandoned, the
    // commander is still in action.
    const std::int16_t crew = u.CrewLink;
    // A crew link out of the table is no crew.
    if (!u.IsVehicle || !IsUnitSlot(crew)) return true;
    return gUnit[crew].Status >= StatusAbandoned;
}

std::uint8_t RollVisibilityClass()
{
    // Keeping the highest of three draws favours the high classes: 1, 4 and 2 give 4.
    std::int16_t best = Random(6);
    best = std::max(best, Random(6));
    best = std::max(best, Random(6));
    return static_cast<std::uint8_t>(best);
}

void AdvanceCampaignDate()
{
    S().DateAccumulator = static_cast<std::int16_t>(S().DateAccumulator + S().DateStep);
    // The accumulator counts hundredths of a month. From 0, a step of 250 moves the date two
    // months and leaves 50 for the next battle.
    while (S().DateAccumulator >= 100) {
        S().DateAccumulator = static_cast<std::int16_t>(S().DateAccumulator - 100);
        int month = S().Month + 1, year = S().Year;
        if (month > 12) {
            month = 1;
            ++year;
        }
        // Passing the end month, or year 120, is recorded by putting kCampaignOverYear in the
        // year.
        if (year > S().EndYear || year > 120 || (year == S().EndYear && month > S().EndMonth)) year = kCampaignOverYear;
        S().Month = static_cast<std::uint8_t>(month);
        S().Year = static_cast<std::uint8_t>(year);
    }
    // The campaign also ends when its number of battles is used up, whatever the date.
    if (static_cast<std::uint16_t>(S().BattlesFought) >= static_cast<std::uint16_t>(S().BattleCount))
        S().Year = kCampaignOverYear;
}

std::int32_t CampaignResultScore(std::int16_t side)
{
    const int s = side == 1 ? 1 : 0;
    // Two decisive victories, one marginal victory and three draws score 6 + 2 + 3 = 11.
    return 3 * static_cast<std::uint16_t>(S().DecisiveVictories[s]) + 2 * static_cast<std::uint16_t>(S().MarginalVictories[s]) +
           static_cast<std::uint16_t>(S().Draws[s]);
}

std::uint16_t CorePointsPreference() { return static_cast<std::uint16_t>(gPref[kPrefCorePoints]); }

std::uint16_t Side0CampaignPoints()
{
    // Tenths by mission: assault multiplies by 2.5, advance by 2, delay by 0.5 and defend by 0.4.
    constexpr std::int32_t kFactor[4] = {25, 20, 5, 4};
    const int difficulty = S().Difficulty;
    // The value in cap serves as a lower bound below: p is raised to it, or to a half or a third
    // of it, and is not cut down to it.
    const std::int32_t cap = difficulty == -1 ? 1750 : difficulty == -2 ? 2000 : difficulty == -3 ? 2500 : 1500;
    const auto v = static_cast<std::int64_t>(SumForceCost(0));
    // The mask keeps the index inside the four-entry table.
    const int m = S().Mission[0] & 3;
    std::int64_t p = std::max<std::int64_t>(v / 10, 200);
    p += 2 * static_cast<std::uint16_t>(S().DecisiveVictories[0]) + static_cast<std::uint16_t>(S().MarginalVictories[0]);
    if (gSpecialBattle == 1 || gSpecialBattle == 2) p /= 2;
    // With no victories and no special battle, a force of 20000 starts at 2000 and an assault
    // makes that 5000. When both sides advance, the amount stays unscaled.
    if (!(S().Mission[0] == kAdvance && S().Mission[1] == kAdvance)) p = p * kFactor[m] / 10;
    if (m < 2) {
        // Just for an attacking side 0, and a beach takes precedence over a river, so the two
        // never add up.
        if (gBeach == 1)
            p += 3000;
        else if (gWideRiver == 1)
            p += 1500;
    }
    if (m == kAssault) p += Random(1000) + 3000;
    if (S().Mission[1] > 1 && p < cap) p = cap;
    if (difficulty < 0 && difficulty >= -3) p += -100 * difficulty;
    p += Random(150);
    if (m <= 1 && p < cap / 2) p = cap / 2;
    if (m >= 2 && p < cap / 3) p = cap / 3;
    // A large force gets nothing more for a defensive mission. On defend, a force of 25000 with
    // 1600 points would reach 26600, above 26000, so p becomes 0.
    if (m == kDefend && (v > 26000 || v + p > 26000)) p = 0;
    if (m == kDelay && (v > 32500 || v + p > 32500)) p = 0;
    if (gCampNum == kCampUser) {
        const std::int16_t node = S().CampaignNode;
        const std::int32_t s = node >= 0 && node < kUserCampaignNodes ? gUserCampaign.NodeSupport[node] : 0;
        // A negative node value is a fixed grant, given even if p is 0: -800 gives 800. A positive
        // one just limits: 1200 leaves a p of 900 alone.
        if (s < 0) p = -static_cast<std::int64_t>(s);
        else if (s > 0 && s < p) p = s;
    }
    return static_cast<std::uint16_t>(std::min<std::int64_t>(p, kMostPoints));
}

std::uint16_t ComputerCampaignPoints()
{
    constexpr std::int64_t kFactor[4] = {27, 20, 5, 4};
    const auto v = static_cast<std::int64_t>(SumForceCost(0));
    const int m1 = S().Mission[1] & 3;
    // Based on side 0's force, so the computer grows with the player. A force of 10000 gives 10000
    // when both advance, but 4000 plus the 50 below when the computer defends.
    std::int64_t q = S().Mission[0] == kAdvance && S().Mission[1] == kAdvance ? v : v * kFactor[m1] / 10;
    q = std::max<std::int64_t>(q, 150);
    if (m1 == kDefend) q += 50;
    if (m1 < 2) {
        if (gBeach == 1)
            q += 100;
        else if (gWideRiver == 1)
            q += 50;
    }
    return static_cast<std::uint16_t>(std::min<std::int64_t>(q, kMostPoints));
}

void AddRepairPoints(std::int16_t side)
{
    const int s = side == 1 ? 1 : 0;
    const int level = S().LastResult[s];
    // In an email campaign each side has its own money, so that side's amount is fetched before
    // anything is added.
    if (gCampNum == kCampEmail) gMoney = gMoney2[s];
    // One fifth of the force value, then scaled by the last result. A force of 9900 gives 2000;
    // result level 1 makes it 2400, and the bonus of 150 below brings it to 2550.
    std::int64_t r = Scaled(SumForceCost(side) + 100, 0.2);
    switch (level) {
    case -2: r = Scaled(r, 0.66); break;
    case -1: r = Scaled(r, 0.8); break;
    case 1: r = Scaled(r, 1.2); break;
    case 2: r = Scaled(r, 1.33); break;
    default: break;
    }
    if (gSpecialBattle > 0) {
        r = Scaled(r, 1.25);
        if (level > 0) r += 1000;
    }
    const std::int16_t node = S().CampaignNode;
    const std::int32_t b = gCampNum == kCampUser && node >= 0 && node < kUserCampaignNodes
                               ? gUserCampaign.NodeBuyPoints[node]
                               : 0;
    // A user campaign node overrides the sum: a negative value is the exact amount, a positive one
    // an upper limit. This path returns early, so the minimum, the bonus and the 10000 ceiling do
    // not apply to it.
    if (gCampNum == kCampUser && b != 0) {
        const std::int64_t magnitude = b < 0 ? -static_cast<std::int64_t>(b) : b;
        if (magnitude < r || b < 0) r = magnitude;
        gMoney = static_cast<std::int32_t>(gMoney + r);
        return;
    }
    r = std::max<std::int64_t>(r, 150);
    constexpr int kBonus[5] = {66, 75, 100, 150, 200};
    if (level >= -2 && level <= 2) r += kBonus[level + 2];
    // The ceiling is on the total, not the addition: 9900 plus 500 ends at 10000.
    gMoney = static_cast<std::int32_t>(std::min<std::int64_t>(gMoney + r, 10000));
}

std::int32_t ShownFixCost(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    std::int32_t c = std::min<std::int32_t>((u.Damage + 1) / 2, (u.Cost + 1) / 2);
    if (u.Damage > 0 && c < 1) c = 1;
    return c;
}

std::int32_t RepairPrice(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    // Halves are rounded down here and up in ShownFixCost: damage 7 on a unit of cost 20 is 3 here
    // and 4 there. Damage of 1 comes to 1 in both.
    std::int32_t c = std::min<std::int32_t>(u.Damage / 2, u.Cost / 2);
    if (u.Damage > 0 && c < 1) c = 1;
    return c;
}

void RepairUnit(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    const UnitTypeRecord* type = TypeOf(u);
    // Damage is first limited to the type's cost, which also limits the price. The limit stays
    // even if the repair then proves too dear.
    if (type && type->Cost >= 0 && u.Damage > static_cast<std::uint16_t>(type->Cost))
        u.Damage = static_cast<std::uint16_t>(type->Cost);
    // Priced before Damage is cleared, because RepairPrice reads it.
    const std::int32_t c = RepairPrice(unit);
    if (c > gMoney) return;
    u.Damage = 0;
    const std::int16_t crew = LinkedCrew(unit);
    if (u.IsVehicle && crew >= 0) RemountCrew(unit, crew, 999);
    // A unit with no strength left is created anew from its type before its values are restored.
    if (u.Strength == 0) CreateUnitFromType(unit, u.ObIndex, u.Side, 1);
    // Looked up again, since the calls above may have changed the unit's type slot.
    if ((type = TypeOf(u)) != nullptr) {
        u.Speed = type->Speed;
        u.SwimSpeed = type->SwimSpeed;
        u.Strength = type->Crew;
    }
    ExpandUnitArmour(unit);
    gMoney -= c;
    gSpent = static_cast<std::uint16_t>(gSpent + c);
    u.Status = StatusReady;
    u.FireMark = 0;
    ApplySuppression(unit, -999);
}

void RepairAllUnits(std::int16_t side)
{
    // Units are repaired in slot order while the money lasts. One that is too dear is passed over,
    // and a cheaper one after it can still be repaired.
    for (int i = 0; i < kMaxUnits; ++i)
        if (gUnit[i].InUse && gUnit[i].Side == side) RepairUnit(static_cast<std::int16_t>(i));
}

std::uint16_t ExpandCorePoints(std::uint32_t forceValue)
{
    // The force value and the money are 32-bit; held in the 16-bit purchase
    // points unclamped they would wrap and the money would lose or gain the difference.
    gSpent = static_cast<std::uint16_t>(std::min<std::uint32_t>(forceValue, kMostPoints));
    // A force of 30000 with 5000 money gives gSpent 30000 and gAllowed 35000. Negative money
    // counts as 0, so gAllowed does not fall below gSpent.
    const std::int64_t allowed = static_cast<std::int64_t>(gSpent) + std::max<std::int32_t>(gMoney, 0);
    gAllowed = static_cast<std::uint16_t>(std::min<std::int64_t>(allowed, kMostPoints));
    return gSpent;
}

void SettleExpandCore(std::uint16_t spentBefore)
{
    // Expects the value ExpandCorePoints returned. A rise from 30000 to 31200 costs 1200; a fall
    // gives nothing back.
    if (gSpent > spentBefore) gMoney -= gSpent - spentBefore;
}

void RefitUnit(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    u.SmokeAmmo = 0;
    u.FireMark = 0;
    u.MenLost = 0;
    const auto either = [](std::uint8_t m) { return S().Mission[0] == m || S().Mission[1] == m; };
    // Either side's mission counts, and defend outranks delay: 6 if one side defends, otherwise 3
    // if one delays.
    const int f = either(kDefend) ? 6 : either(kDelay) ? 3 : 0;
    const UnitTypeRecord* type = TypeOf(u);
    if (type) {
        u.FireControl = type->FireControl;
        u.EwLevel = type->EwLevel;
        for (int s = 0; s < 4; ++s) {
            // A slot without a weapon is left as it is, ammunition included.
            if (u.WeaponSlot[s] < 0) continue;
            u.WeaponKnockedOut[s] = 0;
            u.Ammo[s][0] = type->Rounds[s][0];
            u.Ammo[s][1] = type->Rounds[s][1];
            // Sabot and HEAT rounds belong to the first weapon; the other slots get 0.
            u.Ammo[s][2] = s == 0 && type->SabotRounds > 0 ? type->SabotRounds : 0;
            u.Ammo[s][3] = s == 0 && type->HeatRounds > 0 ? type->HeatRounds : 0;
        }
    }
    u.SmokeAmmo = static_cast<std::uint8_t>(RefitSmoke(u, f));
    if (type) {
        // A failed draw leaves the radio value alone, so a refit can give a radio but not take one
        // away.
        if (Random(100) < type->Radio) u.Radio = 1;
        u.SmokeDischargers = KeepsSmokeDischargers(u.UnitClass) ? type->SmokeDischargers : 0;
    }
    ApplySuppression(unit, -999);
    u.Target = -1;
    u.ShotsFired = u.ShotsFired2 = 0;
    std::memset(u.WeaponShots, 0, sizeof u.WeaponShots);
    u.MoveCount = 0;
    u.AiMoved = 0;
    u.MovesUsed = 0;
    u.Passenger = -1;
    u.Carrier = -1;
}

void RefitCoreUnits()
{
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || !u.CoreUnit || u.Side != 0) continue;
        RefitUnit(static_cast<std::int16_t>(i));
        // RefitUnit does not touch DugIn, so it is cleared here for the new battle.
        u.DugIn = 0;
    }
}

void ResetUnitsAfterBattle()
{
    SideBroken[0] = SideBroken[1] = 0;
    std::memset(gPri, 0, sizeof gPri);
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || !u.CoreUnit) continue;
        const auto n = static_cast<std::int16_t>(i);
        // The old map object goes first, then the unit is placed again at -1, -1, which is no map
        // hex.
        RemoveMapObject(n);
        u.Passenger = -1;
        u.Carrier = -1;
        if (u.UnitClass == kCrewClass) u.NotYetArrived = 1;
        u.Target = -1;
        u.TargetX = u.TargetY = 0;
        u.ReinforcementTurn = 0;
        PlaceMapObject(n, -1, -1);
        u.Suppression = 0;
        // Lost units keep their status here and are not made ready.
        if (u.Status < StatusAbandoned) u.Status = StatusReady;
        if (u.ObIndex == kBailOutCrew && u.Status >= StatusAbandoned) {
            const std::int16_t vehicle = u.CrewLink;
            // The vehicle's link is cut before the crew is removed; otherwise it would point at a
            // slot that no longer holds its crew.
            if (vehicle >= 0 && vehicle < UnitCount && gUnit[vehicle].CrewLink == n) gUnit[vehicle].CrewLink = -1;
            RemoveUnit(n);
        }
    }
    for (int f = 0; f < kMaxFormations; ++f) {
        const FormationRecord& form = gForm[f];
        if (!form.InUse) continue;
        // Formations with CoreFormation 2 or above go on either side. Side 1's go as well, except
        // in an email campaign.
        if (form.CoreFormation >= 2 || (gCampNum != kCampEmail && form.Side == 1))
            ClearFormation(static_cast<std::int16_t>(f));
    }
    RenumberFormations();
    if (gCampNum != kCampUser)
        for (int n = 1000; n < 32000; ++n) RemoveMapObject(static_cast<std::int16_t>(n));
}

void ClearPlaceName() { std::memset(PendingLocationName, 0, sizeof PendingLocationName); }

// A hint the last location left unused would shape the next battle's map.
void ClearPlaceAndMapHint()
{
    ClearPlaceName();
    LocationUrbanisation = 0;
}

void ClearBattleWaterFlags()
{
    gBeach = 0;
    gWideRiver = 0;
    RandomRiverCourse = 0;
    ClearPlaceAndMapHint();
}

void StartMapGeneration() { ClearMapToBaseTerrain(); }

void CommonNationWindow(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t& firstMonth,
                        std::int16_t& firstYear, std::int16_t& lastMonth, std::int16_t& lastYear)
{
    const NationWindow w[4] = {NationDateWindow(a), NationDateWindow(b), NationDateWindow(c), NationDateWindow(d)};
    // Starts with the widest span and narrows it to the years all four nations share: windows 46
    // to 120 and 50 to 99 give 50 to 99.
    firstYear = 46;
    lastYear = 120;
    for (const NationWindow& x : w) {
        firstYear = std::max(firstYear, x.FirstYear);
        lastYear = std::min(lastYear, x.LastYear);
    }
    firstMonth = 1;
    lastMonth = 12;
    for (const NationWindow& x : w) {
        // A month counts just for nations whose window starts in the shared first year. Starts of
        // 3/50 and 6/50 give month 6, while a start of 11/48 has no say.
        if (x.FirstYear == firstYear) firstMonth = std::max(firstMonth, x.FirstMonth);
        if (x.LastYear == lastYear) lastMonth = std::min(lastMonth, x.LastMonth);
    }
}

void ClampCampaignDates(std::int16_t& startMonth, std::int16_t& startYear, std::int16_t& endMonth,
                        std::int16_t& endYear)
{
    // The nations come from SetupPlayerNations and not from a parameter, so they must be chosen
    // before this is called.
    const std::int16_t* n = SetupPlayerNations;
    std::int16_t fm = 0, fy = 0, lm = 0, ly = 0;
    CommonNationWindow(n[0], n[1], n[2], n[3], fm, fy, lm, ly);
    // A start before the window takes the window's month too: 9/44 with a window from 3/46 becomes
    // 3/46. In the window's first year just the month is raised.
    if (startYear < fy) {
        startYear = fy;
        startMonth = fm;
    } else if (startYear == fy && startMonth < fm) {
        startMonth = fm;
    }
    if (startYear > endYear) {
        startYear = endYear;
        startMonth = endMonth;
    }
    if (endYear > ly) {
        endYear = ly;
        endMonth = lm;
    } else if (endYear == ly && endMonth > lm) {
        endMonth = lm;
    }
    if (startYear == endYear) {
        if (startYear == fy) {
            startMonth = std::max(startMonth, fm);
            endMonth = std::max(endMonth, fm);
        } else if (startYear == ly) {
            startMonth = std::min(startMonth, lm);
            endMonth = std::min(endMonth, lm);
        } else if (startMonth > endMonth) {
            startMonth = endMonth;
        }
    }
}

bool IsDateRangeInWindow(std::int16_t firstMonth, std::int16_t firstYear, std::int16_t lastMonth,
                         std::int16_t lastYear, std::int16_t startMonth, std::int16_t startYear,
                         std::int16_t endMonth, std::int16_t endYear)
{
    if (startYear < firstYear || endYear > lastYear) return false;
    // Months matter just in the window's edge years: with a window from 6/50, a start in 5/50
    // fails and one in 5/51 passes.
    if (startYear == firstYear && startMonth < firstMonth) return false;
    if (endYear == lastYear && endMonth > lastMonth) return false;
    return true;
}

bool AreNationsAvailable(const std::int16_t nations[4], std::int16_t startMonth, std::int16_t startYear,
                         std::int16_t endMonth, std::int16_t endYear, std::uint8_t, std::uint8_t flag1)
{
    // A nonzero flag1 accepts the nations without looking at their dates.
    if (flag1) return true;
    for (int i = 0; i < 4; ++i) {
        const NationWindow w = NationDateWindow(nations[i]);
        // Each nation must cover the whole campaign; the first one that does not rejects all four.
        if (!IsDateRangeInWindow(w.FirstMonth, w.FirstYear, w.LastMonth, w.LastYear, startMonth, startYear, endMonth,
                                 endYear))
            return false;
    }
    return true;
}
