#include <algorithm>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"

#include "game/rules/combat/hit_resolution.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/combat_fixture.h"

namespace {

// A tracked, armoured, crewed class that is neither aircraft nor soft.
int TankClass()
{
    for (int c = 1; c < kUnitClasses; ++c) {
        const int kind = UnitClassKind[c];
        if (UnitClassMoveType[c] == 3 && kind != 3 && kind != 4 && kind != 5 && !AirClasses(c) && c != 148 &&
            c != 109)
            return c;
    }
    return 1;
}

class HitResolutionTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        gPref[PREF_TANK_TOUGH0] = gPref[PREF_TANK_TOUGH1] = 100;
        ViewingSide = 0;
        ScenarioState.Year = 80;
        shownWords_.push_back("cursorhex");
        shownWords_.push_back("scroll");
        PlaceUnit(0, 5, 5, 0, 1, 0).Experience = 50;
        gUnit[0].Strength = 8;
        WeaponRecord& gun = Weapon(7, 6, 4, 30, 40);
        gun.Penetration[AmmoAP] = 50;
        gun.Penetration[AmmoHE] = 6;
        std::snprintf(gun.Name, sizeof gun.Name, "Gun");
    }

    // A tank at (8, 5) of side 1 with 4 men, the given armour everywhere and the hull side 5 against AP.
    static UnitRecord& Tank(int armour)
    {
        UnitRecord& t = PlaceUnit(1, 8, 5, 1, TankClass(), 3);
        std::snprintf(t.Name, sizeof t.Name, "Tank");
        t.Strength = 4;
        t.Speed = 0;
        t.Survivability = 3;
        std::memset(t.Armour, armour, sizeof t.Armour);
        t.Armour[FacingHullSide1][AmmoAP] = static_cast<std::uint8_t>(std::max(armour, 5));
        return t;
    }

    bool AnyShownWith(const std::string& prefix) const
    {
        return std::any_of(ShownLines().begin(), ShownLines().end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
};

TEST_F(HitResolutionTest, HeatPenetrationBandsByTheHundredRoll)
{
    WeaponRecord& atgm = Weapon(9, 13, 4, 40, 40);
    atgm.Penetration[AmmoHEAT] = 40;
    struct Case {
        std::uint32_t t;        // the RandomRange1(100) result
        std::vector<std::uint32_t> after;
        int expected;
    };
    const Case cases[] = {
        {1, {50}, 8},        {1, {10}, 0},       {2, {}, 8},          {3, {}, 8},       {5, {50}, 13},
        {8, {10}, 10},       {9, {50}, 30},      {17, {10, 1}, 20},   {50, {}, 40},     {95, {}, 40},
        {96, {90, 2, 0}, 44}, {96, {10, 0}, 41}, {100, {3}, 44},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> draws{0, 0, c.t - 1};
        draws.insert(draws.end(), c.after.begin(), c.after.end());
        ScriptedRandom script(draws);
        EXPECT_EQ(WeaponPenetration(9, 3, AmmoHEAT), c.expected) << "t = " << c.t;
        EXPECT_FALSE(script.Exhausted()) << "t = " << c.t;
    }
}

TEST_F(HitResolutionTest, HeatBandsBeforeNineteenSeventyAreHarsher)
{
    ScenarioState.Year = 60;
    WeaponRecord& atgm = Weapon(9, 13, 4, 40, 40);
    atgm.Penetration[AmmoHEAT] = 40;
    ScriptedRandom script({0, 0, 0});  // t = 1: no second roll before 1970
    EXPECT_EQ(WeaponPenetration(9, 3, AmmoHEAT), 0);
    EXPECT_EQ(script.Requests().size(), 3u);
}

TEST_F(HitResolutionTest, EstimateFallsWithRangeAndHeatDoesNot)
{
    WeaponRecord& w = Weapon(9, 6, 4, 40, 40);
    w.Penetration[AmmoHE] = 6;
    w.Penetration[AmmoAP] = 60;
    w.Penetration[AmmoHEAT] = 30;
    struct Case { int range, kind, expected; };
    const Case cases[] = {
        {0, AmmoAP, 60}, {20, AmmoAP, 40}, {40, AmmoAP, 20}, {10, AmmoHEAT, 30}, {40, AmmoHEAT, 30},
        {0, AmmoHE, (18 + 80 * 18 / 100) / 6 + 2}, {0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimatePenetration(9, static_cast<std::int16_t>(c.range), static_cast<std::int16_t>(c.kind)),
                  c.expected) << c.range << " " << c.kind;
    w.Penetration[AmmoAP] = 222;  // fires HEAT
    EXPECT_EQ(EstimatePenetration(9, 40, AmmoAP), 30);
    EXPECT_EQ(EstimatePenetration(500, 1, AmmoAP), 0);
    EXPECT_EQ(WeaponPenetration(-1, 1, AmmoAP), 0);
    EXPECT_EQ(RollPenetration(500, 1, AmmoAP), 0);
}

TEST_F(HitResolutionTest, BadNumbersAndDestroyedTargets)
{
    UnitRecord& t = Tank(5);
    ScriptedRandom script;
    ResolveHit(1000, 7, 3, AmmoAP, 0, -1);
    ResolveHit(1, 500, 3, AmmoAP, 0, -1);
    ResolveHit(1, 7, 3, AmmoAP, 1000, -1);
    ResolveHit(1, 7, 3, 4, 0, -1);
    EXPECT_EQ(+t.Strength, 4);
    EXPECT_TRUE(script.Requests().empty());
    t.Status = StatusDestroyed;
    ResolveHit(1, 7, 3, AmmoAP, 0, -1);
    EXPECT_EQ(+t.Strength, 0);
    EXPECT_EQ(+t.MenLost, 4);
}

// Only a vehicle goes hull-down: a towed gun in the trees takes a hull hit where it falls, a tank
// there has the hit moved off its hull (each pick of the face draws RandomRange1(90)).
TEST_F(HitResolutionTest, OnlyAVehicleInCoverHasHullHitsPickedAgain)
{
    int picks[2] = {0, 0};
    for (bool vehicle : {false, true}) {
        UnitRecord& t = Tank(200);
        t.IsVehicle = vehicle ? 1 : 0;
        SetFlags(8, 5, Terrain::Trees);
        ScriptedRandom script(std::vector<std::uint32_t>(4000, 0));  // every pick strikes the hull
        ResolveHit(1, 7, 3, AmmoAP, 0, -1);
        picks[vehicle] = static_cast<int>(std::count(script.Requests().begin(), script.Requests().end(), 90));
    }
    EXPECT_EQ(picks[0], 1);
    EXPECT_GT(picks[1], 1);
}

TEST_F(HitResolutionTest, IndirectHitsNeverTouchFixedWingAircraft)
{
    for (int c = 0; c < kUnitClasses; ++c) {
        if (!FixedWingClasses(c)) continue;
        UnitRecord& t = Tank(0);
        t.UnitClass = static_cast<std::uint8_t>(c);
        ScriptedRandom script;
        ResolveHit(1, 7, 99, AmmoHE, 0, -1);
        EXPECT_TRUE(script.Requests().empty()) << c;
        EXPECT_EQ(+t.Strength, 4) << c;
        EXPECT_EQ(+t.Suppression, 0) << c;
    }
}

TEST_F(HitResolutionTest, HiddenTargetDestroyedWithoutMessageOrCursor)
{
    for (int hidden = 0; hidden <= 1; ++hidden) {
        display_.Clear();
        UnitRecord& t = Tank(5);
        gLoc[1].Hidden = static_cast<std::uint8_t>(hidden);
        ScriptedRandom script;  // every roll 0: the kill test destroys
        ResolveHit(1, 7, 3, AmmoAP, 0, -1);
        EXPECT_EQ(+t.Status, StatusDestroyed) << hidden;
        EXPECT_EQ(Shown("print 18 14 Tank DESTROYED "), hidden == 0);
        EXPECT_EQ(Shown("cursorhex 8 5"), hidden == 0);
        if (hidden) {
            EXPECT_FALSE(AnyShownWith("print")) << "a hidden unit's hit told";
            EXPECT_FALSE(AnyShownWith("sound"));
            EXPECT_FALSE(AnyShownWith("scroll"));
        } else {
            EXPECT_TRUE(Shown("sound 22"));
            EXPECT_TRUE(Shown("sound 4"));
        }
    }
}

// The end of a penetrating hit is told even for a hidden target; the view and the sound still keep
// its place.
TEST_F(HitResolutionTest, SecondTurretKnockOutKillsTheCrewAndBooksTheMen)
{
    for (int hidden = 0; hidden <= 1; ++hidden) {
        display_.Clear();
        UnitRecord& t = Tank(0);
        t.Survivability = 3;
        t.WeaponKnockedOut[0] = 1;
        gLoc[1].Hidden = static_cast<std::uint8_t>(hidden);
        WeaponCache[7].Warhead = 0;  // no reactive or kill-test luck: only the location effects
        ScriptedRandom script({89, 80});  // the whole budget and a turret part; every later roll 0
        ResolveHit(1, 7, 3, AmmoAP, 0, -1);
        EXPECT_EQ(+t.Strength, 0);
        EXPECT_EQ(+t.MenLost, 4);
        EXPECT_EQ(+t.Status, StatusDestroyed);
        EXPECT_TRUE(Shown("print 18 14 Tank DESTROYED ")) << hidden;
        EXPECT_EQ(Shown("scroll"), hidden == 0);
        EXPECT_EQ(Shown("sound 4"), hidden == 0);
    }
}

TEST_F(HitResolutionTest, LastAdvancedReactiveCellLeavesNone)
{
    UnitRecord& t = Tank(200);  // nothing gets through
    std::memset(t.Era, 11, sizeof t.Era);
    ScriptedRandom script;
    ResolveHit(1, 7, 3, AmmoAP, 0, -1);
    const int spent = static_cast<int>(std::count(std::begin(t.Era), std::end(t.Era), 0));
    EXPECT_EQ(spent, 1);
    EXPECT_EQ(std::count(std::begin(t.Era), std::end(t.Era), 10), 0);
    EXPECT_EQ(+t.Strength, 4);
}

TEST_F(HitResolutionTest, NoFirerIsNoFirer)
{
    UnitRecord& t = Tank(0);
    ScriptedRandom script;
    ResolveHit(1, 7, 99, AmmoHE, -1, -1);
    ResolveHit(1, 999, 2, AmmoHE, -1, -1);  // an ammunition carrier's blast
    EXPECT_LE(+t.Strength, 4);
    DamageFlyingUnit(1, 7, -1, false, AmmoHE);
}

TEST_F(HitResolutionTest, FlyingUnitDamage)
{
    UnitRecord& t = Tank(0);
    t.IsAircraft = 1;
    WeaponCache[7].Kill[AmmoHE] = 10;
    ScriptedRandom script({0, 5, 44, 0, 0, 0, 0});  // d = 0 + 5 + 1, doubled, no armour
    DamageFlyingUnit(1, 7, 0, false, AmmoHE);
    EXPECT_GT(static_cast<int>(t.Damage), 0);
    EXPECT_TRUE(Shown("print 12 4 Tank hit by Weapon 0") || AnyShownWith("print 12 4 Tank hit by"));
}

TEST_F(HitResolutionTest, BailOutNeedsTheFlagAndDryLand)
{
    UnitRecord& t = Tank(5);
    ScriptedRandom script;
    BailOutSurvivors(1, 10);  // no crew-can-bail-out flag
    EXPECT_EQ(+t.Strength, 4);
    t.Equipment = 1;
    SetFlags(8, 5, Terrain::Water);
    BailOutSurvivors(1, 10);
    EXPECT_EQ(+t.Strength, 4);
    EXPECT_TRUE(script.Requests().empty());
    SetFlags(8, 5, 0);
    t.Survivability = 0;
    t.Experience = 0;
    BailOutSurvivors(1, 10);  // a poor vehicle and a green crew: nobody gets out, nothing changes
    EXPECT_EQ(+t.Strength, 4);
    EXPECT_EQ(+t.MenLost, 0);
}

} // namespace

namespace {

// One missile hit, roll by roll: it gets through a reactive cell, fails the kill test and kills two of
// the crew where it went in.
TEST_F(HitResolutionTest, AMissileThroughAReactiveCellTheKillTestAndCrewLosses)
{
    UnitRecord& t = Tank(20);
    std::memset(t.Era, 2, sizeof t.Era);
    WeaponRecord& atgm = Weapon(9, 13, 4, 40, 40);
    atgm.Penetration[AmmoHEAT] = 60;
    std::snprintf(atgm.Name, sizeof atgm.Name, "ATGM");
    ScriptedRandom script({0, 0, 0,      // suppression; no close-range shock
                           89, 0,        // the struck face: the hull
                           0, 0, 10,     // one cell spent, no second; 10 of 16 is not below 3 cells + 1: through
                           0, 0, 50,     // penetration: 60 unchanged
                           99, 9,        // no weak point, no radar hit
                           0, 0, 0, 14,  // the kill test fails
                           99, 99, 99,   // not immobilised, no weapon knocked out
                           0, 0, 0, 0, 0, 0, 99, 99, 99, 99});  // two men lost, then a roll saves the rest
    ResolveHit(1, 9, 3, AmmoHEAT, 0, 80);
    const std::vector<std::int32_t> expected = {300, 3,   125, 90, 100, 300, 99,  16,  4,   4,   100, 100, 10, 6,
                                                300, 6,   15,  100, 100, 100, 100, 5,  300, 100, 100, 5,  300, 100};
    EXPECT_EQ(script.Requests(), expected);
    EXPECT_EQ(+t.Era[FacingHullRear], 1);
    EXPECT_EQ(std::count(std::begin(t.Era), std::end(t.Era), 2), 8);
    EXPECT_TRUE(Shown("print 240 14 Pen 60 Arm 20 @ 0 degrees"));
    EXPECT_TRUE(Shown("print 12 4 REAR hit by ATGM"));
    EXPECT_TRUE(Shown("sound 22"));
    EXPECT_EQ(std::count(ShownLines().begin(), ShownLines().end(), std::string("cursor *")), 3);
    EXPECT_EQ(+t.Strength, 2);
    EXPECT_EQ(+t.MenLost, 2);
    EXPECT_EQ(static_cast<int>(t.Damage), 3);
    EXPECT_LT(+t.Status, StatusDestroyed);
}

} // namespace

namespace {

// A running-gear hit that immobilises a shaken tank whose crew bails out ends there: the empty tank is
// abandoned, not destroyed.
TEST_F(HitResolutionTest, ARunningGearHitWhoseCrewBailsOutLeavesAnAbandonedTank)
{
    UnitRecord& t = Tank(0);
    t.Speed = 4;
    t.Status = StatusRetreating;
    t.Equipment = 1;
    t.Survivability = 9;
    t.Experience = 0;
    t.Suppression = 80;
    gPref[PREF_MORALE] = 1;
    // The crew is made from the nation's crew entry of the starter folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(KRV_GAMEFOLDER);
    ScenarioState.Nation[1] = 12;
    ForgetObImage();
    // Seven rolls 0 put the hit on the running gear; then immobilised (2 of 5, 70 of 100) and all four
    // men get out (15 of 20 beats survivability 9, 0 of 10, 4 of 5).
    ScriptedRandom script({0, 0, 0, 0, 0, 0, 0, 0, 2, 70, 15, 0, 4});
    ResolveHit(1, 7, 3, AmmoAP, 0, -1);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(Shown("print 18 14 Tank IMMOBILISED"));
    EXPECT_EQ(+t.Status, StatusAbandoned);
    EXPECT_FALSE(AnyShownWith("print 18 14 Tank DESTROYED"));
    EXPECT_FALSE(Shown("sound 4"));
}

} // namespace
