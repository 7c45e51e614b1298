/*
 * Turns a formation template of a side's OB file into a flat list of unit types, prices it, and
 * buys the units on it within gAllowed. ExpandFormationTemplate fills the shared FormationBuyList
 * and BuyFormation spends from it, so the expansion must run first, for the same side and
 * template. A group number on each entry tells the purchase where one formation ends and the next
 * begins. BuildAvailableTypes separately fills two tables for a side, and BestTypeForTemplate
 * answers from one of them. The lookups read the OB image, so the entry points that take a side
 * load its file before they use it.
 */
#include "game/rules/setup/formation_buy.h"
#include "game/core/shell/state_resets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/ob_layout.h"
#include "game/core/numbers/random.h"
#include "game/data/records/class_sets.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/flow/battledate.h"
#include "game/data/shell/display.h"
#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

// Holds one expansion at a time. A UnitType of 0 marks an entry that buys nothing, either past the
// end or with no type found.
FormationBuyEntry FormationBuyList[kFormationBuyEntries] = {};
std::uint8_t TypeAvailable[1000] = {};
// Indexed by unit class; 0 means that no type of the class can be had.
std::int16_t BestTypeOfClass[256] = {};

namespace {

constexpr int kTypes = 1000;
constexpr int kSubFormation = 1000;        // a member slot of 1000 + k names template k
constexpr int kFormationBnHq = 5;
constexpr int kNavalArtillery = 10;        // weapon class
constexpr int kOwnedCostLimit = 999;       // dearer types count as nation 99
constexpr int kUnownedNation = 99;
constexpr int kCampaignCorePurchase = 1;
constexpr std::uint8_t kHoldForOrders = 99;
constexpr std::uint8_t kPlacementBought = 10;
constexpr std::int16_t kLinkContact = 12;
constexpr ClassGroup kOffMapArtilleryClasses{10, 155, 156, 210, 211};

// A slot value of 1 to 999 is a unit type, and 1000 plus k is template k; anything else counts as
// empty. Callers check the formation number before they index with it.
std::int16_t Member(int formation, int slot)
{
    return ObInt16(ob::kFormationMembers, formation, slot);
}
int TemplateType(int formation)
{
    return ObByte(ob::kFormationType, formation);
}
std::uint8_t TypeClass(int t)
{
    return ObByte(ob::kUnitClass, t);
}
// Read as unsigned, so a stored value with the top bit set becomes a very high cost, which
// OwnerNation then gives to nobody, instead of a negative one.
std::uint16_t TypeCost(int t)
{
    return static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, t));
}
int LastYear(int t)
{
    return ObByte(ob::kUnitLastYear, t);
}
// The last digit of the radio byte: 1 seldom chosen, 2 favoured, 3 only where listed.
int PickCode(int t)
{
    return ObByte(ob::kUnitRadio, t) % 10;
}
// The radio byte without its pick code: 73 gives a chance of 70 and a pick code of 3. BuyUnit
// draws below 90 against it.
int RadioChance(int t)
{
    return ObByte(ob::kUnitRadio, t) - PickCode(t);
}
// The type's nation for the purchase: types dearer than any real unit belong to nobody.
int OwnerNation(int t)
{
    return TypeCost(t) > kOwnedCostLimit ? kUnownedNation : ObByte(ob::kUnitNation, t);
}
bool IsUnitTypeSlot(int m)
{
    return m > 0 && m < kTypes;
}
int SubFormationOf(int m)
{
    return m >= kSubFormation && m < kSubFormation + ob::kFormations ? m - kSubFormation : -1;
}
// The byte holds a signed modifier, so 255 is read as -1.
std::int8_t ExperienceModOf(int formation)
{
    return static_cast<std::int8_t>(ObByte(ob::kFormationExperience, formation));
}
std::int8_t MoraleModOf(int formation)
{
    return static_cast<std::int8_t>(ObByte(ob::kFormationMorale, formation));
}

// The beach rules: naval gunfire only for the side that lands, and its own
// off-map batteries stay behind.
bool ExcludedByBeach(int t, std::int16_t side)
{
    // Only the first weapon of the type is looked at. The naval test comes first, so a naval gun
    // of an off-map class still serves the landing side.
    const bool landing = gBeach != 0 && ScenarioState.Mission[side] < 2;
    const bool naval = ObByte(ob::kWeaponClass, ObByte(ob::kUnitWeapons, t, 0)) == kNavalArtillery;
    if (naval) return !landing;
    return landing && kOffMapArtilleryClasses(TypeClass(t));
}

