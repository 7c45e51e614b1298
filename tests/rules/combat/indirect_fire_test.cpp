// Fire at a hex: where the shell lands, smoke, cluster rounds, minelets and
// the volleys of a bombarding unit.
#include "tests/common/combat_fixture.h"

#include "game/rules/combat/artillery_display.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/indirect_fire.h"
#include "game/rules/combat/minefields.h"
#include "game/data/flow/battle_state.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

class IndirectFireTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        ImpactQueue = ImpactQueueRecord{};
        gCombatMarks.LastImpactX = gCombatMarks.LastImpactY = gCombatMarks.LastBombardImpactX = gCombatMarks.LastBombardImpactY = 0;
        shownWords_.push_back("impact");
        ScenarioState.Turn = 1;
        Weapon(3, 7, 6, 20, 150);   // a howitzer
        Weapon(6, 8, 3, 10, 2);     // a flame thrower
        Weapon(7, 14, 6, 12, 220);  // cluster rockets
        Weapon(8, 15, 2, 10, 220);  // minelets
        WeaponCache[3].Kill[0] = 12;
        PlaceUnit(0, 5, 20, 0, 6);  // a battery
        std::snprintf(gUnit[0].Name, sizeof gUnit[0].Name, "Battery");
        gUnit[0].Experience = 50;
        gUnit[0].RateOfFire = 4;
        Arm(0, 0, 3, 10);
        PlaceUnit(1, 20, 20, 0, 63);  // its forward observer
        gUnit[1].Experience = 60;
        gUnit[0].Spotter = 1;
        Order(0, kTargetBombardHex, 30, 20);
    }
    static void Order(int u, std::int16_t code, int x, int y)
    {
        gUnit[u].Target = code;
        gUnit[u].TargetX = static_cast<std::uint8_t>(x);
        gUnit[u].TargetY = static_cast<std::uint8_t>(y);
    }
    std::string LastShotTo() const
    {
        for (auto it = ShownLines().rbegin(); it != ShownLines().rend(); ++it)
            if (it->rfind("shot ", 0) == 0) return *it;
        return "";
    }
};

TEST_F(IndirectFireTest, ARetreatingObserverIsDroppedForGood)
{
    gUnit[1].Status = StatusRetreating;
    IndirectFireAtHex(0, 0, 30, 20);
    EXPECT_EQ(static_cast<int>(gUnit[0].Spotter), -1);
    EXPECT_TRUE(Shown("print 4 4 Battery has no spotter\n"));
}

