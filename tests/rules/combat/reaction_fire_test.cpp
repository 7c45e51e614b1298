// Whether a unit that sees an enemy act fires on it: the refusals, the filter,
// armour holding its fire, close assault, target switching, broken targets,
// fire at aircraft, and the follow-up of a movement pass.
#include <vector>

#include "game/core/numbers/random.h"

#include "game/data/records/chunk_blocks.h"

#include "game/rules/combat/reaction_fire.h"
#include "game/rules/combat/spotting.h"

#include "tests/common/spotting_fixture.h"

namespace {

constexpr int kRifle = 10;
constexpr int kGun = 11;
constexpr int kAtgm = 12;
constexpr int kFlak = 13;

class ReactionFireTest : public SpottingTest {
protected:
    void SetUp() override
    {
        SpottingTest::SetUp();
        Weapon(kRifle, 1, 1, 60, 10).Penetration[0] = 2;
        WeaponCache[kRifle].Kill[0] = 3;
        WeaponWithRounds(kGun, 6, 5, 70, 25);
        Weapon(kAtgm, 13, 6, 80, 30);
        Weapon(kFlak, 4, 1, 60, 20).Penetration[0] = 3;
        WeaponCache[kFlak].Kill[0] = 3;
        Soldier(0, 14, 10, 0);  // the enemy that acted, 4 hexes away
        Reactor(1, 10, 10, 1);
    }

    static void WeaponWithRounds(int slot, int weaponClass, int warhead, int accuracy, int range)
    {
        WeaponRecord& w = Weapon(slot, weaponClass, warhead, accuracy, range);
        w.Penetration[0] = 10;
        w.Penetration[1] = 60;
        w.Kill[0] = 8;
        w.Kill[1] = 20;
    }

    // An infantry unit with a rifle that may fire this turn.
    static UnitRecord& Reactor(int n, int x, int y, int side, int unitClass = 1)
    {
        UnitRecord& u = Soldier(n, x, y, side, unitClass);
        u.OpFireRange = 40;
        u.RateOfFire = 6;
        Arm(n, 0, kRifle, 50);
        return u;
    }
    static void MakeTank(int n)
    {
        UnitRecord& u = gUnit[n];
        u.UnitClass = 13;
        u.IsVehicle = 1;
        u.MoveClass = 3;
        u.Equipment = 1;
        for (int f = 0; f < 9; ++f)
            u.Armour[f][1] = 40;
    }