// The fraction is cut off: a cost of 11 at 0.6 gives 6.
int Weighted(int cost, double factor)
{
    return static_cast<int>(cost * factor);
}

// Random takes a 16-bit bound; weights stay far below it, this only guards.
std::int16_t DrawBelow(int n)
{
    return Random(static_cast<std::int16_t>(std::min(n, 32767)));
}

// Looks one level down: a formation named inside a sub-formation is not followed, and dates are
// not checked. Testing the listed type is enough to know the class, since the expansion replaces a
// type only by one of the same class.
template <typename Test>
bool FormationHas(std::int16_t formation, bool directOnly, Test test)
{
    if (formation < 0 || formation >= ob::kFormations) return false;
    for (int i = 0; i < ob::kMembersPerFormation; ++i) {
        const int m = Member(formation, i);
        if (IsUnitTypeSlot(m)) {
            if (test(TypeClass(m))) return true;
            continue;
        }
        const int sub = SubFormationOf(m);
        if (sub < 0 || directOnly) continue;
        for (int j = 0; j < ob::kMembersPerFormation; ++j) {
            const int sm = Member(sub, j);
            if (IsUnitTypeSlot(sm) && test(TypeClass(sm))) return true;
        }
    }
    return false;
}

// One expansion: the entries written so far, the group count and the type
// settled for each class.
class Expansion {
public:
    explicit Expansion(std::int16_t side) : side_(side) { std::fill(std::begin(settled_), std::end(settled_), -1); }

    // Direct members at the head of the template get group 0, and each accepted sub-formation
    // starts the next group: slots holding a type, 1004 and 1007 give groups 0, 1 and 2. A
    // rejected sub-formation uses up no number.
    void Run(int formation)
    {
        const int type = TemplateType(formation);
        for (int i = 0; i < ob::kMembersPerFormation; ++i) {
            if (type == kFormationBnHq && i > 0) break;
            const int m = Member(formation, i);
            if (IsUnitTypeSlot(m)) {
                if (!Add(m, formation)) return;
                continue;
            }
            const int sub = SubFormationOf(m);
            if (sub < 0 || !TakesSubFormation(type, sub)) continue;
            ++group_;
            if (!RunSubFormation(sub)) return;
        }
    }

private:
    // Keeps the nesting in order: templates of type 0 and 1 take no sub-formations, type 2 takes
    // types 0 and 1, and type 3 takes type 0 only. Other types take whatever is in its date range.
    static bool TakesSubFormation(int type, int sub)
    {
        if (type == 0 || type == 1 || !IsTemplateInDateRange(static_cast<std::int16_t>(sub))) return false;
        const int subType = TemplateType(sub);
        return !(type == 3 && subType > 0) && !(type == 2 && subType > 1);
    }

    // The sub-formation's first k slots, k the number of its filled slots.
    // A slot that names no unit type (empty, or a formation) makes no entry.
    bool RunSubFormation(int sub)
    {
        int k = 0;
        for (int j = 0; j < ob::kMembersPerFormation; ++j)
            if (Member(sub, j) > 0) ++k;
        for (int j = 0; j < k; ++j) {
            const int m = Member(sub, j);
            if (!IsUnitTypeSlot(m)) continue;
            // A repeated slot copies the entry before it, which saves the scan and draws no new
            // random numbers when that entry found no type. The entry exists, because the equal
            // slot before it also named a unit type.
            if (j > 0 && m == Member(sub, j - 1)) {
                if (!Copy(sub)) return false;
            } else if (!Add(m, sub)) {
                return false;
            }
        }
        return true;
    }

    // Past the 60 entries the expansion stops; false then.
    bool Add(int m, int formation)
    {
        // The entry is counted before its type is resolved, so a member with no type to be had
        // still holds its place, with UnitType 0.
        if (n_ >= kFormationBuyEntries) return false;
        FormationBuyEntry& e = FormationBuyList[n_++];
        e.Template = static_cast<std::int16_t>(formation);
        e.Group = group_;
        Resolve(m, e);
        return true;
    }

    bool Copy(int formation)
    {
        if (n_ >= kFormationBuyEntries) return false;
        FormationBuyEntry& e = FormationBuyList[n_];
        e = {FormationBuyList[n_ - 1].UnitType, group_, static_cast<std::int16_t>(formation)};
        ++n_;
        return true;
    }

