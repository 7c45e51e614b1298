/*
 * Checks when an infantry squad goes in against an adjacent tank and what the assault costs it.
 * The fixture places the squad with two HEAT rounds in weapon slot 1, next to an enemy tank that
 * those rounds can penetrate. ScriptedRandom fixes the rolls, InfantryAssault is called directly,
 * and the printed lines, rounds and unit states tell whether the squad went in. Refusals are
 * tested by spoiling one condition at a time.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/combat/close_assault.h"

#include "tests/common/combat_fixture.h"

namespace {

class CloseAssaultTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        ViewingSide = 0;
        UnitRecord& a = PlaceUnit(0, 10, 10, 0, InfantryClass());
        std::snprintf(a.Name, sizeof a.Name, "Squad");
        a.Strength = 8;
        a.Morale = 100;
        a.Experience = 100;
        WeaponRecord& law = Weapon(5, 2, 3, 30, 1);
        std::snprintf(law.Name, sizeof law.Name, "LAW");
        // Penetration 60 against the armour of 20 set below on all nine faces means that armour
        // does not decide these tests.
        law.Penetration[AmmoHEAT] = 60;
        Arm(0, 1, 5, 0, 0, 0, 2);  // HEAT rounds only
        UnitRecord& t = PlaceUnit(1, 11, 10, 1, 13, 3);
        std::snprintf(t.Name, sizeof t.Name, "Tank");
        t.Strength = 4;
        for (int f = 0; f < 9; ++f) t.Armour[f][AmmoAP] = t.Armour[f][AmmoHEAT] = 20;
    }

    // Picks the first ordinary infantry class from the class table, leaving out anti-tank teams,
    // engineers, observers and crews, because some of those are refused by their own rule. Class 1
    // is the fallback if the table has no match.
    static int InfantryClass()
    {
        for (int c = 1; c < kUnitClasses; ++c)
            if (UnitClassKind[c] == KindInfantry && !AntiTankInfantryClasses(c) && !EngineerClasses(c) &&
                !ObserverClasses(c) && c != kCrewClass)
                return c;
        return 1;
    }
};

TEST_F(CloseAssaultTest, AHeatOnlyAntiTankWeaponIsCarriedInAndSpent)
{
    // The script is never handed to the rule; the object takes over the random numbers while it
    // exists, so it has to be alive during the call.
    ScriptedRandom script;  // every roll 0: the bravest squad and the luckiest rolls
    InfantryAssault(0, 1, 1);
    EXPECT_TRUE(Shown("print 12 24 with LAW"));
    EXPECT_EQ(+gUnit[0].Ammo[1][AmmoHEAT], 1);  // the kind the slot fires is the kind spent
    EXPECT_TRUE(Shown("print 12 4 Squad ASSAULTING\n"));
    EXPECT_EQ(+gUnit[1].Status, StatusDestroyed);
}

// Going in counts as movement: spotting sees the assaulter and it cannot dig in this turn.
TEST_F(CloseAssaultTest, AnAssaultMarksTheAssaulterAsMoving)
{
    // Cleared first, so that the 1 read at the end can only come from the assault.
    gUnit[0].DigInBlocked = 0;
    ScriptedRandom script;
    InfantryAssault(0, 1, 1);
    // This assertion ends the test if the squad stayed put, since the flag would then say nothing
    // about assaults.
    ASSERT_TRUE(Shown("print 12 4 Squad ASSAULTING\n"));
    EXPECT_EQ(+gUnit[0].DigInBlocked, 1);
}

// Each refusal must come before the first roll, hence the empty request list, and both HEAT rounds
// must remain. The rounds fired from slot 0 count against the assault even though the weapon
// carried is in slot 1. The last two calls pass an attacker and a defender outside the unit table.
TEST_F(CloseAssaultTest, NoAssaultEdgeCases)
{
    struct Case {
        const char* what;
        void (*setup)();
    };
    const Case cases[] = {
        {"a defender without men", [] { gUnit[1].Strength = 0; }},
        {"a fixed-wing defender", [] { gUnit[1].UnitClass = 44; }},
        {"an attacker on the map's edge row", [] { gLoc[0].Y = 0; }},
        {"slot 0 has fired six times", [] { gUnit[0].WeaponShots[0] = 6; }},
        {"a tank is no assaulting infantry", [] { gUnit[0].UnitClass = 13; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        ScriptedRandom script;
        InfantryAssault(0, 1, 1);
        EXPECT_TRUE(script.Requests().empty()) << c.what;
        EXPECT_EQ(+gUnit[0].Ammo[1][AmmoHEAT], 2) << c.what;
    }
    ScriptedRandom script;
    InfantryAssault(1000, 1, 1);
    InfantryAssault(0, -1, 1);
    EXPECT_TRUE(script.Requests().empty());
}

// The rolls are the same zeros that send the squad in elsewhere, so suppression alone holds it
// back.
TEST_F(CloseAssaultTest, ASuppressedSquadDoesNotGoIn)
{
    gUnit[0].Suppression = 10;
    ScriptedRandom script;
    InfantryAssault(0, 1, 1);  // with the no-fallback flag it does not fire either
    EXPECT_FALSE(Shown("print 12 4 Squad ASSAULTING\n"));
    EXPECT_EQ(+gUnit[0].Ammo[1][AmmoHEAT], 2);
    EXPECT_EQ(+gUnit[1].Status, StatusReady);
}

// Crews, HQs and observers are infantry that go in only 5 times in 100; a rifle squad given the same
// rolls goes in.
TEST_F(CloseAssaultTest, SupportClassesAreRefusedNinetyFiveTimesInAHundred)
{
    for (int unitClass : {55, 63, 229, 243, 54, InfantryClass()}) {
        SetUp();
        gUnit[0].UnitClass = static_cast<std::uint8_t>(unitClass);
        // A roll of 50 fails a chance of 5 in 100 but lets the rifle squad through. That squad
        // comes last in the list as the control.
        ScriptedRandom script(std::vector<std::uint32_t>(200, 50));
        InfantryAssault(0, 1, 1);
        const bool support = unitClass != InfantryClass();
        EXPECT_EQ(Shown("print 12 4 Squad ASSAULTING\n"), !support) << unitClass;
    }
}

} // namespace

// With unlimited ammunition the assault's weapon keeps its rounds.
TEST_F(CloseAssaultTest, UnlimitedAmmunitionSpendsNoRound)
{
    // From two rounds, the limited case leaves 2 - 1 = 1 and the unlimited case leaves 2. The
    // switch is set after SetUp so that the fixture cannot overwrite it.
    for (const auto& [unlimited, left] : {std::pair{0, 1}, std::pair{1, 2}}) {
        SetUp();
        UnlimitedAmmo = static_cast<std::uint8_t>(unlimited);
        ScriptedRandom script;
        InfantryAssault(0, 1, 1);
        EXPECT_EQ(+gUnit[0].Ammo[1][AmmoHEAT], left) << unlimited;
    }
}
