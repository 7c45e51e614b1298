// Off-map batteries answering the enemy's off-map batteries.
#include "game/core/numbers/random.h"

#include "game/rules/combat/counter_battery.h"

#include "tests/common/combat_fixture.h"

// Checks that an off-map battery finds and shells an enemy off-map battery that has fired. The
// fixture gives side 0 a battery able to answer and side 1 one that has just fired, with the year,
// turn and nation that fix the chance of locating it. CounterBatteryFire makes one locating draw
// against that chance, then spends four rounds and rolls for hits. Tests script the draws and read
// rounds, orders and losses from the unit records.
class CounterBatteryTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        ScenarioState.Year = 44;  // era 4: nation 0 has skill 5
        ScenarioState.Turn = 20;
        ScenarioState.Nation[0] = 0;
        Weapon(3, 7, 6, 20, 220);  // off-map guns
        WeaponCache[3].Kill[0] = 12;
        Battery(0, 0, 10);
        gUnit[0].Experience = 80;  // skill (80 - 60) x 5 = 100
        Battery(1, 1, 10);
        // A shot counted in this slot is what makes the enemy battery a target; with 0 here it is
        // left alone.
        gUnit[1].WeaponShots[0] = 1;  // fired this turn: + 10
        gUnit[1].Target = kTargetBombardHex;
    }
    static void Battery(int n, int side, int unitClass)
    {
        PlaceUnit(n, -1, -1, side, unitClass);
        gUnit[n].OffMap = 1;
        gUnit[n].Strength = 10;
        gUnit[n].Experience = 70;
        Arm(n, 0, 3, 20);
    }
    // The first battery fired: four rounds left its first slot.
    static bool Fired() { return gUnit[0].Ammo[0][0] == 16; }
};

// A row is a nation and its eight columns are the eras. The year list takes both sides of each
// change of era, such as 43 and 44, and ends at 255, the largest year a byte can hold.
TEST_F(CounterBatteryTest, TheTableKeepsTheQuotedRowsAndItsRange)
{
    const std::int16_t n0[8] = {2, 3, 4, 4, 5, 5, 5, 5}, n1[8] = {1, 1, 1, 1, 2, 2, 3, 4};
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(CounterBatteryTable[0][static_cast<std::size_t>(e)], n0[e]);
        EXPECT_EQ(CounterBatteryTable[1][static_cast<std::size_t>(e)], n1[e]);
        EXPECT_EQ(CounterBatteryTable[8][static_cast<std::size_t>(e)], 1);
    }
    for (const auto& row : CounterBatteryTable)
        for (std::int16_t v : row) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 6);
        }
    struct Era {
        int year, era;
    } eras[] = {{0, 0}, {38, 0}, {39, 1}, {40, 1}, {41, 2}, {42, 3}, {43, 3}, {44, 4},
                {69, 4}, {70, 5}, {79, 5}, {80, 6}, {89, 6}, {90, 7}, {255, 7}};
    for (const Era& e : eras) EXPECT_EQ(CounterBatteryEra(e.year), e.era) << e.year;
}

TEST_F(CounterBatteryTest, ANationPastTheTableHasNoSkill)
{
    ScenarioState.Nation[0] = 150;
    EXPECT_EQ(CounterBatterySkill(0), 0);
    EXPECT_EQ(CounterBatterySkill(2), 0);
    ScriptedRandom r({15});  // below 100 + 10 with the skill, not below 0 + 10 without
    CounterBatteryFire(0);
    EXPECT_FALSE(Fired());
    ScenarioState.Nation[0] = 0;
    EXPECT_EQ(CounterBatterySkill(0), 5);
}

// The draw must be strictly below the limit. At turn 20 that is 100 + 10 = 110, so 109 locates the
// enemy and 110 does not. The limit is 60 at turn 10 and 130 at turn 31, while turn 15 already
// accepts 109.
TEST_F(CounterBatteryTest, TheSkillByTurn)
{
    struct Case {
        int turn;
        std::uint32_t draw;
        bool located;
    } cases[] = {{20, 109, true}, {20, 110, false}, {10, 59, true},  {10, 60, false},
                 {31, 129, true}, {31, 130, false}, {14, 59, true},  {15, 109, true}};
    for (const Case& c : cases) {
        SetUp();
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        ScriptedRandom r({c.draw});
        CounterBatteryFire(0);
        EXPECT_EQ(Fired(), c.located) << "turn " << c.turn << " draw " << c.draw;
    }
}

