#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"

#include "game/rules/combat/damage.h"

#include "tests/common/combat_fixture.h"

namespace {

using namespace Terrain;

class BlastTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        gPref[PREF_INF_TOUGH0] = gPref[PREF_INF_TOUGH1] = 100;
        gPref[PREF_TANK_TOUGH0] = gPref[PREF_TANK_TOUGH1] = 100;
        ViewingSide = 0;
        Squad(0, 2, 10, 0).Experience = 50;  // the firer, far from the impact
        WeaponRecord& shell = Weapon(7, 6, 30, 30, 40);
        shell.Kill[AmmoHE] = 20;
        shell.Penetration[AmmoHE] = 10;
        WeaponRecord& small = Weapon(8, 5, 3, 30, 40);
        small.Kill[AmmoHE] = 10;
        WeaponRecord& heat = Weapon(9, 13, 30, 30, 40);
        heat.Kill[AmmoHE] = 20;
    }

    static UnitRecord& Squad(int n, int x, int y, int side = 1, int unitClass = 1)
    {
        UnitRecord& u = PlaceUnit(n, x, y, side, unitClass);
        std::snprintf(u.Name, sizeof u.Name, "Squad %d", n);
        u.Strength = 10;
        u.Experience = 40;
        u.Size = 2;
        return u;
    }
};

TEST_F(BlastTest, ThreeUnitsAroundOneImpact)
{
    UnitRecord& in = Squad(1, 20, 10);
    UnitRecord& beside = Squad(2, 21, 10);
    UnitRecord& far = Squad(3, 23, 10);
    WeaponCache[7].Kill[AmmoHE] = 120;  // deadly enough that a roll of 98 in 1200 kills
    in.MoveCount = beside.MoveCount = 1;  // squads on the move do not get the still unit's chance to be spared
    // Every roll 98: radius (3 + 30) / 24 = 1, raised to 2 for a warhead of 8 or more; every "above" test passes.
    ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
    HitEffectAtHex(20, 10, 1001, 0, 7, AmmoHE);
    EXPECT_GT(+in.Suppression, 0);
    EXPECT_GT(+beside.Suppression, 0);
    EXPECT_LT(in.Strength + +beside.Strength, 20) << "the struck squads lose men";
    EXPECT_EQ(+far.Suppression, 0) << "three hexes away is outside a radius of 2";
    EXPECT_EQ(+far.Strength, 10);
    EXPECT_EQ(gCombatMarks.SplashHit, 0);
}

TEST_F(BlastTest, RadiusEdgeCases)
{
    struct Case {
        const char* what;
        int weapon, kind, distance;
        bool reached;
    };
    const Case cases[] = {
        {"HEAT has no radius", 9, AmmoHEAT, 1, false},
        {"a warhead below 4 reaches only its hex", 8, AmmoHE, 1, false},
        {"the impact hex itself", 8, AmmoHE, 0, true},
        {"a large shell reaches the next hex", 7, AmmoHE, 1, true},
        {"AP outside cluster fire does nothing", 7, AmmoAP, 0, false},
        {"SABOT does nothing", 7, AmmoSabot, 0, false},
    };
    for (const Case& c : cases) {
        UnitRecord& u = Squad(1, 20 + c.distance, 10);
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
        HitEffectAtHex(20, 10, 1001, 0, static_cast<std::int16_t>(c.weapon), static_cast<std::int16_t>(c.kind));
        EXPECT_EQ(u.Suppression > 0, c.reached) << c.what;
    }
}

TEST_F(BlastTest, HeatNeverStrikesASoftUnitInTheImpactHex)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        UnitRecord& u = Squad(1, 20, 10);
        SeedRandom(seed);
        HitEffectAtHex(20, 10, 1001, 0, 9, AmmoHEAT);
        EXPECT_EQ(+u.Strength, 10) << seed;
    }
}

TEST_F(BlastTest, TheFirerAndItsTargetsAreSpared)
{
    Squad(0, 20, 10, 0).Target = 2;
    UnitRecord& aimed = Squad(1, 20, 10);
    UnitRecord& firersTarget = Squad(2, 20, 10);
    UnitRecord& other = Squad(3, 20, 10);
    ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
    HitEffectAtHex(20, 10, 1, 0, 7, AmmoHE);
    EXPECT_EQ(+gUnit[0].Suppression, 0);
    EXPECT_EQ(+aimed.Suppression, 0);
    EXPECT_EQ(+firersTarget.Suppression, 0);
    EXPECT_GT(+other.Suppression, 0);
}