    // Picks the type that stands in for member m: any type of the same nation and class may enter,
    // and each newcomer must beat the type held so far in a random contest. The result is kept for
    // the class, so later members of that class get the same type throughout the expansion.
    void Resolve(int m, FormationBuyEntry& e)
    {
        const std::uint8_t c = TypeClass(m);
        if (settled_[c] >= 0) {
            e.UnitType = settled_[c];
            return;
        }
        const int memberNation = ObByte(ob::kUnitNation, m);
        const int year = ScenarioState.Year;
        int best = 0;
        for (int t = 0; t < kTypes; ++t) {
            // The listed member keeps its own nation whatever it costs; other types above the cost
            // limit drop out as nation 99.
            const int nation = t == m ? memberNation : OwnerNation(t);
            if (nation != memberNation || TypeClass(t) != c) continue;
            // The last year of service doubles as the verdict: a type set to 0 fails the test
            // against the battle year below.
            int s = LastYear(t);
            if (!IsUnitTypeInService(static_cast<std::int16_t>(t)) || ExcludedByBeach(t, side_) || c == 42 || c == 216)
                s = 0;
            // A code 3 type that is itself the listed member wins at once, whatever its service
            // dates and whoever held the place. As a substitute for another member it is ruled
            // out.
            if (PickCode(t) == 3) {
                if (t == m) {
                    Settle(e, t);
                    return;
                }
                s = 0;
            }
            const int w = Weight(t, m, best, kCandidate);
            const int k = e.UnitType;
            // The lower draw wins and a tie goes to the newcomer, so the type with the smaller
            // weight wins more often but not for certain. The first draw has its own statement
            // because C++ does not fix the order in which the two sides of a comparison are
            // evaluated, and the random sequence depends on it.
            if (k > 0 && s > 0) {
                const int v = Weight(k, m, best, kIncumbent);
                const int first = DrawBelow(v);
                if (first < DrawBelow(w)) s = 0;  // the incumbent stays
            }
            if (s >= year) {
                Settle(e, t);
                best = s;
            }
        }
    }

    // The reluctance to take type t: the listed member m weighs a fraction,
    // a seldom-chosen type more, a favoured one less, and one that leaves
    // service well before the current best more.
    struct Factors {
        int listed, seldom;
        double favoured;
        int older;
    };
    static constexpr Factors kCandidate{4, 10, 0.5, 2};
    static constexpr Factors kIncumbent{3, 9, 0.6, 3};
    // The added 4 keeps the weight of a free type at 1 or more even after the division, so the
    // draw has a usable bound. A type costing 96 weighs 100; as the listed member it weighs 25 as
    // candidate and 33 as incumbent. With a best last year of 45, a type ending in 40 weighs
    // double and one ending in 41 does not.
    static int Weight(int t, int m, int best, const Factors& f)
    {
        const int w = TypeCost(t) + 4;
        if (t == m) return w / f.listed;
        switch (PickCode(t)) {
        case 1: return w * f.seldom;
        case 2: return Weighted(w, f.favoured);
        default: return LastYear(t) < best - 4 ? w * f.older : w;
        }
    }

    // May run several times in one scan; the last winner stays, since settled_ is read only before
    // the scan starts.
    void Settle(FormationBuyEntry& e, int t)
    {
        e.UnitType = static_cast<std::int16_t>(t);
        settled_[TypeClass(t)] = static_cast<std::int16_t>(t);
    }

    std::int16_t side_;
    int n_ = 0;
    std::int16_t group_ = 0;
    // By class, the type chosen earlier in this expansion, or -1 while the class is still open.
    std::int16_t settled_[256];
};

void SetFormationName(FormationRecord& f, int formation)
{
    std::memset(f.Name, 0, sizeof f.Name);
    const std::string name = ObName(ob::kFormationName, formation);
    std::memcpy(f.Name, name.data(), std::min<std::size_t>(name.size(), ob::kNameLength));
}

// Capped at 255, because the byte would otherwise wrap round to a low rally.
void RaiseRally(std::int16_t unit, int by)
{
    LeaderRecord& l = gLeader[unit];
    l.Rally = static_cast<std::uint8_t>(std::min(255, l.Rally + by));
}

// The rank is also added to the rally, so a higher rank makes a better rallier: rank 6 adds 6.
void SetLeaderRank(std::int16_t unit, int rank)
{
    gLeader[unit].Rank = static_cast<std::uint8_t>(rank);
    RaiseRally(unit, rank);
}

