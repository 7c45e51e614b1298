/*
 * These tests pin down the number-text cleaning, the name lookups and the formation membership
 * check, each by feeding small inputs and comparing exact results. Nothing is loaded from disk:
 * the lookups that need data get a freshly built table or record, changed in place between checks.
 */
#include <memory>

#include <gtest/gtest.h>

#include "tools/unitdb/model/ob_names.h"

using namespace unitdb;

TEST(ObNames, ClampNumberText)
{
    struct Case {
        int min, max;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {0, 255, "300", "255"}, {0, 255, "-7", "0"}, {0, 99, "4x2", "42"}, {0, 99, "", "0"},
        {-128, 127, " -12 ", "-12"}, {1, 12, "0", "1"}, {0, 65535, "65535", "65535"},
    };
    // Stray letters and blanks are dropped first and the number is clamped after, so "4x2" becomes
    // 42, and an empty text counts as 0 before the range applies.
    for (const Case& c : cases) EXPECT_EQ(ClampNumberText(c.min, c.max, c.text), c.expected) << c.text;
    // A misplaced, doubled or lone minus throws, and so does a number too big for a 32-bit int; it
    // is not clamped to 10.
    for (const char* bad : {"1-2", "-", "--3", "99999999999"}) {
        EXPECT_THROW(ClampNumberText(0, 10, bad), NumberTextError) << bad;
    }
    EXPECT_EQ(DigitsOnly(""), "0");
    EXPECT_EQ(DigitsOnly("a1-b2"), "1-2");
}

TEST(ObNames, Lookups)
{
    ObNameTables names;
    EXPECT_EQ(NationName(names, 0), "Unknown");
    EXPECT_EQ(NationName(names, 100), "Unknown");
    // Entry 12 is a valid index, so a fresh table answers with its placeholder, not with
    // "Unknown".
    EXPECT_EQ(NationName(names, 12), "*NO INI FILE!*");
    names.nationNames[12] = "U.S.Army";
    EXPECT_EQ(NationName(names, 12), "U.S.Army");
    EXPECT_EQ(MoveClassName(1), "UNKNOWN");
    EXPECT_EQ(MoveClassName(4), "Track");
    EXPECT_EQ(BuyPageName(10), "Battalion HQ.");
    EXPECT_EQ(BuyPageName(6), "Unknown");
    EXPECT_EQ(FormationTypeName(5), "Bn HQ");
    EXPECT_EQ(FormationTypeName(6), "Unknown");
    // The trailing blank belongs to the expected text.
    EXPECT_EQ(WeaponClassName(24), "Top Attack HEAT-Inertial Guidance ");
    EXPECT_EQ(WeaponClassName(25), "Explosives ");
    EXPECT_EQ(WeaponClassName(0), "Unknown Class");
    EXPECT_EQ(WeaponClassName(26), "Unknown Class");
}

TEST(ObNames, UnitInAnyFormation)
{
    auto record = std::make_unique<OBRecord>();
    // The last slot of the last formation: the search must reach both ends.
    record->formations[999].members[9] = 17;
    record->formations[3].members[0] = 1005;
    EXPECT_TRUE(IsUnitInAnyFormation(*record, 17));
    EXPECT_TRUE(IsUnitInAnyFormation(*record, 1005));
    EXPECT_FALSE(IsUnitInAnyFormation(*record, 18));
    record->formations[0].members[0] = 18;   // entry 0 is no formation
    EXPECT_FALSE(IsUnitInAnyFormation(*record, 18));
}