    // Runs the decision with every draw giving `draw`; true when r gave a fire
    // order (its target changed: to t, or to area fire when the shot scattered).
    static bool FiresAt(int r, int t, std::uint32_t draw, std::int16_t* result = nullptr)
    {
        ScriptedRandom draws(std::vector<std::uint32_t>(400, draw));
        const std::int16_t before = gUnit[r].Target;
        const std::int16_t got = ReactionFireAt(static_cast<std::int16_t>(r), static_cast<std::int16_t>(t));
        if (result)
            *result = got;
        const std::int16_t after = gUnit[r].Target;
        return after != before && (after == t || after == kTargetAreaFire);
    }
};

TEST_F(ReactionFireTest, AnInfantryUnitInViewFiresAtAnEnemyInRange)
{
    std::int16_t result = -1;
    EXPECT_TRUE(FiresAt(1, 0, 14, &result));
    EXPECT_EQ(ShotFiredFlag, 1);
    EXPECT_EQ(result, 1);  // the order fired
    EXPECT_EQ(+gUnit[1].ShotsAtTarget, ShotFiredFlag ? 1 : 0);  // reset, then the order's first shot counts
}

// A squad carrying a live explosives load answers an enemy 4 hexes off with
// its rifle: the load, which would go off in its own hex, stays unfired, and
// the squad and its neighbour live on.
TEST_F(ReactionFireTest, AnExplosivesCarrierReactsWithoutSettingOffItsLoad)
{
    constexpr int kExplosives = 14;
    Weapon(kExplosives, 25, 9, 0, 1).Kill[0] = 30;
    Arm(1, 1, kExplosives, 2);
    Soldier(2, 11, 10, 1);  // a friend beside it
    EXPECT_TRUE(FiresAt(1, 0, 14));
    EXPECT_EQ(ShotFiredFlag, 1);
    EXPECT_LT(+gUnit[1].Status, +StatusDestroyed);
    EXPECT_EQ(+gUnit[1].Ammo[1][0], 2);
    EXPECT_LT(+gUnit[2].Status, +StatusDestroyed);
    EXPECT_EQ(+AiFireFlag, 0);
}

TEST_F(ReactionFireTest, UnitsThatNeverReact)
{
    struct Case {
        const char* name;
        void (*setup)();
    };
    const Case cases[] = {
        {"fighter-bomber", [] { gUnit[1].UnitClass = 44; }},
        {"COIN fighter", [] { gUnit[1].UnitClass = 223; }},
        {"COIN bomber", [] { gUnit[1].UnitClass = 253; }},
        {"level bomber", [] { gUnit[1].UnitClass = 62; }},
        {"gunship", [] { gUnit[1].UnitClass = 215; }},
        {"SEAD aircraft", [] { gUnit[1].UnitClass = 214; }},
        {"light aircraft", [] { gUnit[1].UnitClass = 50; }},
        {"transport aircraft", [] { gUnit[1].UnitClass = 61; }},
        {"mortar", [] { gUnit[1].UnitClass = 5; }},
        {"SP rocket launcher", [] { gUnit[1].UnitClass = 137; }},
        {"bombardment order", [] { gUnit[1].Target = 1001; }},
        {"smoke-fire order", [] { gUnit[1].Target = 1002; }},
        {"landed by helicopter this turn", [] { gUnit[1].Landing = 1; }},
        {"carried", [] { gUnit[1].Carrier = 3; }},
        {"reinforcement still to come", [] { gUnit[1].ReinforcementTurn = 4; }},
        {"off the map", [] { gUnit[1].NotYetArrived = 1; }},
        {"same side", [] { gUnit[1].Side = 0; }},
        {"beyond its fire range", [] { gUnit[1].OpFireRange = 3; }},
        {"beyond visibility and vision", [] { ScenarioState.Visibility = 3; }},
        {"no weapon", [] { gUnit[1].WeaponSlot[0] = -1; }},
        {"no rounds", [] { gUnit[1].Ammo[0][0] = 0; }},
        {"stand-off attack: every range is 50 hexes", [] { StandOffAttackFlag = 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        std::int16_t result = -1;
        EXPECT_FALSE(FiresAt(1, 0, 14, &result)) << c.name;
        EXPECT_EQ(result, 0) << c.name;
    }
    SetUp();
    gUnit[1].UnitClass = 53;  // a helicopter reacts
    EXPECT_TRUE(FiresAt(1, 0, 14));
}

TEST_F(ReactionFireTest, BadNumbersGiveZero)
{
    EXPECT_EQ(ReactionFireAt(-1, 0), 0);
    EXPECT_EQ(ReactionFireAt(1, -1), 0);
    EXPECT_EQ(ReactionFireAt(1, 2), 0);  // not below UnitCount
    EXPECT_EQ(ReactionFireAt(1000, 0), 0);
    gUnit[0].InUse = 0;
    EXPECT_EQ(ReactionFireAt(1, 0), 0);
}

TEST_F(ReactionFireTest, AFilteredUnitLeavesGroundTargetsToItsFilter)
{
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[1];
    f.FilterFlag = 1;
    f.OverwatchX = f.OverwatchY = -1;
    EXPECT_FALSE(FiresAt(1, 0, 14));  // infantry range 0: the filter holds fire at 4 hexes
    f.InfEngagementRange = 5;
    EXPECT_TRUE(FiresAt(1, 0, 14));
}

TEST_F(ReactionFireTest, AgainstAnAircraftTheFilterOnlyHoldsAntiAircraftFire)
{
    UnitRecord& heli = gUnit[0];
    heli.UnitClass = 53;
    heli.IsAircraft = 1;
    Arm(1, 0, kFlak, 50);
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[1];
    f.FilterFlag = 1;
    f.OverwatchX = f.OverwatchY = -1;
    EXPECT_TRUE(FiresAt(1, 0, 14));  // the filter's ranges (all 0) do not apply to aircraft
    gUnit[1].Target = -1;
    f.AAAHold = 1;
    EXPECT_FALSE(FiresAt(1, 0, 14));
}

TEST_F(ReactionFireTest, ArmourHoldsFireAtALoneSoftTargetFarAway)
{
    MakeTank(1);
    Arm(1, 0, kGun, 20, 20);
    gLoc[0].X = 22;  // 12 hexes
    // In view: a threat only when the range is below Random(10) + 10.
    EXPECT_FALSE(FiresAt(1, 0, 0));
    EXPECT_FALSE(FiresAt(1, 0, 2));
    // A target that carries an anti-tank missile is always answered...
    Arm(0, 0, kAtgm, 4);
    EXPECT_TRUE(FiresAt(1, 0, 14));
}

TEST_F(ReactionFireTest, ArmourAnswersInfantryThatCanPierceItsSide)
{
    MakeTank(1);
    Arm(1, 0, kGun, 20, 20);
    gLoc[0].X = 22;  // 12 hexes
    constexpr int kLaw = 14;
    Weapon(kLaw, 2, 3, 50, 15).Penetration[AmmoAP] = 30;  // below the side armour of 40
    WeaponCache[kLaw].Kill[AmmoAP] = 5;
    Arm(0, 0, kLaw, 0, 4);
    EXPECT_FALSE(FiresAt(1, 0, 0));
    WeaponCache[kLaw].Penetration[AmmoAP] = 90;  // through it: 90 falls to 42 at 12 of its 15 hexes
    EXPECT_TRUE(FiresAt(1, 0, 0));
}

TEST_F(ReactionFireTest, ArmourAlwaysAnswersArmour)
{
    MakeTank(1);
    Arm(1, 0, kGun, 20, 20);
    MakeTank(0);
    gLoc[0].X = 13;  // 3 hexes
    EXPECT_TRUE(FiresAt(1, 0, 0));
}

TEST_F(ReactionFireTest, ReadyInfantryNextToATankClosesIn)
{
    MakeTank(0);
    gLoc[0].X = 11;
    std::int16_t result = -1;
    EXPECT_FALSE(FiresAt(1, 0, 3, &result));  // Random(6) = 3 above suppression 0: assault instead of fire
    EXPECT_EQ(result, 1);
    gUnit[1].Suppression = 3;  // 3 is not above 3: no assault
    FiresAt(1, 0, 3, &result);
    EXPECT_EQ(result, ShotFiredFlag ? 1 : 0);
}

TEST_F(ReactionFireTest, AUnitThatFiredALotRarelySwitchesTarget)
{
    gUnit[1].RateOfFire = 12;  // six shots a turn, four of them fired
    gUnit[1].ShotsFired = 4;
    EXPECT_FALSE(FiresAt(1, 0, 3));   // Random(15) = 3 below 4 shots
    EXPECT_TRUE(FiresAt(1, 0, 14));   // 14 is not
    Soldier(0, 14, 10, 0);            // a fresh target: the order's hits may have thinned or hidden it
    gUnit[1].Target = 0;              // its own target: no switching test
    gUnit[1].ShotsAtTarget = 3;
    ReactionFireAt(1, 0);
    // the ranging count stays on the same target (and counts the order's first shot)
    EXPECT_EQ(+gUnit[1].ShotsAtTarget, ShotFiredFlag ? 4 : 3);
}

TEST_F(ReactionFireTest, RetreatingTargetsBeyondFourHexesOnlyInTheRetreatPhase)
{
    gUnit[0].Status = 2;
    gLoc[0].X = 16;  // 6 hexes
    EXPECT_FALSE(FiresAt(1, 0, 14));
    RetreatPhaseActive = 1;
    EXPECT_TRUE(FiresAt(1, 0, 14));
    RetreatPhaseActive = 0;
    Soldier(0, 13, 10, 0).Status = 2;  // a fresh target: the order's hits may have thinned or hidden it
    gUnit[1].Target = -1;
    gLoc[0].X = 13;  // within 4 hexes at any time
    EXPECT_TRUE(FiresAt(1, 0, 14));
}

// The follow-up of a movement pass: an enemy that answered the mover is
// spotted by the mover's side, and a formation-mate that sees it answers too.
TEST_F(ReactionFireTest, AFormationMateAnswersTheUnitThatFired)
{
    // Unit 0 moved next to an enemy tank; infantry 1 closes in on it (result 1).
    MakeTank(0);
    gLoc[0].X = 11;
    gUnit[0].Formation = 5;
    Reactor(2, 6, 10, 0).Formation = 5;  // a formation-mate 4 hexes from unit 1
    gUnit[2].HullFacing = 0;
    Reactor(3, 6, 12, 0).Formation = 6;  // another formation: spots, holds its fire
    gUnit[3].HullFacing = 0;
    Hide(1);
    gLoc[1].Hidden = 0;  // in view, so every enemy with a line spots it
    ScriptedRandom draws(std::vector<std::uint32_t>(2000, 3));
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[2][1], 1);
    EXPECT_EQ(gLosList[3][1], 1);
    const std::int16_t mate = gUnit[2].Target, other = gUnit[3].Target;  // packed: copied first
    EXPECT_TRUE(mate == 1 || mate == kTargetAreaFire);  // the mate was given the fire order
    EXPECT_EQ(other, -1);  // not of the formation
}

// A formation-mate that sees the enemy but holds its fire lays smoke three
// quarters of the way toward it, when it has smoke rounds and the last shot
// came from more than 5 hexes.
TEST_F(ReactionFireTest, AFormationMateThatHoldsFireLaysSmoke)
{
    for (const int lastRange : {8, 5}) {
        SetUp();
        MakeTank(0);
        gLoc[0].X = 11;  // moved next to the enemy infantry, which closes in (result 1)
        gUnit[0].Formation = 5;
        Reactor(2, 1, 10, 0).Formation = 5;  // a tank 9 hexes from the enemy
        MakeTank(2);
        gUnit[2].HullFacing = 0;
        Arm(2, 0, kGun, 20, 20);
        gUnit[2].SmokeAmmo = 3;
        Hide(2);  // hidden armour holds fire at soft targets beyond 5 hexes
        LastShotRange = static_cast<std::int16_t>(lastRange);
        ScriptedRandom draws(std::vector<std::uint32_t>(2000, 3));
        UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
        const std::int16_t target = gUnit[2].Target;
        EXPECT_EQ(gLosList[2][1], 1) << lastRange;
        if (lastRange > 5) {
            EXPECT_EQ(target, kTargetLaySmoke);
            EXPECT_EQ(+gUnit[2].TargetX, 7);  // three quarters of the way from column 1 to 10
            EXPECT_EQ(+gUnit[2].TargetY, 10);
        } else {
            EXPECT_EQ(target, -1);
        }
    }
}

} // namespace