TEST_F(BlastTest, NoFirerIsNoFirer)
{
    UnitRecord& u = Squad(1, 20, 10);
    ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
    HitEffectAtHex(20, 10, -1, -1, 7, AmmoHE);
    InfantryDamage(1, 20, 4, 0, -1);
    EXPECT_GT(+u.Suppression, 0);
}

TEST_F(BlastTest, ASniperTargetWithoutALuckyRollLosesNobodyToARifle)
{
    UnitRecord& sniper = Squad(1, 4, 10, 1, 45);
    sniper.Strength = 2;
    ScriptedRandom script(std::vector<std::uint32_t>(4000, 1));  // RandomRange1(3) = 2: no lucky roll
    InfantryDamage(1, 20, 2, 0, 0);
    EXPECT_EQ(+sniper.Strength, 2);
    EXPECT_EQ(+sniper.MenLost, 0);
}

TEST_F(BlastTest, CasualtyRollStaysWithinTheStrength)
{
    UnitRecord& u = Squad(1, 20, 10);
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        const int n = CasualtyRoll(1, 8, 60, 200);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, +u.Strength);
    }
    EXPECT_EQ(CasualtyRoll(999, 8, 60, 200), 0);  // beyond the unit count
}

TEST_F(BlastTest, ToughnessBelowOneCountsAsOne)
{
    gPref[PREF_INF_TOUGH1] = 0;  // as a loaded e-mail game may carry it
    Squad(1, 20, 10);
    ScriptedRandom script(std::vector<std::uint32_t>(4000, 5));
    const int n = CasualtyRoll(1, 2, 3, 0);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 10);
    InfantryDamage(1, 3, 2, 0, 0);  // divides by the toughness: must not fault
}

// A firer whose target is the cluster-munition hex order caps the radius at 2 hexes: a tank 3 hexes
// from a 70-warhead impact is outside it.
TEST_F(BlastTest, AClusterHexOrderCapsTheRadiusAtTwoHexes)
{
    WeaponCache[7].Warhead = 70;  // (3 + 70) / 24 = 3 hexes
    gUnit[0].Target = kTargetClusterHex;
    for (int distance : {2, 3}) {
        UnitRecord& tank = PlaceUnit(1, 20 + distance, 10, 1, 13, 3);
        tank.Strength = 4;
        for (auto& facing : tank.Armour) facing[AmmoHE] = facing[AmmoAP] = 40;
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
        HitEffectAtHex(20, 10, 1001, 0, 7, AmmoHE);
        EXPECT_EQ(tank.Suppression > 0, distance == 2) << distance;
    }
}

// A soft unit the blast missed at first has a second chance to be struck, whatever its distance.
TEST_F(BlastTest, AUnitNotStruckAtFirstHasASecondChance)
{
    UnitRecord& squad = Squad(1, 20, 10);
    squad.MoveCount = 1;
    std::vector<std::int32_t> requests;
    {
        ScriptedRandom probe(std::vector<std::uint32_t>(4000, 0));
        HitEffectAtHex(20, 10, 1001, 0, 8, AmmoHE);
        requests = probe.Requests();
    }
    const auto first = std::find(requests.begin(), requests.end(), 99);
    ASSERT_NE(first, requests.end());
    Squad(1, 20, 10).MoveCount = 1;
    std::vector<std::uint32_t> draws(4000, 0);
    draws[static_cast<std::size_t>(first - requests.begin()) + 1] = 98;  // the first roll misses, the second strikes
    ScriptedRandom script(draws);
    HitEffectAtHex(20, 10, 1001, 0, 8, AmmoHE);
    const auto& r = script.Requests();
    EXPECT_NE(std::find(r.begin(), r.end(), 1200), r.end()) << "the squad's men were never rolled for";
}

// A veteran that counts as not firing loses the cover its firing gave away: in trees, with no warhead,
// a still squad then has no chance of losses at all.
TEST_F(BlastTest, AVeteranCountedAsNotFiringKeepsItsCover)
{
    UnitRecord& squad = Squad(1, 20, 10);
    squad.Experience = 90;
    squad.ShotsFired = 1;
    gBlock[HexIndex(20, 10)].TerrainFlags = static_cast<std::int32_t>(Trees);
    {
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 0));  // the veteran roll passes
        EXPECT_EQ(CasualtyRoll(1, 0, 20, 0), 0);
    }
    ScriptedRandom script({50, 0, 0, 0});  // it does not: the halved cover leaves a chance
    EXPECT_GT(CasualtyRoll(1, 0, 20, 0), 0);
}

