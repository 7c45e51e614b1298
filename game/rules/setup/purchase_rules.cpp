/*
 * Decides which formation templates a side is offered, and what deleting a bought formation
 * requires and gives back. For the list, each template of the loaded OB passes through one filter
 * on nation, date, mission, air strikes and purchase mode, and the survivors are ordered and given
 * a type to show. The air tests and the available types must have been filled for the same OB
 * beforehand. For a deletion, the verdict and the removal are separate steps: the removal does not
 * ask for the verdict, so the caller has to.
 */
#include "game/rules/setup/purchase_rules.h"

#include <algorithm>

#include "formats/ob_layout.h"

#include "game/core/shell/state_resets.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/flow/battledate.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/hq_rules.h"
#include "game/rules/setup/formation_buy.h"

std::uint8_t RebuildPurchase = 0;
std::uint8_t InRebuild = 0;
std::uint8_t PurchaseExitHidden = 0;

namespace {

constexpr int kClasses = 256;
constexpr int kGroups = 8;
constexpr int kAirTransportPage = 5;
constexpr int kDefend = 3;
constexpr std::uint8_t kCampUser = 3;
constexpr ClassGroup kOffMapArtillery{10, 31, 155, 156, 210, 211};
// The category of a Default template by its class's group.
constexpr int kCategoryOfGroup[8] = {0, 1, 3, 2, 3, 3, 4, 2};

std::int16_t Member(int t, int slot)
{
    return ObInt16(ob::kFormationMembers, t, slot);
}

// Member slots hold two kinds of number: 1 to 999 is a unit type, 1000 to 1999 a sub-formation,
// whose template is the number less 1000.
bool IsType(int m)
{
    return m > 0 && m < 1000;
}

// The template's representative unit type: its first member, or the second
// when that one is a barge-carrier; a first slot naming a sub-formation
// stands for that sub-formation's first member. 0 when there is none.
int RepresentativeType(int t)
{
    int m = Member(t, 0);
    // One level only is followed: 1042 reads the first member of template 42, and if that is again
    // a sub-formation the type test below fails and the result is 0.
    if (m >= 1000 && m < 2000) m = Member(m - 1000, 0);
    if (!IsType(m)) return 0;
    // The second slot is read from the outer template, even when the first type came from a
    // sub-formation.
    const int second = Member(t, 1);
    if (IsType(second) && ObByte(ob::kUnitClass, second) == kBargeCarrierClass) return second;
    return m;
}

bool InDateRange(int t)
{
    int from = ObByte(ob::kFormationFromYear, t);
    // A start year of 0 becomes 10, which leaves the start open in practice. The end year has no
    // such default, so a 0 there shuts the template out in every year after 0.
    if (from == 0) from = 10;
    const int to = ObByte(ob::kFormationToYear, t);
    const int year = ScenarioState.Year;
    if (from > year || to < year) return false;
    return IsBattleDateInRange(ObByte(ob::kFormationFromMonth, t), static_cast<std::int16_t>(from),
                               ObByte(ob::kFormationToMonth, t), static_cast<std::int16_t>(to));
}

bool CategoryShows(int category, int page, int repClass)
{
    // A page set in the template overrides its class; only templates with page 0 are sorted by
    // class below.
    if (page > 0) return page == category;
    const int kind = UnitClassKind[repClass];
    // Group 8 is listed but has no entry in the table, hence the bound. Its templates show through
    // their page or through the class exceptions below.
    const bool mapped = kind < 8 && kCategoryOfGroup[kind] == category;
    if (category == 1 && (repClass == 0 || repClass == kDemolitionClass || FighterBomberClasses(repClass))) return false;
    return mapped || (category == 4 && repClass == 0) || (category == 2 && FighterBomberClasses(repClass));
}

// Whether template t is listed for the side under the category; its
// representative class (for the order) in repClass.
bool Listed(int t, std::int16_t side, int category, const TemplateAirTests& tests, int& repClass)
{
    const int rep = RepresentativeType(t);
    if (rep == 0) return false;
    repClass = ObByte(ob::kUnitClass, rep);
    const int type = ObByte(ob::kFormationType, t);
    const int mission = ScenarioState.Mission[side];
    if (ObByte(ob::kFormationNation, t) != ScenarioState.Nation[side]) return false;
    // Type 4 templates are offered only while gBeach is set and the side's mission is below 2;
    // types up to 3 have no such condition.
    if (!(type <= 3 || (type == 4 && gBeach != 0 && mission < 2))) return false;
    if (!InDateRange(t)) return false;

    const bool strikesLeft = gAirControl[side] > 0;
    const bool editor = InScenarioEditor != 0;
    // Taken from the real class, before the air transport page below replaces repClass.
    const bool air = UnitClassMoveType[repClass] == 7 || tests.Aircraft[t];
    int page = ObByte(ob::kFormationPage, t);
    if (page == kAirTransportPage) {
        if (RebuildPurchase) return false;
        page = 3;
        // The replaced class only moves the rows within the list: they sort under class 1 while
        // strikes are left, else under class 44.
        repClass = strikesLeft ? 1 : 44;
    }
    // Without strikes left, air templates vanish outside the editor, except helicopters bought for
    // the core force before a campaign's first battle. With strikes left, or in the editor, the
    // other branch still keeps aircraft without helicopters out of rebuild and core purchases.
    if (air && !strikesLeft && !editor) {
        const bool coreHelicopters = tests.Helicopter[t] && CampaignBattle > 0 && ScenarioState.BattlesFought == 0 &&
                                     CoreForcePurchase == 1;
        if (!coreHelicopters) return false;
    } else if (air && !tests.Helicopter[t] && (RebuildPurchase || CoreForcePurchase)) {
        return false;
    }
    if (kOffMapArtillery(repClass) && gBeach != 0 && type != 4 && mission < 2) return false;
    if (repClass == 0 && mission != kDefend) return false;
    if ((repClass == 0 || repClass == kDemolitionClass) && (RebuildPurchase || CoreForcePurchase)) return false;
    if ((type == 2 || type == 3) && tests.AirStrike[t]) return false;
    return CategoryShows(category, page, repClass);
}

PurchaseRow RowOf(int t)
{
    // Listed has already refused templates without a representative, so rep is 1 to 999 here. A
    // type the side cannot buy is replaced for display only; the row still names template t.
    const int rep = RepresentativeType(t);
    const std::int16_t shown = TypeAvailable[rep] ? static_cast<std::int16_t>(rep) : BestTypeForTemplate(static_cast<std::int16_t>(t));
    return {static_cast<std::int16_t>(t), shown};
}

bool CarriesCoreMark(const UnitRecord& u)
{
    return u.ListMark == 1 || u.CoreUnit == 1;
}

} // namespace