TEST_F(IndirectFireTest, FlameAndCloseTargetsNeverScatter)
{
    struct Case {
        const char* name;
        int weapon, tx, ty;
    } cases[] = {
        {"flame at 4 hexes", 6, 9, 20},
        {"howitzer at 1 hex", 3, 6, 20},
        {"howitzer in its own hex", 3, 5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm(0, 0, c.weapon, 10);
        gUnit[0].Spotter = 0;  // its own observer, with a line to the hex
        Order(0, kTargetBombardHex, c.tx, c.ty);
        gUnit[0].ShotsAtTarget = 0;
        ShotFiredFlag = AmmoCountedFlag = 0;
        gCombatMarks.LastBombardImpactX = gCombatMarks.LastBombardImpactY = 0;
        ScriptedRandom r(std::vector<std::uint32_t>(60, 1));  // every chance that could move the shell
        IndirectFireAtHex(0, 0, static_cast<std::int16_t>(c.tx), static_cast<std::int16_t>(c.ty));
        EXPECT_EQ(gCombatMarks.LastBombardImpactX, c.tx);
        EXPECT_EQ(gCombatMarks.LastBombardImpactY, c.ty);
        EXPECT_EQ(gCombatMarks.LastImpactX, c.tx);
        EXPECT_EQ(ShotFiredFlag, 1);
    }
}

TEST_F(IndirectFireTest, OffMapArtilleryCountsAsFarAway)
{
    gUnit[0].OffMap = 1;
    gLoc[0].X = gLoc[0].Y = -1;
    Order(0, kTargetBombardHex, 8, 20);
    IndirectFireAtHex(0, 0, 8, 20);
    EXPECT_TRUE(Shown("print 4 4 Battery firing BOMBARDMENT\n"));
    // A battery on the map as close gets the short-range message instead.
    display_.Clear();
    gUnit[0].OffMap = 0;
    gLoc[0].X = 5;
    gLoc[0].Y = 20;
    Order(0, kTargetBombardHex, 8, 20);
    ShotFiredFlag = AmmoCountedFlag = 0;
    IndirectFireAtHex(0, 0, 8, 20);
    EXPECT_TRUE(Shown("print 4 4 Battery attacking hex\n"));
}

TEST_F(IndirectFireTest, FastArtilleryQueuesImpactsAndAFullQueueOverwritesItsLast)
{
    gPref[PREF_FAST_ART] = 1;
    IndirectFireAtHex(0, 0, 30, 20);
    ASSERT_EQ(ImpactQueue.Count, 1);
    EXPECT_EQ(ImpactQueue.Entry[0].X, gCombatMarks.LastBombardImpactX);
    EXPECT_EQ(ImpactQueue.Entry[0].Picture, 1548);
    EXPECT_EQ(LastShotTo(), "");  // nothing drawn while the volleys fire
    for (int n = 0; n < 60; ++n) QueueImpact(static_cast<std::int16_t>(n), 1, 1, 1, 0);
    EXPECT_EQ(ImpactQueue.Count, kImpactQueueSize);
    EXPECT_EQ(ImpactQueue.Entry[kImpactQueueSize - 1].X, 59);
    EXPECT_EQ(ImpactQueue.Entry[kImpactQueueSize - 2].X, 47);
}

TEST_F(IndirectFireTest, WithoutFastArtilleryTheShellIsDrawnAtOnce)
{
    IndirectFireAtHex(0, 0, 30, 20);
    EXPECT_EQ(ImpactQueue.Count, 0);
    EXPECT_EQ(LastShotTo(), "shot " + At(gCombatMarks.LastBombardImpactX, gCombatMarks.LastBombardImpactY) +
                                At(gCombatMarks.LastBombardImpactX, gCombatMarks.LastBombardImpactY) + "1 1548");
    EXPECT_EQ(static_cast<int>(gUnit[0].Ammo[0][0]), 9);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 1);
    EXPECT_EQ(LastShotRange, 99);
}

TEST_F(IndirectFireTest, TheRangingLimitAndEmptyRacksEndTheMission)
{
    gUnit[0].ShotsAtTarget = 5;  // above its 4 volleys
    IndirectFireAtHex(0, 0, 30, 20);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 0);
    Order(0, kTargetBombardHex, 30, 20);
    gUnit[0].Ammo[0][0] = 0;
    IndirectFireAtHex(0, 0, 30, 20);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
    Order(0, kTargetBombardHex, 30, 20);
    ShotFiredFlag = 1;  // a later slot of an order that has fired keeps its target
    IndirectFireAtHex(0, 0, 30, 20);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), kTargetBombardHex);
}

TEST_F(IndirectFireTest, ImpactsStayInsideTheMapBand)
{
    Order(0, kTargetBombardHex, 38, 38);
    for (int n = 0; n < 20; ++n) {
        gUnit[0].ShotsAtTarget = 1;
        ShotFiredFlag = 1;
        ScriptedRandom r(std::vector<std::uint32_t>(80, 5));
        IndirectFireAtHex(0, 0, 38, 38);
        EXPECT_GE(gCombatMarks.LastBombardImpactX, 1);
        EXPECT_LE(gCombatMarks.LastBombardImpactX, MapWidth - 2);
        EXPECT_GE(gCombatMarks.LastBombardImpactY, 1);
        EXPECT_LE(gCombatMarks.LastBombardImpactY, MapHeight - 2);
    }
}