// The state of one BuyFormation call.
struct Purchase {
    std::int16_t side;
    int formation;
    bool hasSub;
    int ftype = 1;
    std::int16_t firstUnit = -1;       // F: the first slot taken
    std::int16_t firstFormation = -1;  // FF
    std::int16_t f = -1;
    std::int16_t hq = -1;              // H: the HQ candidate of the current formation
    int lastGroup = -1;
    // Runs on through all formations of the purchase; a new formation does not restart it.
    std::uint8_t counter = 0;
    bool bought = false;

    // False when no formation record is free: the purchase ends there.
    bool StartFormation(const FormationBuyEntry& e, int i, std::int16_t u)
    {
        lastGroup = e.Group;
        f = AllocateFormation(side);
        if (f < 0) return false;
        FormationRecord& r = gForm[f];
        r.HoldOrders = kHoldForOrders;
        hq = u;
        if (i == 0) firstFormation = f;
        else hasSub = true;
        gFormCon[f] = 0;
        SetFormationName(r, e.Template);
        for (auto& point : gWay[f]) point[0] = point[1] = -1;
        r.Level = 0;
        ftype = TemplateType(e.Template);
        return true;
    }

    // The formation's fields are written with every unit bought, so a formation that gets no unit
    // is never marked in use here. The modifiers come from the template being bought, not from the
    // sub-formation's own template, which agrees with the price charged.
    void BuyUnit(const FormationBuyEntry& e, int i, std::int16_t u, std::uint16_t price)
    {
        gSpent = static_cast<std::uint16_t>(gSpent + price);
        UnitRecord& unit = gUnit[u];
        unit.Formation = f;
        unit.FormationSlot = counter++;
        CreateUnitFromType(u, e.UnitType, side, 1);
        unit.Cost = price;
        bought = true;
        FormationRecord& r = gForm[f];
        r.ExperienceMod = static_cast<std::uint8_t>(ExperienceModOf(formation));
        r.MoraleMod = static_cast<std::uint8_t>(MoraleModOf(formation));
        r.HqUnit = hq;
        r.ObFormation = e.Template;
        r.CoreFormation = static_cast<std::uint8_t>(CampaignBattle & 0xFF);
        r.Reserved48 = 99;
        r.DeployMode = kPlacementBought;
        r.CommandLink = kLinkContact;
        r.InUse = 1;
        // Clearing hasSub ends the special case for the top HQ; StartFormation sets it again when
        // the next group begins.
        if (i == 0 && hasSub) {
            // The HQ of a formation with sub-formations.
            int rank = RandomRange1(3) == 1 ? 7 : 6;
            if (ftype == 3) rank = 5;
            SetLeaderRank(firstUnit, rank);
            r.CommandUnit = firstUnit;
            r.HigherHqUnit = FirstUnitOfSide(side);
            r.Level = 1;
            hasSub = false;
        } else if (u == hq) {
            // The HQ unit of a type 0 formation gets rank 3 and a radio by chance: a radio part of
            // 70 succeeds on draws 0 to 69 out of 0 to 89.
            if (ftype == 0) {
                SetLeaderRank(u, 3);
                unit.Radio = Random(90) < RadioChance(e.UnitType) ? 1 : 0;
            } else {
                SetLeaderRank(u, RandomRange1(4) == 1 ? 4 : 5);
            }
            r.CommandUnit = hq;
            r.HigherHqUnit = hasSub ? firstUnit : FirstUnitOfSide(side);
        }
    }

    // Runs once, after the last unit, on the first formation only. The force HQ's rally bonus of
    // 10 comes on top of what its earlier rank gave.
    void Finish()
    {
        const std::int16_t h0 = gForm[firstFormation].HqUnit;
        if (h0 < 0 || h0 >= kMaxUnits) return;
        if (FirstUnitOfSide(side) == h0) {  // the side's first formation: its force HQ
            gLeader[h0].Rank = 8;
            RaiseRally(h0, 10);
            gForm[firstFormation].Level = 3;
        }
        const std::uint8_t c = gUnit[h0].UnitClass;
        // A whole purchase uses up one point of air control at most, however many aircraft it
        // holds. The count is not taken below zero, and the scenario editor leaves it alone.
        const bool airT = FormationHasAirStrike(static_cast<std::int16_t>(formation), false);
        if ((UnitClassMoveType[c] == 7 || airT) && gAirControl[side] > 0 && InScenarioEditor == 0 &&
            (airT || IsAirStrikeClass(c)))
            --gAirControl[side];
    }
};

