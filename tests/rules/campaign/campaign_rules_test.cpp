// The campaign rules between battles: the missions roll and special battles
// draw by draw, the next battle's points, the repair points and repairs, the
// refit's smoke rounds, the date advance, the date clamps and the reset of
// the core force after a battle.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "game/core/numbers/random.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/data/editor/generator_state.h"
#include "game/data/locations/locations.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/campaign_rules.h"
#include "tests/common/battle_test.h"

namespace {

// Mission numbers as ScenarioState.Mission holds them. The sides' missions pair up: assault meets
// defend, advance meets delay, and advance on both sides is a meeting battle.
constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;

// Gives each test a campaign with no special battle, river or money, and answers the special
// battle question from a stub. The globals outlive a test, so whatever is replaced here is put
// back in TearDown.
class CampaignRules : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gCampNum = 1;
        gSpecialBattle = 0;
        SpecialBattleReminder = 0;
        gWideRiver = gBeach = 0;
        gMoney = 0;
        ClearUserCampaign();
        savedQuestion_ = SpecialBattleQuestion;
        // The hook is a plain function pointer, so the lambda can't capture anything. That is why
        // the recorded questions and the prepared answer are static members, and why both are
        // reset for each test.
        SpecialBattleQuestion = [](std::int16_t n) -> std::int16_t {
            asked.push_back(n);
            return answer;
        };
        asked.clear();
        answer = 1;
    }
    void TearDown() override
    {
        SpecialBattleQuestion = savedQuestion_;
        gCampNum = 0;
        gSpecialBattle = 0;
        BattleTest::TearDown();
    }
    // Fills a record directly, without a type, crew or weapon. Fields not named here, such as
    // Damage, Status and Target, keep what they held, so a test that reuses a slot must set those
    // it depends on. UnitCount is raised to cover the slot but never lowered.
    static UnitRecord& AddUnit(int n, int side, std::uint16_t cost)
    {
        UnitRecord& u = gUnit[n];
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.Cost = cost;
        u.TypeSlot = -1;
        u.CrewLink = -1;
        u.Strength = 4;
        for (int w = 0; w < 4; ++w) u.WeaponSlot[w] = -1;  // packed: no references to the field
        if (n >= UnitCount) UnitCount = static_cast<std::int16_t>(n + 1);
        return u;
    }
    static inline std::vector<std::int16_t> asked;
    static inline std::int16_t answer = 1;

private:
    std::int16_t (*savedQuestion_)(std::int16_t) = nullptr;
};

// One roll of the missions: the side 0 force is a single unit of the given cost, draws are the
// numbers handed out, and requests are the limits the code must ask for, in that order. Years
// count from 1900.
struct MissionCase {
    const char* name;
    int side0, side1, year;
    std::uint16_t force;
    std::vector<std::uint32_t> draws;
    std::uint8_t mission0, mission1;
    int special, reminder, wideRiver;
    std::vector<std::int32_t> requests;
};