// Every draw is 0, the luckiest possible, so only the condition named in the row can stop the
// answer. Experience 64 would still give a skill of (64 - 60) x 5 = 20, which shows that a
// separate minimum applies. Three rounds are one short of the four an answer takes.
TEST_F(CounterBatteryTest, BatteriesThatNeverAnswer)
{
    struct Case {
        const char* name;
        void (*setUp)();
    } cases[] = {
        {"experience 64", [] { gUnit[0].Experience = 64; }},
        {"three HE rounds", [] { gUnit[0].Ammo[0][0] = 3; }},
        {"a mission pending", [] { gUnit[0].Target = kTargetBombardHex; }},
        {"pinned", [] { gUnit[0].Status = StatusPinned; }},
        {"on the map", [] { gUnit[0].OffMap = 0; }},
        {"not a battery class", [] { gUnit[0].UnitClass = 6; }},
        {"an enemy that out-ranges it", [] { Weapon(4, 7, 6, 20, 250); Arm(1, 0, 4, 20); }},
        {"an enemy that has not fired", [] { gUnit[1].WeaponShots[0] = 0; }},
        {"an enemy on its own side", [] { gUnit[1].Side = 0; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        // Read after the row's change, because one row sets the rounds itself.
        const std::uint8_t before = gUnit[0].Ammo[0][0];
        ScriptedRandom r(std::vector<std::uint32_t>(50, 0));
        CounterBatteryFire(0);
        EXPECT_EQ(static_cast<int>(gUnit[0].Ammo[0][0]), before) << c.name;
        EXPECT_EQ(static_cast<int>(gUnit[1].Target), kTargetBombardHex) << c.name;
    }
}

// The enemy's counters start above zero so that the reset is visible. A single hit is enough to
// cancel its mission, clear its shot counts and suppress it.
TEST_F(CounterBatteryTest, HitsSilenceTheEnemyBattery)
{
    gUnit[1].ShotsAtTarget = 3;
    gUnit[1].ShotsFired = 2;
    std::snprintf(gUnit[1].Name, sizeof gUnit[1].Name, "Enemy guns");
    ScriptedRandom r({0, 0, 0, 0, 0, 0, 0});  // located; the four rounds add RandomRange1(12 / 3) = 1; one hit
    CounterBatteryFire(0);
    EXPECT_TRUE(Fired());
    EXPECT_TRUE(Shown("print 4 24 Enemy guns takes 1 hit"));
    EXPECT_EQ(static_cast<int>(gUnit[1].Target), -1);
    EXPECT_EQ(+gUnit[1].ShotsAtTarget, 0);
    EXPECT_EQ(+gUnit[1].ShotsFired, 0);
    EXPECT_EQ(+gUnit[1].WeaponShots[0], 0);
    EXPECT_GT(+gUnit[1].Suppression, 0);
}

// The first draw of 0 locates the enemy and the high draws after it produce heavy damage, which
// passes the cost of 10. All 10 men are then lost and the strength falls to 0.
TEST_F(CounterBatteryTest, ABatteryWhoseDamageReachesItsCostIsDestroyed)
{
    gUnit[0].UnitClass = 31;  // rockets add up to 20 hits
    UnitTypeCache[7].Cost = 10;
    gUnit[1].TypeSlot = 7;
    ScriptedRandom r(std::vector<std::uint32_t>(1, 0));
    for (int n = 0; n < 400; ++n) r.Append(199);
    CounterBatteryFire(0);
    EXPECT_TRUE(Shown("print 4 24 >>>> BATTERY DESTROYED !!"));
    EXPECT_EQ(+gUnit[1].Strength, 0);
    EXPECT_EQ(+gUnit[1].MenLost, 10);
    EXPECT_GE(+gUnit[1].Status, StatusDestroyed);
    // The type table outlives the test, so its entry is put back for the tests that follow.
    UnitTypeCache[7].Cost = 0;
}