// Tested once before a purchase, not for each unit: a landing side with exactly 350 units on a
// beach may still buy a formation and so pass the cap.
bool LandingSideOverCap(std::int16_t side)
{
    const int units = RecountUnits(side);
    const bool landing = ScenarioState.Mission[side] < 2;
    return landing && ((gBeach != 0 && units > 350) || (gWideRiver != 0 && units > 400));
}

// Must come before any use of the side as an index.
bool ValidSide(std::int16_t side)
{
    return side == 0 || side == 1;
}

} // namespace

bool FormationHasHelicopter(std::int16_t formation)
{
    return FormationHas(formation, false, HelicopterClasses);
}

bool FormationHasAircraft(std::int16_t formation)
{
    return FormationHas(formation, false, IsAircraftClass);
}

bool FormationHasAirStrike(std::int16_t formation, bool directOnly)
{
    return FormationHas(formation, directOnly, IsAirStrikeClass);
}

namespace {
std::int16_t ReportedMissingOb = -1;  // the nation whose missing file was last reported
} // namespace

// A missing file is reported once per nation, so repeated purchase attempts do not bring up the
// same message again. A successful load clears the mark, and a later failure is then reported
// anew.
bool LoadSideObFile(std::int16_t side)
{
    if (!ValidSide(side)) return false;
    const std::int16_t nation = ScenarioState.Nation[side];
    if (LoadObFile(nation) != nullptr) {
        ReportedMissingOb = -1;
        return true;
    }
    if (ReportedMissingOb != nation) {
        ReportedMissingOb = nation;
        const std::string text = ObFileError() + "\nNo units can be bought for " + NationShortName(nation) + ".";
        CurrentDisplay().ShowFileError(text.c_str());
    }
    return false;
}

// Months count only in the first and last year, and both end months are included: a type serving
// from month 6 of year 44 is out in month 5 and in from month 6. A first year below 10 is treated
// as 10.
bool IsUnitTypeInService(std::int16_t t)
{
    if (t < 0 || t >= kTypes) return false;
    const int year = ScenarioState.Year;
    const int month = ScenarioState.Month;
    const int first = std::max<int>(10, ObByte(ob::kUnitFirstYear, t));
    const int last = LastYear(t);
    if (first > year || last < year) return false;
    if (first == year && ObByte(ob::kUnitFirstMonth, t) > month) return false;
    return !(last == year && ObByte(ob::kUnitLastMonth, t) < month);
}

bool IsTemplateInDateRange(std::int16_t f)
{
    if (f < 0 || f >= ob::kFormations) return false;
    return IsBattleDateInRange(ObByte(ob::kFormationFromMonth, f), ObByte(ob::kFormationFromYear, f),
                               ObByte(ob::kFormationToMonth, f), ObByte(ob::kFormationToYear, f));
}

// The list is cleared before any check, so a failed expansion returns 0 and leaves nothing for
// BuyFormation to buy. The file must be loaded before the date check, which reads the template
// from it.
std::uint16_t ExpandFormationTemplate(std::int16_t formation, std::int16_t side)
{
    std::memset(FormationBuyList, 0, sizeof FormationBuyList);
    if (!ValidSide(side) || !LoadSideObFile(side)) return 0;
    if (!IsTemplateInDateRange(formation)) return 0;
    Expansion(side).Run(formation);
    // Priced with the same modifiers as BuyFormation uses, so a caller can compare the total with
    // the points left. The sum is kept in 32 bits until it is capped.
    std::uint32_t total = 0;
    for (const FormationBuyEntry& e : FormationBuyList)
        if (e.UnitType > 0)
            total += UnitPurchaseCost(TypeCost(e.UnitType), side, MoraleModOf(formation), ExperienceModOf(formation));
    // A sum past 16 bits would wrap into a cheap-looking formation.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(total, 0xFFFF));
}