TEST_F(CampaignRules, TheMissionsRollDrawsInOrderAndMaySetASpecialBattle)
{
    // The second draw of an assault or advance is the special battle chance; a hit ends the
    // drawing, and a miss leads to a third draw for the wide river, where 8 hits and 9 misses.
    // Modifiers shift the first draw: 40 + 55 = 95 makes Russia assault, 80 + 10 = 90 does the
    // same for the large force, and 40 - 30 = 10 makes Afghanistan defend.
    const MissionCase cases[] = {
        {"assault, special chance", 11, 7, 80, 1000, {90, 29}, kAssault, kDefend, 2, 0, 0, {100, 100}},
        {"assault, wide river", 11, 7, 80, 1000, {90, 50, 8}, kAssault, kDefend, 0, 0, 1, {100, 100, 100}},
        {"assault, nothing", 11, 7, 80, 1000, {90, 50, 9}, kAssault, kDefend, 0, 0, 0, {100, 100, 100}},
        {"advance / delay", 11, 7, 80, 1000, {70, 19}, kAdvance, kDelay, 2, 0, 0, {100, 100}},
        {"meeting, must fight", 11, 7, 80, 1000, {40, 50, 9}, kAdvance, kAdvance, 1, 1, 0, {100, 100, 100}},
        {"delay / advance", 11, 7, 80, 1000, {20, 19}, kDelay, kAdvance, 1, 1, 0, {100, 100}},
        {"defend / assault", 11, 7, 80, 1000, {10, 20}, kDefend, kAssault, 0, 0, 0, {100, 100}},
        {"Russia in Chechnya +55", 11, 70, 95, 1000, {40, 50, 50}, kAssault, kDefend, 0, 0, 0, {100, 100, 100}},
        {"Iraq 1991 draws its chance first", 7, 17, 91, 1000, {5, 30, 50}, kAdvance, kDelay, 0, 0, 0, {10, 100, 100}},
        {"a force of 35000 adds 10", 11, 7, 80, 35000, {80, 50, 50}, kAssault, kDefend, 0, 0, 0, {100, 100, 100}},
        {"Afghanistan -30", 26, 7, 80, 1000, {40, 50}, kDefend, kAssault, 0, 0, 0, {100, 100}},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value left from the row before would count as a special battle just fought, which
        // rules out another. The reminder and the river flag are not reset here, so rows expecting
        // 0 after a row that set them also prove that the roll clears them.
        gSpecialBattle = 0;
        // With no battle fought the first-battle rule would force a meeting and hide the roll.
        ScenarioState.BattlesFought = 1;
        ScenarioState.Nation[0] = static_cast<std::uint8_t>(c.side0);
        ScenarioState.Nation[1] = static_cast<std::uint8_t>(c.side1);
        ScenarioState.Year = static_cast<std::uint8_t>(c.year);
        ScenarioState.Month = 6;
        for (auto& u : gUnit) u.InUse = 0;
        AddUnit(0, 0, c.force);
        ScriptedRandom script(c.draws);
        ChooseBattleMissions();
        EXPECT_EQ(+ScenarioState.Mission[0], c.mission0);
        EXPECT_EQ(+ScenarioState.Mission[1], c.mission1);
        EXPECT_EQ(gSpecialBattle, c.special);
        EXPECT_EQ(SpecialBattleReminder, c.reminder);
        EXPECT_EQ(gWideRiver, c.wideRiver);
        // Comparing the limits as well as the results catches a draw that is added, dropped or
        // moved even when the outcome happens to stay the same.
        EXPECT_EQ(script.Requests(), c.requests);
    }
}

TEST_F(CampaignRules, TheFirstBattleIsAMeetingWithoutSpecialOrRiverAndTheEmailCampaignWaitsThree)
{
    // Campaign 5 still gets the plain meeting after two battles and rolls from the third on, while
    // campaign 3 may have a special battle at once.
    for (auto [camp, fought, special] : {std::tuple{1, 0, 0}, std::tuple{5, 2, 0}, std::tuple{5, 3, 2}, std::tuple{3, 0, 2}}) {
        SCOPED_TRACE(camp * 10 + fought);
        gCampNum = static_cast<std::uint8_t>(camp);
        gSpecialBattle = 0;
        ScenarioState.BattlesFought = static_cast<std::int16_t>(fought);
        ScenarioState.Nation[0] = 11;
        ScenarioState.Nation[1] = 7;
        // A first draw of 90 is an assault and a second draw of 0 hits the special chance, so a
        // meeting without either can come only from the early-battle rule.
        ScriptedRandom script({90, 0});
        ChooseBattleMissions();
        EXPECT_EQ(gSpecialBattle, special);
        if (special == 0) {
            EXPECT_EQ(+ScenarioState.Mission[0], kAdvance);
            EXPECT_EQ(+ScenarioState.Mission[1], kAdvance);
            EXPECT_EQ(gWideRiver, 0);
        }
    }
}