TEST_F(IndirectFireTest, TheObserverLearnsOnlyThroughALeader)
{
    gUnit[1].Experience = 10;
    // Observer links of -1 (a commander lost) name no leader: nothing is raised.
    gUnit[1].LeaderLink = -1;
    gLeader[0].Command[1] = 40;
    {
        ScriptedRandom r(std::vector<std::uint32_t>(80, 98));
        IndirectFireAtHex(0, 0, 30, 20);
    }
    EXPECT_EQ(static_cast<int>(gLeader[0].Command[1]), 40);
    for (const auto& l : gLeader) EXPECT_LE(l.Command[1], 40);
    Order(0, kTargetBombardHex, 30, 20);
    gUnit[0].ShotsAtTarget = 0;
    ShotFiredFlag = AmmoCountedFlag = 0;
    gUnit[1].LeaderLink = 1;
    gLeader[1].Command[1] = 40;
    {
        ScriptedRandom r(std::vector<std::uint32_t>(80, 79));
        IndirectFireAtHex(0, 0, 30, 20);
    }
    EXPECT_EQ(static_cast<int>(gLeader[1].Command[1]), 41);
}

// One mission's first shell with the scripted generator: the scatter level,
// the observer's learning, the priority roll, the short-range test, the
// scatter walk, the repeated-impact step and the smoke, in draw order.
TEST_F(IndirectFireTest, OneShellsDrawsInOrder)
{
    PlaceUnit(2, 30, 20, 1, 1);  // an enemy in view at the target hex
    Order(0, kTargetBombardHex, 30, 20);
    gUnit[1].LeaderLink = 0;
    ScriptedRandom r({
        70,  // Random(99) above the observer's 60: the battery learns from its observer
        0,   // the battery's own leader's gains for the learning (Random(2) each):
        0,   //   experience, then the infantry, artillery and armour ratings
        0,
        0,
        10,  // Random(80) above the leader's rating 0: it gains a point
        5,   // Random(200) at most 60: a unit in view makes the hex a priority (S = 2)
        0,   // the scatter walk: one step right
        0,   // and another
        3,   // RandomRange1(5) is 4: not exactly on the target hex
        0,   // Random(100) is not 20: the battery stays hidden
        1,   // Random(3) below 2: smoke at the impact
    });
    IndirectFireAtHex(0, 0, 30, 20);
    const std::vector<std::int32_t> expected{99, 2, 2, 2, 2, 80, 200, 6, 6, 5, 100, 3};
    ASSERT_GE(r.Requests().size(), expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(r.Requests().begin(), r.Requests().begin() + 12), expected);
    EXPECT_EQ(gCombatMarks.LastBombardImpactX, 32);
    EXPECT_EQ(gCombatMarks.LastBombardImpactY, 20);
    EXPECT_EQ(static_cast<int>(gLeader[0].Command[1]), 1);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 1);
}

TEST_F(IndirectFireTest, LaterShellsSpreadAndARepeatedImpactMovesOn)
{
    gUnit[0].ShotsAtTarget = 1;
    ShotFiredFlag = 1;
    gCombatMarks.LastBombardImpactX = 30;
    gCombatMarks.LastBombardImpactY = 20;
    ScriptedRandom r({
        2,   // Random(100) not above the battery's 50
        10,  // nor above the observer's 60: scatter level 2
        10,  // spread: Random(99) not above 66, k = 2
        0, 0, 0, 0,  // the spread lands on the target hex
        0,   // RandomRange1(5) = 1: exactly on the target hex
        0,   // which the last shell struck: step right
        0,   // Random(100) is not 20: the battery stays hidden
    });
    IndirectFireAtHex(0, 0, 30, 20);
    const std::vector<std::int32_t> expected{100, 100, 99, 2, 2, 2, 2, 5, 6, 100};
    ASSERT_GE(r.Requests().size(), expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(r.Requests().begin(), r.Requests().begin() + 10), expected);
    EXPECT_EQ(gCombatMarks.LastBombardImpactX, 31);
    EXPECT_EQ(gCombatMarks.LastBombardImpactY, 20);
}

