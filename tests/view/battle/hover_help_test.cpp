// Hover help: the help table and who is under the pointer on the map.
#include <string>

#include <gtest/gtest.h>

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

#include "game/view/battle/hover_help.h"

namespace {

// Checks the two lookups behind the hover help: a text by its button id, and a unit by its hex and
// the height within it. Both read global tables, so each test clears them before it starts and
// again when it is done.
TEST(HoverHelp, TextsAreCutAndLookupsSkipEmptyTexts)
{
    ClearButtonHelp();
    SetButtonHelp(7, "%s", std::string(300, 'x').c_str());
    SetButtonHelp(9, "%s", "");
    ASSERT_NE(FindButtonHelp(7), nullptr);
    EXPECT_EQ(std::string(FindButtonHelp(7)), std::string(kButtonHelpTextSize - 1, 'x'));
    EXPECT_EQ(FindButtonHelp(9), nullptr);
    EXPECT_EQ(ButtonHelpCount, 2);
    SetButtonHelp(7, "again %d", 2);  // the id keeps its entry
    EXPECT_STREQ(FindButtonHelp(7), "again 2");
    EXPECT_EQ(ButtonHelpCount, 2);
    // Ids 7 and 9 already hold two entries, so this many new ids overrun the table by two and the
    // last one finds no room.
    for (int id = 100; id < 100 + kButtonHelpEntries; ++id) SetButtonHelp(static_cast<std::int16_t>(id), "h");
    EXPECT_EQ(FindButtonHelp(100 + kButtonHelpEntries - 1), nullptr);  // a full table drops new ids
    ClearButtonHelp();
    EXPECT_EQ(FindButtonHelp(7), nullptr);
    EXPECT_EQ(ShownHelpId, 0);
}

TEST(HoverHelp, TheStackBandsNameTheUnitsTopToBottomAndHideTheUnseen)
{
    ClearUnitTables();
    for (int u = 0; u < 3; ++u) {
        gUnit[u].InUse = 1;
        gLoc[u].X = 5;
        gLoc[u].Y = 6;
        // Units 0 and 1 form a stack of two; unit 2 gets the same values here and is moved away
        // below.
        gLoc[u].StackIndex = static_cast<std::uint8_t>(u);
        gLoc[u].StackCount = 2;
        gLoc[u].Side = 0;
        gLoc[u].Hidden = 0;
    }
    gLoc[2].X = 7;  // alone on its hex, an enemy not seen
    gLoc[2].StackIndex = 0;
    gLoc[2].StackCount = 1;
    gLoc[2].Side = 1;
    gLoc[2].Hidden = 1;
    UnitCount = 3;
    CurrentSide = 0;
    EXPECT_EQ(UnitUnderPointer(5, 6, 10), 0);
    EXPECT_EQ(UnitUnderPointer(5, 6, 49), 0);
    // Two units split the height in half: 49 still belongs to unit 0, and 50 is the first value of
    // unit 1.
    EXPECT_EQ(UnitUnderPointer(5, 6, 50), 1);
    EXPECT_EQ(UnitUnderPointer(5, 6, 99), 1);
    EXPECT_EQ(UnitUnderPointer(7, 6, 40), -1);
    CurrentSide = 1;
    EXPECT_EQ(UnitUnderPointer(7, 6, 40), 2);
    CurrentSide = 0;
    ClearUnitTables();
    UnitCount = 0;
}

} // namespace