TEST_F(CampaignRules, TheSpecialBattleRollByDifficulty)
{
    // After a special battle: cleared, nothing drawn.
    gSpecialBattle = 1;
    // The difficulty is one that normally rolls, so the missing draw is due to the special battle
    // just fought. The flag ends at 0, which leaves difficulty as the only reason for the next
    // block's refusal.
    ScenarioState.Difficulty = 3;
    {
        ScriptedRandom script({0});
        EXPECT_FALSE(RollSpecialBattle());
        EXPECT_EQ(script.Used(), 0u);
        EXPECT_EQ(gSpecialBattle, 0);
    }
    // Difficulty 0 or less rolls nothing.
    ScenarioState.Difficulty = 0;
    {
        ScriptedRandom script({0});
        EXPECT_FALSE(RollSpecialBattle());
        EXPECT_EQ(script.Used(), 0u);
    }
    struct Case {
        int difficulty;
        std::vector<std::uint32_t> draws;
        std::int16_t answerGiven;
        bool result;
        int special;
        std::uint8_t mission0, mission1;
    };
    // The first draw must lie below the chance: 11 passes at 12% and 12 fails. The second draw
    // picks the kind: 39 gives kind 1 with side 0 delaying, 40 gives kind 2 with side 0 advancing.
    const Case cases[] = {
        {1, {11, 39}, 1, true, 1, kDelay, kAdvance},   // 12%: 11 passes; below 40 is kind 1
        {1, {12}, 1, false, 0, 9, 9},                  // 12 misses
        {2, {14, 40}, 1, true, 2, kAdvance, kDelay},   // 15%; 40 is kind 2
        {3, {10}, 1, false, 0, 9, 9},                  // 10% at the hardest level
        {2, {0, 99}, 2, false, 0, 9, 9},               // kind 2 declined
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        gSpecialBattle = 0;
        asked.clear();
        answer = c.answerGiven;
        ScenarioState.Difficulty = static_cast<std::int8_t>(c.difficulty);
        // 9 is no mission number, so finding it afterwards proves that a missed or declined
        // special battle left the missions alone.
        ScenarioState.Mission[0] = ScenarioState.Mission[1] = 9;
        ScriptedRandom script(c.draws);
        EXPECT_EQ(RollSpecialBattle(), c.result);
        EXPECT_EQ(gSpecialBattle, c.special);
        EXPECT_EQ(+ScenarioState.Mission[0], c.mission0);
        EXPECT_EQ(+ScenarioState.Mission[1], c.mission1);
        // A row has two draws exactly when its chance passes, so the player must be asked once in
        // those rows and not at all in the others.
        EXPECT_EQ(asked.size(), c.draws.size() == 2 ? 1u : 0u) << "the question comes with a special battle";
        EXPECT_EQ(script.Used(), c.draws.size());
    }
}

TEST_F(CampaignRules, ALostCommanderEndsTheCampaign)
{
    EXPECT_TRUE(IsFirstUnitOutOfAction(0)) << "a side without units has lost its commander";
    // Slot 3 shows that the commander is the side's first unit in use, not whatever stands in slot
    // 0.
    UnitRecord& hq = AddUnit(3, 0, 100);
    EXPECT_FALSE(IsFirstUnitOutOfAction(0));
    hq.Status = StatusDestroyed;
    EXPECT_TRUE(IsFirstUnitOutOfAction(0));
    hq.IsVehicle = 1;
    // The link must be checked against the range before it is used as an index into the units.
    hq.CrewLink = 2000;
    EXPECT_TRUE(IsFirstUnitOutOfAction(0)) << "a crew link out of range is no crew";
    UnitRecord& crew = AddUnit(7, 0, 0);
    hq.CrewLink = 7;
    EXPECT_FALSE(IsFirstUnitOutOfAction(0)) << "the crew bailed out and fights on";
    crew.Status = StatusAbandoned;
    EXPECT_TRUE(IsFirstUnitOutOfAction(0));
}

// One points calculation; draws must be used up exactly, so their number is part of the rule under
// test.
struct PointsCase {
    const char* name;
    std::uint16_t force;
    std::uint8_t mission0, mission1;
    int difficulty, special;
    std::vector<std::uint32_t> draws;
    std::uint16_t points;
};

TEST_F(CampaignRules, SideZerosPointsForTheNextBattle)
{
    // The cap behind the 2000 rows is 1500: half of it is 750 for a meeting and a third is 500 for
    // a delay. The special battle row halves 3000 to 1500. The defender over 26000 gets 0 but
    // still uses its draw, so the random sequence moves on all the same.
    const PointsCase cases[] = {
        {"meeting: no factor, at least half the cap", 2000, kAdvance, kAdvance, 0, 0, {0}, 750},
        {"meeting: a tenth of the force and the roll", 9000, kAdvance, kAdvance, 0, 0, {100}, 900 + 100},
        {"easiest against a delay: at least 2800", 2000, kAdvance, kDelay, -3, 0, {0}, 2800},
        {"assault", 10000, kAssault, kDefend, 0, 0, {500, 10}, 2500 + 3500 + 10},
        {"special battle halves", 10000, kAdvance, kDelay, 0, 1, {0}, 1500},
        {"defend over 26000 gets nothing", 27000, kDefend, kAssault, -3, 0, {0}, 0},
        {"delay: a third of the cap", 2000, kDelay, kAdvance, 0, 0, {0}, 500},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& u : gUnit) u.InUse = 0;
        AddUnit(0, 0, c.force);
        ScenarioState.Mission[0] = c.mission0;
        ScenarioState.Mission[1] = c.mission1;
        ScenarioState.Difficulty = static_cast<std::int8_t>(c.difficulty);
        gSpecialBattle = static_cast<std::int16_t>(c.special);
        // Earlier victories are cleared so that the points depend on the row alone.
        ScenarioState.DecisiveVictories[0] = 0;
        ScenarioState.MarginalVictories[0] = 0;
        ScriptedRandom script(c.draws);
        EXPECT_EQ(Side0CampaignPoints(), c.points);
        EXPECT_EQ(script.Used(), c.draws.size());
    }
}