TEST_F(IndirectFireTest, ASmokeOrderOfSeveralSlotsLaysALine)
{
    gUnit[0].SmokeAmmo = 5;
    gPref[PREF_ANIM_LEVEL] = 1;  // every slot's shell is drawn
    for (int k = 1; k < 4; ++k) Arm(0, k, 3, 10);
    Order(0, kTargetFireSmoke, 30, 20);
    ScriptedRandom r(std::vector<std::uint32_t>(40, 0));
    for (std::int16_t slot = 0; slot < 4; ++slot) FireSmoke(0, slot, 30, 20);
    EXPECT_EQ(static_cast<int>(gUnit[0].SmokeAmmo), 4);  // the first shell of the order uses the one round
    const int fx = gCombatMarks.LastImpactX, fy = gCombatMarks.LastImpactY;
    std::vector<std::string> shots;
    for (const std::string& s : ShownLines())
        if (s.rfind("shot ", 0) == 0) shots.push_back(s);
    ASSERT_EQ(shots.size(), 4u);
    const int rows[4] = {0, -1, 1, 2};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shots[static_cast<std::size_t>(k)],
                  "shot " + At(fx, fy + rows[k]) + At(fx, fy + rows[k]) + "1 1500");
}

// At the fullest animation a smoke shell is drawn flying from the battery, not dropping at the impact.
TEST_F(IndirectFireTest, ASmokeShellFliesFromTheFirerAtFullAnimation)
{
    gUnit[0].SmokeAmmo = 5;
    gPref[PREF_ANIM_LEVEL] = 2;
    gPref[PREF_FAST_ART] = 0;
    Order(0, kTargetFireSmoke, 30, 20);
    ScriptedRandom r(std::vector<std::uint32_t>(40, 0));
    FireSmoke(0, 0, 30, 20);
    EXPECT_EQ(LastShotTo(), "shot " + At(5, 20) + At(gCombatMarks.LastImpactX, gCombatMarks.LastImpactY) + "1 1500");
}

TEST_F(IndirectFireTest, LaterSmokeShellsAreClampedToTheMap)
{
    gUnit[0].SmokeAmmo = 5;
    for (int k = 1; k < 4; ++k) Arm(0, k, 3, 10);
    Order(0, kTargetFireSmoke, 30, 1);
    gLoc[0].X = 30;
    gLoc[0].Y = 2;  // one hex away: no scatter
    FireSmoke(0, 0, 30, 1);
    ASSERT_EQ(gCombatMarks.LastImpactY, 1);
    FireSmoke(0, 1, 30, 1);  // one row above the first impact would leave the map
    EXPECT_EQ(LastShotTo(), "shot " + At(30, 1) + At(30, 1) + "1 1500");
    EXPECT_GT(gSmoke[HexIndex(30, 1)] + +gBlock[HexIndex(30, 1)].SmokeFire, 0);
}

TEST_F(IndirectFireTest, VolleysPerTurnByClass)
{
    struct Case {
        int unitClass, rate, volleys;
    } cases[] = {
        {6, 4, 4},    {31, 6, 6},  {43, 7, 7},  {5, 4, 4},   {5, 5, 6},   {200, 8, 9}, {50, 0, 9},
        {210, 8, 1},  {211, 0, 1}, {211, 3, 2}, {211, 9, 3}, {133, 2, 2}, {6, 0, 0},
    };
    for (const Case& c : cases) {
        gUnit[0].UnitClass = static_cast<std::uint8_t>(c.unitClass);
        gUnit[0].RateOfFire = static_cast<std::uint8_t>(c.rate);
        EXPECT_EQ(VolleysPerTurn(0), c.volleys) << "class " << c.unitClass << " rate " << c.rate;
    }
    EXPECT_EQ(VolleysPerTurn(-1), 0);
    EXPECT_EQ(VolleysPerTurn(1000), 0);
}