void ComputeTemplateAirTests(TemplateAirTests& tests)
{
    for (int t = 0; t < 1000; ++t) {
        const auto f = static_cast<std::int16_t>(t);
        tests.Helicopter[t] = FormationHasHelicopter(f);
        tests.Aircraft[t] = FormationHasAircraft(f);
        // Sub-formations count here, whereas the refund in DeleteFormationOfUnit looks at the
        // template's own slots only.
        tests.AirStrike[t] = FormationHasAirStrike(f, false);
    }
}

std::vector<PurchaseRow> ListPurchaseTemplates(std::int16_t side, int category, const TemplateAirTests& tests)
{
    struct Keyed {
        int group, cls, t;
    };
    std::vector<Keyed> keyed;
    for (int t = 0; t < 1000; ++t) {
        int c = 0;
        if (!Listed(t, side, category, tests, c)) continue;
        const int g = UnitClassKind[c];
        // Classes outside groups 1 to 8 are dropped, which matches the range of the plain walk.
        if (g >= 1 && g <= kGroups) keyed.push_back({g, c, t});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The template number makes every key unique, so the order is fixed although std::sort is
        // not stable.
        return a.group != b.group ? a.group < b.group : a.cls != b.cls ? a.cls < b.cls : a.t < b.t;
    });
    std::vector<PurchaseRow> rows;
    rows.reserve(keyed.size());
    for (const Keyed& k : keyed) rows.push_back(RowOf(k.t));
    return rows;
}

std::vector<PurchaseRow> ListPurchaseTemplatesByWalk(std::int16_t side, int category, const TemplateAirTests& tests)
{
    std::vector<PurchaseRow> rows;
    for (int g = 1; g <= kGroups; ++g)
        for (int c = 0; c < kClasses; ++c) {  // the class tables have 256 entries
            if (UnitClassKind[c] != g) continue;
            for (int t = 0; t < 1000; ++t) {
                int rc = 0;
                // Each template has a single class for the order, so the class comparison lets it
                // in just once over the whole walk.
                if (Listed(t, side, category, tests, rc) && rc == c) rows.push_back(RowOf(t));
            }
        }
    return rows;
}