TEST_F(CampaignRules, TheComputersPointsFollowSideZerosNewForce)
{
    struct Case {
        std::uint16_t force;
        std::uint8_t mission0, mission1;
        std::uint16_t points;
    };
    // Points are held in 16 bits, which end at 65535, so the defender's 65000 is close to the most
    // that can be stored. The assault row gives the computer less than half of side 0's 10000, the
    // meeting gives it the same 40000.
    const Case cases[] = {
        {40000, kAdvance, kAdvance, 40000}, {10000, kAssault, kDefend, 4050}, {30000, kDefend, kAssault, 65000},
        {100, kAdvance, kDelay, 150},
    };
    for (const Case& c : cases) {
        for (auto& u : gUnit) u.InUse = 0;
        AddUnit(0, 0, c.force);
        AddUnit(1, 1, 5000);  // side 1's units do not count
        ScenarioState.Mission[0] = c.mission0;
        ScenarioState.Mission[1] = c.mission1;
        EXPECT_EQ(ComputerCampaignPoints(), c.points) << c.force;
    }
}

TEST_F(CampaignRules, TheRepairPointsOfALostAndAWonBattle)
{
    struct Case {
        const char* name;
        std::uint16_t force;
        int level, special, camp;
        std::int32_t money, node, expected;
    };
    // Money is the balance before the battle and expected the balance after it. The 10000 limit
    // applies to that balance, not to the earnings, as the row starting at 9000 shows. In campaign
    // 3 a node of -5000 replaces the earnings, 50 + 5000 = 5050, and a node of 100 limits them, 50
    // + 100 = 150.
    const Case cases[] = {
        {"heavy defeat of 2000", 2000, -2, 0, 1, 0, 0, 343},
        {"the least with the draw bonus", 100, 0, 0, 1, 0, 0, 250},
        {"capped at 10000", 20000, 2, 0, 1, 9000, 0, 10000},
        {"a won special battle", 2000, 1, 1, 1, 0, 0, 1630 + 150},
        {"a negative node sets the earnings", 2000, 0, 0, 3, 50, -5000, 5050},
        {"a positive node caps them", 2000, 0, 0, 3, 50, 100, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& u : gUnit) u.InUse = 0;
        AddUnit(0, 0, c.force);
        ScenarioState.LastResult[0] = static_cast<std::int16_t>(c.level);
        gSpecialBattle = static_cast<std::int16_t>(c.special);
        gCampNum = static_cast<std::uint8_t>(c.camp);
        // The node picks the entry of NodeBuyPoints, so the row's value has to go into the same
        // index, 4.
        ScenarioState.CampaignNode = 4;
        gUserCampaign.NodeBuyPoints[4] = c.node;
        gMoney = c.money;
        AddRepairPoints(0);
        EXPECT_EQ(gMoney, c.expected);
    }
}

TEST_F(CampaignRules, RepairsChargeHalfTheDamageRoundedDownInSlotOrder)
{
    UnitRecord& a = AddUnit(0, 0, 100);
    // The shown price and the charged price round differently: half of 5 is shown as 3 and charged
    // as 2. Half of 1 would round down to nothing, but a repair costs at least 1.
    a.Damage = 5;
    EXPECT_EQ(ShownFixCost(0), 3);
    EXPECT_EQ(RepairPrice(0), 2);
    a.Damage = 1;
    EXPECT_EQ(ShownFixCost(0), 1);
    EXPECT_EQ(RepairPrice(0), 1);

    a.Damage = 20;              // 10
    AddUnit(1, 0, 200).Damage = 100;  // 50
    AddUnit(2, 0, 100).Damage = 10;   // 5
    AddUnit(3, 1, 100).Damage = 10;   // the other side
    // Traced in slot order: 20 pays 10 for unit 0, the remaining 10 can't pay 50 for unit 1, then
    // 5 goes to unit 2. That leaves 5 and makes 15 spent.
    gMoney = 20;
    gSpent = 0;
    RepairAllUnits(0);
    EXPECT_EQ(+gUnit[0].Damage, 0);
    EXPECT_EQ(+gUnit[1].Damage, 100) << "too dear: skipped, the next is still tried";
    EXPECT_EQ(+gUnit[2].Damage, 0);
    EXPECT_EQ(+gUnit[3].Damage, 10);
    EXPECT_EQ(gMoney, 5);
    EXPECT_EQ(gSpent, 15);
}