// The blast of the impact still falls on the impact hex; the rockets' own
// strikes fall on the six hexes around it only.
TEST_F(IndirectFireTest, AClusterRocketStrikesTheSixHexesAroundTheImpact)
{
    gPref[PREF_MORALE] = 0;  // every suppression counts: nobody leaves Ready
    Arm(0, 0, 7, 10);
    gUnit[0].UnitClass = 31;
    gUnit[0].OffMap = 1;
    gUnit[0].ShotsAtTarget = 1;  // a known target: the rockets spread around it
    Order(0, kTargetBombardHex, 30, 20);
    auto tanks = [] {
        PlaceUnit(2, 30, 20, 1, 13, 3);  // a tank on the impact hex
        PlaceUnit(3, 31, 20, 1, 13, 3);  // and one beside it
        for (int n : {2, 3}) gUnit[n].Armour[FacingHullSide1][AmmoAP] = 50;
    };
    tanks();
    int blastOnly[2];
    {
        ScriptedRandom r(std::vector<std::uint32_t>(400, 0));
        ClusterRoundFlag = 1;
        HitEffectAtHex(30, 20, -1, 0, 7, AmmoHE);
        ClusterRoundFlag = 0;
        blastOnly[0] = gUnit[2].Suppression;
        blastOnly[1] = gUnit[3].Suppression;
    }
    tanks();
    ScriptedRandom r(std::vector<std::uint32_t>(400, 0));  // no scatter: the impact is the target hex
    ClusterFireAtHex(0, 0, 30, 20);
    EXPECT_TRUE(Shown("impact 30 20 6415 6 2"));
    EXPECT_EQ(static_cast<int>(gUnit[2].Suppression), blastOnly[0]);
    EXPECT_GT(static_cast<int>(gUnit[3].Suppression), blastOnly[1]);
    EXPECT_EQ(ClusterRoundFlag, 0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Ammo[0][0]), 9);  // one round, counted once
}

TEST_F(IndirectFireTest, MineletsMarkAndThickenAField)
{
    ViewingSide = 1;
    {
        ScriptedRandom r({6});
        ScatterMinelets(12, 12);
    }
    const int hex = HexIndex(12, 12);
    EXPECT_EQ(gMine[hex], 1);
    EXPECT_EQ(gMineDetect[hex], 1);
    const std::int16_t m = FindMinefieldObject(12, 12);
    ASSERT_EQ(m, kObstacleLast);  // the last free marker slot
    EXPECT_EQ(static_cast<int>(gLoc[m].TurretFacing), 10);
    EXPECT_EQ(static_cast<int>(gLoc[m].HullPicture), 1426);
    EXPECT_EQ(static_cast<int>(gLoc[m].Side), 1);
    EXPECT_EQ(static_cast<int>(gLoc[m].HullFacing), 5);
    EXPECT_EQ(static_cast<int>(gLoc[m].TurretPicture), -1);
    struct Step {
        std::uint32_t draw;
        int density, picture;
    } steps[] = {{6, 20, 1427}, {0, 24, 1427}, {6, 30, 1428}, {6, 30, 1428}};
    for (const Step& s : steps) {
        ScriptedRandom r({s.draw});
        ScatterMinelets(12, 12);
        EXPECT_EQ(FindMinefieldObject(12, 12), m);
        EXPECT_EQ(static_cast<int>(gLoc[m].TurretFacing), s.density);
        EXPECT_EQ(static_cast<int>(gLoc[m].HullPicture), s.picture);
    }
}

TEST_F(IndirectFireTest, MineletsSkipWireTheMapEdgeAndAFullTable)
{
    gWire[HexIndex(12, 12)] = 1;
    ScatterMinelets(12, 12);
    EXPECT_EQ(gMine[HexIndex(12, 12)], 0);
    ScatterMinelets(0, 5);
    EXPECT_EQ(gMine[HexIndex(0, 5)], 0);
    for (int n = kObstacleFirst; n <= kObstacleLast; ++n) {
        gLoc[n].X = 1;
        gLoc[n].Y = 1;
        gLoc[n].TurretFacing = 1000;  // wire objects fill the table
    }
    ScatterMinelets(14, 14);
    EXPECT_EQ(gMine[HexIndex(14, 14)], 1);  // still mined, but no marker to place
    EXPECT_EQ(FindMinefieldObject(14, 14), -1);
    ScriptedRandom low({96});
    MaybeScatterMinelets(16, 16);
    EXPECT_EQ(gMine[HexIndex(16, 16)], 1);
    ScriptedRandom high({95});
    MaybeScatterMinelets(18, 18);
    EXPECT_EQ(gMine[HexIndex(18, 18)], 0);
}