DeleteVerdict CheckFormationDeletion(std::int16_t unit)
{
    if (!IsUnitInUse(unit)) return DeleteVerdict::Refused;
    const UnitRecord& u = gUnit[unit];
    if (InScenarioEditor == 0 && u.AuxStatus > 0) return DeleteVerdict::Auxiliary;
    const std::int16_t f = u.Formation;
    if (unit == FirstUnitOfSide(u.Side) || f <= 0 || f >= kMaxFormations) return DeleteVerdict::Refused;
    bool core = false;
    // One marked unit is enough to make the whole formation core.
    for (const UnitRecord& i : gUnit)
        if (i.InUse && i.Side == u.Side && i.Formation == f && CarriesCoreMark(i)) core = true;
    if (!core) return DeleteVerdict::Allowed;
    // A fixed-core user campaign's core is its first scenario's own force: it is never bought, so never sold.
    const bool fixedCore = gCampNum == kCampUser && gUserCampaign.CoreType == kFixedCore;
    // During a rebuild the question is asked even after battles have been fought; outside it, a
    // core formation is refused once BattlesFought is above 0.
    if (InRebuild || (ScenarioState.BattlesFought == 0 && !fixedCore)) return DeleteVerdict::AskCore;
    return DeleteVerdict::CoreRefused;
}

void DeleteFormationOfUnit(std::int16_t unit, bool returnToAllowed)
{
    if (!IsUnitInUse(unit)) return;
    const std::uint8_t side = gUnit[unit].Side;
    const std::int16_t f = gUnit[unit].Formation;
    if (f < 0 || f >= kMaxFormations) return;
    // Both HQs are copied now, because the formation record is cleared at the end and its
    // subordinates still have to be handed on.
    const std::int16_t hq = gForm[f].HqUnit;
    const std::int16_t superior = gForm[f].HigherHqUnit;
    // The air strike test reads the loaded OB, so the file of this side's nation has to be in
    // memory first.
    LoadObFile(ScenarioState.Nation[side]);
    const bool airT = FormationHasAirStrike(gForm[f].ObFormation, true);
    bool refund = false;
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side || u.Formation != f) continue;
        // A flag and not a count: a formation of several aircraft still gives back one strike.
        if (airT || (i == hq && UnitClassMoveType[u.UnitClass] == 7 && IsAirStrikeClass(u.UnitClass))) refund = true;
        if (returnToAllowed) {
            // Points between battles stay at or below 65000.
            gAllowed = static_cast<std::uint16_t>(std::min(65000, gAllowed + u.Cost));
        } else {
            // Stops at 0 instead of wrapping: a cost of 300 against 200 spent leaves 0.
            gSpent = static_cast<std::uint16_t>(u.Cost > gSpent ? 0 : gSpent - u.Cost);
        }
        RemoveUnit(static_cast<std::int16_t>(i));
    }
    if (refund && gAirControl[side] < 255) ++gAirControl[side];
    // Has to come before ClearFormation, while hq still identifies the formations it led.
    for (FormationRecord& r : gForm)
        if (r.InUse && r.Side == side && r.HigherHqUnit == hq) r.HigherHqUnit = superior;
    ClearFormation(f);
}

std::int16_t UnitListStartAfterDelete(std::int16_t a, std::int16_t b, std::int16_t c)
{
    // The side and formation of the deleted unit are read from its record, so they must still be
    // there when this is called.
    if (c < 0 || c >= kMaxUnits) return -1;
    const std::int16_t fc = FormationOfUnit(c), fa = FormationOfUnit(a), fb = FormationOfUnit(b);
    if ((fa == fc && fb == fc) || fb <= fa) return -1;
    if (a != c && fa != fc) return a;
    const std::uint8_t side = gUnit[c].Side;
    // Units of the formation listed before this page disappear as well, so the list moves up by k
    // rows. With two of them ahead of a, the new page starts at the third unit following the
    // formation.
    int k = 0;
    for (int i = 0; i < a; ++i)
        if (gUnit[i].Side == side && gUnit[i].Formation == fa) ++k;
    std::int16_t n = NextUnitOfSide(side, c, false);
    while (n >= 0 && gUnit[n].Formation == fc) n = NextUnitOfSide(side, n, false);
    for (; n >= 0 && k > 0; --k) n = NextUnitOfSide(side, n, false);
    // Nothing follows the deleted formation: back to the previous page.
    return n;
}

namespace {
KRV_BATTLE_TABLE(RebuildPurchase);
KRV_BATTLE_TABLE(InRebuild);
KRV_BATTLE_TABLE(PurchaseExitHidden);
} // namespace