TEST_F(CampaignRules, ExpandCoreKeepsLargeForcesAndMoneyInThePurchasePoints)
{
    gMoney = 5000;
    // A force of 70000 plus 5000 in money does not fit 16 bits; wrapped it would be 9464. Both the
    // starting value and the allowance stop at 65000 instead.
    const std::uint16_t before = ExpandCorePoints(70000);
    EXPECT_EQ(before, 65000);
    EXPECT_EQ(gAllowed, 65000);
    // Settling charges only the distance gSpent has moved from the value ExpandCorePoints
    // returned, so that value must be kept until the purchase is over.
    SettleExpandCore(before);
    EXPECT_EQ(gMoney, 5000) << "nothing bought, nothing spent";

    gMoney = 500;
    // Force and money together make the allowance, 1000 + 500 = 1500. Buying for 300 then takes
    // 500 down to 200.
    const std::uint16_t start = ExpandCorePoints(1000);
    EXPECT_EQ(gAllowed, 1500);
    gSpent = static_cast<std::uint16_t>(gSpent + 300);  // the purchase
    SettleExpandCore(start);
    EXPECT_EQ(gMoney, 200);
}

TEST_F(CampaignRules, TheRefitsSmokeRoundsByClass)
{
    // Two weapons that differ in warhead size, one on each side of the limit for armour: the tank
    // with size 5 gets smoke rounds and the one with size 2 gets none and draws nothing.
    WeaponCache[3].Warhead = 5;
    WeaponCache[4].Warhead = 2;
    struct Case {
        int unitClass;
        std::int16_t weapon;
        std::uint8_t mission;
        std::vector<std::uint32_t> draws;
        int smoke;
        std::uint8_t member = 0;
    };
    // The smoke column is written as a sum so the draws can be followed; a draw of n often counts
    // as n + 1. The tank's draws 1 and 2 become 2 + 3, and a fixed 3 makes 8. A class that ends
    // without smoke, such as 3, may still use a draw.
    const Case cases[] = {
        {5, -1, kAdvance, {2, 0, 1}, 3 + 1 + 1 + 0 + 3},  // artillery
        {5, -1, kDefend, {0, 0, 0}, 1 + 1 + 0 + 6 + 3},   // a defence adds 6
        {13, 3, kDelay, {1, 2}, 2 + 3 + 3},              // armour with a large warhead
        {13, 4, kDelay, {}, 0},                          // a small warhead
        {54, -1, kAdvance, {0}, 1},                      // a crew is infantry, then 1
        {160, -1, kAdvance, {0, 1}, 2},                  // infantry's draw, then 1..2
        {3, -1, kAdvance, {0}, 0},                       // infantry without smoke
        // Infantry: 3..5 for a formation's first unit, 2..3 for the others, one more in a delay or defence.
        {1, -1, kAdvance, {1}, 2 + 2},
        {1, -1, kDelay, {0}, 1 + 1 + 1, 2},
        {83, -1, kAdvance, {0, 2}, 1 + 2 + 3},           // special forces carry more
        {141, -1, kDefend, {1, 0, 2}, 2 + 1 + 1 + 1 + 3, 1},  // paratroop engineers twice more
        {20, -1, kAdvance, {2, 1}, 3 + 2 + 2},           // engineers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitClass);
        UnitRecord& u = AddUnit(0, 0, 100);
        u.UnitClass = static_cast<std::uint8_t>(c.unitClass);
        u.FormationSlot = c.member;
        u.WeaponSlot[0] = c.weapon;
        // A target left from the last battle must be gone after the refit, as must any carrier.
        u.Target = 5;
        ScenarioState.Mission[0] = c.mission;
        ScenarioState.Mission[1] = kAdvance;
        ScriptedRandom script(c.draws);
        RefitUnit(0);
        EXPECT_EQ(+u.SmokeAmmo, c.smoke);
        // Counting the draws matters as much as the smoke: one too many or too few would shift
        // every later random result.
        EXPECT_EQ(script.Used(), c.draws.size());
        EXPECT_EQ(+u.Target, -1);
        EXPECT_EQ(+u.Carrier, -1);
    }
}