// Buys what FormationBuyList holds at the moment; the formation number supplies only the
// modifiers, the sub-formation test and the air strike test.
void BuyFormation(std::int16_t side, std::int16_t formation)
{
    if (!ValidSide(side) || formation < 0 || formation >= ob::kFormations) return;
    if (LandingSideOverCap(side) || !LoadSideObFile(side)) return;
    const int limit = CampaignBattle == kCampaignCorePurchase ? 200 : kMaxUnitsPerSide;
    bool hasSub = false;
    for (int i = 0; i < ob::kMembersPerFormation; ++i)
        if (Member(formation, i) >= kSubFormation) hasSub = true;
    FormationExperienceMod = ExperienceModOf(formation);
    FormationMoraleMod = MoraleModOf(formation);
    Purchase p{side, formation, hasSub};
    for (int i = 0; i < kFormationBuyEntries; ++i) {
        const std::int16_t u = AllocateUnitSlot(side);
        if (u < 0) break;
        if (i == 0) p.firstUnit = u;
        const int count = RecountUnits(side);
        if (count > limit) break;
        const FormationBuyEntry& e = FormationBuyList[i];
        // Each entry is checked against the budget by itself, so a dear unit is passed over and a
        // cheaper one further on may still be bought: with 10 points left, prices of 12 and 8 buy
        // the second.
        const std::uint16_t price =
            e.UnitType > 0 ? UnitPurchaseCost(TypeCost(e.UnitType), side, FormationMoraleMod, FormationExperienceMod)
                           : 0;
        // The first entry also lands here, because lastGroup starts at -1, which no entry carries.
        if (e.Group != p.lastGroup && !p.StartFormation(e, i, u)) return;
        // An entry not bought leaves its slot free for the next one.
        if (e.UnitType > 0 && gSpent + price <= gAllowed) p.BuyUnit(e, i, u, price);
    }
    if (!p.bought) {
        ClearFormation(p.f);
        return;
    }
    p.Finish();
}

void BuyDefaultFormation(std::int16_t side)
{
    // Has to come first, even though its total is not used: it fills the list that the next call
    // buys from.
    ExpandFormationTemplate(1, side);
    BuyFormation(side, 1);
}

// The result depends on the date, the nation, the mission and the beach, so it goes stale when one
// of them changes. If the file cannot be loaded, both tables stay empty.
void BuildAvailableTypes(std::int16_t side)
{
    std::memset(TypeAvailable, 0, sizeof TypeAvailable);
    std::memset(BestTypeOfClass, 0, sizeof BestTypeOfClass);
    if (!ValidSide(side) || !LoadSideObFile(side)) return;
    // Works like the weighing in the expansion but without chance. A code 1 type costing 100
    // weighs 900.
    auto weight = [](int t, double codeThree) {
        switch (PickCode(t)) {
        case 1: return Weighted(TypeCost(t), 9);
        case 2: return Weighted(TypeCost(t), 0.6);
        case 3: return Weighted(TypeCost(t), codeThree);
        default: return static_cast<int>(TypeCost(t));
        }
    };
    for (int t = 0; t < kTypes; ++t) {
        if (OwnerNation(t) != ScenarioState.Nation[side]) continue;
        const bool serves = IsUnitTypeInService(static_cast<std::int16_t>(t)) && !ExcludedByBeach(t, side);
        const int s = serves ? LastYear(t) : 0;
        if (s < ScenarioState.Year) continue;
        TypeAvailable[t] = 1;
        std::int16_t& best = BestTypeOfClass[TypeClass(t)];
        // The lower weight wins and a tie goes to the later type. A code 3 type costing 20 weighs
        // 1800 when it challenges but only 20 once it holds the place, so it seldom displaces
        // another type.
        if (best == 0 || !(weight(t, 90) > weight(best, 1))) best = static_cast<std::int16_t>(t);
    }
}

// Needs BuildAvailableTypes to have run for the side. The first member supplies only its class, so
// the answer may be another type than the one listed; 0 means none. If the sub-formation's first
// slot is empty or names a formation again, the result is 0 too.
std::int16_t BestTypeForTemplate(std::int16_t formation)
{
    if (formation < 0 || formation >= ob::kFormations) return 0;
    int m = Member(formation, 0);
    // A first slot naming a sub-formation stands for that sub-formation's first member.
    const int sub = SubFormationOf(m);
    if (sub >= 0) m = Member(sub, 0);
    return IsUnitTypeSlot(m) ? BestTypeOfClass[TypeClass(m)] : 0;
}

namespace {
KRV_BATTLE_TABLE(FormationBuyList);
KRV_BATTLE_TABLE(TypeAvailable);
KRV_BATTLE_TABLE(BestTypeOfClass);
} // namespace