// After its first loss a firing squad may stop firing and so take cover again: in trees, with no
// warhead, its next man is then out of reach (chance 25 in 1200 while firing, none when not).
TEST_F(BlastTest, AfterALossTheSquadCountsAsNotFiring)
{
    struct Case {
        std::uint32_t stopRoll;  // Random(100) below experience / 2 (20) stops the firing
        int lost;
    } cases[] = {{0, 1}, {19, 1}, {20, 2}, {99, 2}};
    for (const Case& c : cases) {
        UnitRecord& squad = Squad(1, 20, 10);
        squad.ShotsFired = 1;
        gBlock[HexIndex(20, 10)].TerrainFlags = static_cast<std::int32_t>(Trees);
        std::vector<std::uint32_t> draws(40, 1199);  // every later man is missed
        draws[0] = 0;           // the first man is hit
        draws[1] = c.stopRoll;  // whether the squad stops firing
        draws[2] = 10;          // the second man: hit only while the squad fires
        ScriptedRandom script(draws);
        EXPECT_EQ(CasualtyRoll(1, 0, 20, 0), c.lost) << c.stopRoll;
    }
}

// Only a passenger being thrown out of a hit carrier counts as just unloaded; a squad that left its
// carrier earlier in the turn is hit as any other.
TEST_F(BlastTest, JustUnloadedMeansThrownOutOfAHitCarrier)
{
    for (int mark : {0, 13}) {
        UnitRecord& squad = Squad(1, 4, 10);
        squad.Unloaded = 1;
        squad.ListMark = static_cast<std::uint8_t>(mark);
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 99));
        InfantryDamage(1, 0, 2, 0, 0);  // no kill value: the roll itself kills nobody
        EXPECT_EQ(squad.MenLost > 0, mark == 13) << mark;
    }
}

// A weak round from a rifle (weapon class 1, whatever the struck unit's class) spares the unit it
// struck unless the roll is 30 or less; a struck unit draws the morale roll of 125.
TEST_F(BlastTest, AWeakRifleRoundMostlySparesTheUnitItStrikes)
{
    Weapon(10, 1, 1, 30, 40).Kill[AmmoHE] = 3;  // a rifle
    Weapon(11, 2, 1, 30, 40).Kill[AmmoHE] = 3;  // a light machine gun, as weak
    struct Case {
        int unitClass, weapon;
        bool struck;
    } cases[] = {{1, 11, true}, {2, 10, false}, {1, 10, false}, {2, 11, true}};
    for (const Case& c : cases) {
        Squad(1, 20, 10, 1, c.unitClass).MoveCount = 1;
        gUnit[0].Target = 1001;
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 98));
        HitEffectAtHex(20, 10, 1001, 0, static_cast<std::int16_t>(c.weapon), AmmoHE);
        const auto& asked = script.Requests();
        EXPECT_EQ(std::find(asked.begin(), asked.end(), 125) != asked.end(), c.struck)
            << "unit class " << c.unitClass << ", weapon " << c.weapon;
    }
}

// A badly mauled squad disperses after a shaking hit, unless it is still landing.
TEST_F(BlastTest, ALandingUnitNeverDispersesUnderFire)
{
    for (bool landing : {false, true}) {
        UnitRecord& squad = Squad(1, 4, 10);
        squad.Strength = 3;
        squad.Damage = 9;
        squad.Morale = 99;
        squad.Suppression = 90;
        squad.Landing = landing ? 1 : 0;
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 0));
        InfantryDamage(1, 0, 2, 0, 0);  // no kill value: only the shock
        EXPECT_EQ(squad.Strength == 0, !landing) << (landing ? "landing" : "on the ground");
    }
}

TEST_F(BlastTest, AUnitThatTakesCoverIsHiddenAndNobodysTarget)
{
    int tookCover = 0;
    for (std::uint32_t seed = 1; seed <= 300 && tookCover < 3; ++seed) {
        UnitRecord& u = Squad(1, 6, 10);
        u.Experience = 100;
        u.MoveCount = 1;
        SetFlags(6, 10, Trees);
        Squad(2, 8, 10, 0).Target = 1;
        gUnit[0].Target = 1;
        SeedRandom(seed);
        InfantryDamage(1, 4, 2, 0, 0);
        if (!gLoc[1].Hidden) continue;
        ++tookCover;
        EXPECT_EQ(static_cast<int>(gUnit[2].Target), -1) << seed;
        EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1) << seed;
    }
    EXPECT_GT(tookCover, 0);
}

} // namespace