TEST_F(CampaignRules, TheRefitTakesTheTypesSmokeDischargersExceptForInfantryTeamsAndOffMapUnits)
{
    struct Case {
        int unitClass;
        int dischargers;
    };
    // The type offers 2 dischargers to every row, so a 0 comes from the unit's class alone.
    const Case cases[] = {{13, 2}, {23, 2}, {1, 0}, {2, 0}, {10, 0}, {43, 0}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitClass);
        UnitRecord& u = AddUnit(0, 0, 100);
        u.UnitClass = static_cast<std::uint8_t>(c.unitClass);
        u.TypeSlot = 2;
        UnitTypeCache[2] = UnitTypeRecord{};
        UnitTypeCache[2].SmokeDischargers = 2;
        UnitTypeCache[2].Radio = 0;
        ScenarioState.Mission[0] = ScenarioState.Mission[1] = kAdvance;
        // The number of draws differs by class and is not under test here, so the script simply
        // holds plenty of zeros.
        ScriptedRandom script(std::vector<std::uint32_t>(8, 0));
        RefitUnit(0);
        EXPECT_EQ(+u.SmokeDischargers, c.dischargers);
    }
}

TEST_F(CampaignRules, TheDateAdvancesByItsStepAndEndsTheCampaign)
{
    // DateStep counts hundredths of a month: 50 is half a month and 2400 is two years. What does
    // not fill a month waits in DateAccumulator.
    auto campaign = [](int month, int year, int endMonth, int endYear, int step, int battles) {
        ScenarioState.Month = static_cast<std::uint8_t>(month);
        ScenarioState.Year = static_cast<std::uint8_t>(year);
        ScenarioState.EndMonth = static_cast<std::int16_t>(endMonth);
        ScenarioState.EndYear = static_cast<std::int16_t>(endYear);
        ScenarioState.DateStep = static_cast<std::int16_t>(step);
        ScenarioState.DateAccumulator = 0;
        ScenarioState.BattleCount = static_cast<std::int16_t>(battles);
        ScenarioState.BattlesFought = 1;
    };
    campaign(4, 76, 9, 76, 50, 10);
    // The first battle brings the accumulator to 50 and the month stays. The second brings it to
    // 100, which moves the month to 5 and leaves 0.
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Month, 4);
    ScenarioState.BattlesFought = 2;
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Month, 5) << "every second battle";
    EXPECT_EQ(+ScenarioState.DateAccumulator, 0);

    campaign(4, 76, 4, 86, 2400, 5);
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Month, 4);
    EXPECT_EQ(+ScenarioState.Year, 78);

    // Two months on from 8/1976 is 10/1976, beyond the end in 9/1976. The end of a campaign is
    // marked by a special value in Year, not by a separate flag.
    campaign(8, 76, 9, 76, 200, 10);
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Year, kCampaignOverYear) << "past the end month";

    campaign(12, 120, 12, 120, 100, 10);
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Year, kCampaignOverYear) << "past December 2020";

    // With a step of 0 the date can't end the campaign, so the count of battles has to.
    campaign(4, 76, 4, 76, 0, 1);
    AdvanceCampaignDate();
    EXPECT_EQ(+ScenarioState.Year, kCampaignOverYear) << "by the number of battles";
}

TEST_F(CampaignRules, TheCampaignsEndByDateOrByItsBattles)
{
    struct Case {
        const char* name;
        int month, year, endMonth, endYear, step, accumulator, battles, fought;
        int monthAfter, yearAfter;
    };
    // The end month is compared only once the end year is reached: 12/1976 goes on although 12 is
    // greater than 3, but 4/1977 is over. When a campaign ends, Month still takes the advanced
    // value, as in the last row, where December rolls over to 1.
    const Case cases[] = {
        {"4/1976 to 9/1976 in 10 battles: the step 50 moves a month every second battle", 4, 76, 9, 76, 50, 50, 10, 2, 5, 76},
        {"the same month: step 0, the date stays", 4, 76, 4, 76, 0, 0, 10, 2, 4, 76},
        {"the same month: the battles end it", 4, 76, 4, 76, 0, 0, 10, 10, 4, kCampaignOverYear},
        {"5 battles over 10 years jump 24 months", 4, 76, 4, 86, 2400, 0, 5, 1, 4, 78},
        {"24 months past the end date stop it", 6, 85, 4, 86, 2400, 0, 5, 1, 6, kCampaignOverYear},
        {"the end month counts in the end year only", 11, 76, 3, 77, 100, 0, 10, 1, 12, 76},
        {"past the end month of the end year", 3, 77, 3, 77, 100, 0, 10, 1, 4, kCampaignOverYear},
        {"past December 2020 ends any campaign", 12, 120, 12, 125, 100, 0, 10, 1, 1, kCampaignOverYear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioState.Month = static_cast<std::uint8_t>(c.month);
        ScenarioState.Year = static_cast<std::uint8_t>(c.year);
        ScenarioState.EndMonth = static_cast<std::int16_t>(c.endMonth);
        ScenarioState.EndYear = static_cast<std::int16_t>(c.endYear);
        ScenarioState.DateStep = static_cast<std::int16_t>(c.step);
        ScenarioState.DateAccumulator = static_cast<std::int16_t>(c.accumulator);
        ScenarioState.BattleCount = static_cast<std::int16_t>(c.battles);
        ScenarioState.BattlesFought = static_cast<std::int16_t>(c.fought);
        AdvanceCampaignDate();
        EXPECT_EQ(+ScenarioState.Month, c.monthAfter);
        EXPECT_EQ(+ScenarioState.Year, c.yearAfter);
    }
}

TEST_F(CampaignRules, TheCampaignDatesStayInTheCommonWindow)
{
    // Dates are start month, start year, end month, end year. Here nation 44 opens the common
    // window in 5/1949 and nation 36 closes it in 9/1990.
    struct Case {
        const char* name;
        std::int16_t nations[4];
        std::int16_t in[4], out[4];
    };
    const Case cases[] = {
        {"West Germany from 1/1949", {44, 7, 12, 30}, {1, 49, 9, 76}, {5, 49, 9, 76}},
        {"before the window", {44, 7, 12, 30}, {4, 46, 9, 76}, {5, 49, 9, 76}},
        {"DDR ends in 9/1990", {36, 7, 12, 30}, {4, 76, 12, 95}, {4, 76, 9, 90}},
        {"start after end", {11, 7, 12, 30}, {4, 80, 9, 76}, {9, 76, 9, 76}},
        {"same year, start month after end month", {11, 7, 12, 30}, {10, 76, 9, 76}, {9, 76, 9, 76}},
        {"first year keeps a late start month", {44, 7, 12, 30}, {10, 49, 3, 49}, {10, 49, 5, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i) SetupPlayerNations[i] = c.nations[i];
        std::int16_t sm = c.in[0], sy = c.in[1], em = c.in[2], ey = c.in[3];
        // The nations come from SetupPlayerNations and the four dates are changed in place, so
        // copies are passed to keep the table intact.
        ClampCampaignDates(sm, sy, em, ey);
        EXPECT_EQ(sm, c.out[0]);
        EXPECT_EQ(sy, c.out[1]);
        EXPECT_EQ(em, c.out[2]);
        EXPECT_EQ(ey, c.out[3]);
    }
    std::int16_t fm = 0, fy = 0, lm = 0, ly = 0;
    // The common window runs from the latest start to the earliest end. Nation 79 starts in
    // 8/1991, after nation 36 has ended in 9/1990, so the start comes out later than the end.
    CommonNationWindow(36, 44, 79, 11, fm, fy, lm, ly);
    EXPECT_EQ(fm, 8);
    EXPECT_EQ(fy, 91);
    EXPECT_EQ(lm, 9);
    EXPECT_EQ(ly, 90) << "windows that do not overlap give an empty window";

    // Both ends of the window are included. One month early, 4/49, or one month late, 10/90, is
    // enough to fail.
    EXPECT_TRUE(IsDateRangeInWindow(5, 49, 12, 120, 5, 49, 12, 120));
    EXPECT_FALSE(IsDateRangeInWindow(5, 49, 12, 120, 4, 49, 12, 120));
    EXPECT_FALSE(IsDateRangeInWindow(5, 49, 9, 90, 1, 50, 10, 90));
    EXPECT_TRUE(IsDateRangeInWindow(5, 49, 9, 90, 1, 95, 1, 40)) << "the start is not compared with the window's end";
    const std::int16_t nations[4] = {36, 7, 12, 30};
    // Nation 36 ended in 9/1990, so these dates lie outside its window. The two calls differ only
    // in the last argument: with 1 they pass, with 0 they are refused.
    EXPECT_TRUE(AreNationsAvailable(nations, 1, 95, 1, 96, 0, 1));
    EXPECT_FALSE(AreNationsAvailable(nations, 1, 95, 1, 96, 0, 0));
    // The table is a global that outlives the test, so the last row's nations must not stay in it.
    for (int i = 0; i < 4; ++i) SetupPlayerNations[i] = std::array<std::int16_t, 4>{11, 7, 12, 30}[static_cast<std::size_t>(i)];
}

TEST_F(CampaignRules, TheResetAfterABattleKeepsTheCoreAndDropsTheRest)
{
    UnitRecord& tank = AddUnit(0, 0, 300);
    tank.CoreUnit = 1;
    tank.Status = 2;
    tank.Suppression = 40;
    tank.Target = 9;
    tank.CrewLink = 1;
    UnitRecord& crew = AddUnit(1, 0, 0);
    // The crew is marked as core too, which shows that the mark alone does not save a lost
    // bail-out crew. Tank and crew link to each other, so removing the crew must also clear the
    // tank's link, or it would point at a freed slot.
    crew.CoreUnit = 1;
    crew.ObIndex = 249;
    crew.CrewLink = 0;
    crew.Status = StatusDestroyed;
    // A formation stays only if it belongs to side 0 and its CoreFormation is 1. Formation 1 fails
    // on the value and formation 2 on the side.
    gForm[0].InUse = 1;
    gForm[0].Side = 0;
    gForm[0].CoreFormation = 1;
    gForm[1].InUse = 1;
    gForm[1].Side = 0;
    gForm[1].CoreFormation = 2;
    gForm[2].InUse = 1;
    gForm[2].Side = 1;
    gForm[2].CoreFormation = 1;
    ResetUnitsAfterBattle();
    EXPECT_EQ(+tank.Status, StatusReady);
    EXPECT_EQ(+tank.Suppression, 0);
    EXPECT_EQ(+tank.Target, -1);
    EXPECT_EQ(+tank.CrewLink, -1) << "the lost crew's link is cleared";
    EXPECT_EQ(+gUnit[1].InUse, 0) << "a lost bail-out crew is removed";
    EXPECT_EQ(+gForm[0].InUse, 1) << "the core formation stays";
    int inUse = 0;
    // The whole table is counted, so a formation left in use in any other slot would show up as
    // well.
    for (const FormationRecord& f : gForm) inUse += f.InUse ? 1 : 0;
    EXPECT_EQ(inUse, 1) << "support and side 1 formations are freed";
}

} // namespace

namespace {

// Before a battle's location is chosen the last one's place name and map
// hint are forgotten: a hint left unused would shape the next map.
TEST_F(CampaignRules, TheLastBattlesPlaceNameAndMapHintAreForgotten)
{
    struct Case {
        const char* name;
        void (*clear)();
        bool hintCleared;
    };
    // All three functions forget the place name; only the last leaves the map hint as it was, at
    // 6.
    const Case cases[] = {
        {"the long campaign's water flags", ClearBattleWaterFlags, true},
        {"place and hint", ClearPlaceAndMapHint, true},
        {"the place name only", ClearPlaceName, false},
    };
    for (const Case& c : cases) {
        std::snprintf(PendingLocationName, sizeof PendingLocationName, "%s", "Hill 112");
        LocationUrbanisation = 6;
        c.clear();
        EXPECT_STREQ(PendingLocationName, "") << c.name;
        EXPECT_EQ(LocationUrbanisation, c.hintCleared ? 0 : 6) << c.name;
    }
    // The last row leaves the hint at 6, and it would carry over into later tests.
    LocationUrbanisation = 0;
}

// The core points preference holds 0..65000 and is read unsigned.
TEST_F(CampaignRules, TheCorePointsPreferenceIsReadUnsigned)
{
    // The preference is stored as a signed 16-bit number, so values from 32768 up are held as
    // negatives: 40000 as -25536 and 65000 as -536. The values on both sides of 32767 check that
    // reading turns them back.
    const std::uint16_t values[] = {0, 1500, 32767, 32768, 40000, 65000};
    for (const std::uint16_t v : values) {
        gPref[80] = static_cast<std::int16_t>(v);
        EXPECT_EQ(CorePointsPreference(), v);
    }
    gPref[80] = 0;
}

} // namespace
