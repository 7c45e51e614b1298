// The record pages' model: stepping, Find, the pick list, the unit and
// weapon pages' show, check and save, Move and the cleared pages.
#include <gtest/gtest.h>

#include "tools/unitdb/model/pick_list.h"
#include "tools/unitdb/model/record_move.h"
#include "tools/unitdb/model/record_pages.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {
namespace {

// Entries run from 1 to last. A long step forward stops at the end, so 245 + 10 gives 249. A long
// step back is not cut to 1: from 10 or 7 it stays put, and 11 is the lowest entry that moves, to
// 1.
TEST(RecordPages, Stepping)
{
    struct Case {
        int current, last;
        Step step;
        int expected;
    } cases[] = {
        {999, 999, Step::Forward, 999},  {998, 999, Step::Forward, 999}, {245, 249, Step::Forward10, 249},
        {5, 249, Step::Forward10, 15},   {1, 999, Step::Back, 1},        {2, 999, Step::Back, 1},
        {10, 999, Step::Back10, 10},     {7, 999, Step::Back10, 7},      {11, 999, Step::Back10, 1},
        {25, 999, Step::Back10, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepEntry(c.current, c.last, c.step), c.expected) << c.current << " of " << c.last;
}

// The index is the entry number itself, so the vector has last + 1 elements and element 0 stays
// blank.
std::vector<std::string> Names(std::initializer_list<std::pair<int, const char*>> named, int last = 999)
{
    std::vector<std::string> v(std::size_t(last) + 1);
    for (auto [n, name] : named) v[std::size_t(n)] = name;
    return v;
}

// The search begins after the current entry and comes round to it last, ignoring case and the
// blanks around the text. From 990 it meets 995 first; from 995 it wraps to 12, though the current
// entry matches too.
TEST(RecordPages, FindWrapsFromAnyEntry)
{
    auto names = Names({{12, "T-55 tank"}, {995, "TANK DESTROYER"}, {500, "Rifle"}});
    EXPECT_EQ(FindEntry(names, 990, "tank"), 995);
    EXPECT_EQ(FindEntry(names, 995, "  Tank "), 12);   // wraps
    EXPECT_EQ(FindEntry(names, 12, "TANK"), 995);
    // Entry 1 with the only match on entry 1 finds it (the wrap used to need entry 2 or more).
    auto first = Names({{1, "Leopard 1"}});
    EXPECT_EQ(FindEntry(first, 1, "leo"), 1);
    EXPECT_EQ(FindEntry(names, 999, "rifle"), 500);   // wraps from the last entry
    EXPECT_EQ(FindEntry(names, 5, "panzer"), std::nullopt);
    // Text that is blank after trimming finds nothing; taken as an empty substring it would match
    // any name.
    EXPECT_EQ(FindEntry(names, 5, "   "), std::nullopt);
    EXPECT_EQ(NotFoundText(EditorPage::Units, " panzer"), "Could not find a unit name containing PANZER");
}

// Texts are compared trimmed and in lower case, so "Tank " and " TANK" are one entry. The newest
// text goes to the front.
TEST(RecordPages, FindHistoryHoldsATextOnce)
{
    std::vector<std::string> history;
    AddFindHistory(history, "Tank ");
    AddFindHistory(history, " TANK");
    AddFindHistory(history, "rifle");
    EXPECT_EQ(history, (std::vector<std::string>{"rifle", "tank"}));
}

// The row of a line is the entry number, which is why PickResult can hand the row back. Lines that
// may not be chosen stay in the list, marked, so that the rows after them keep their numbers.
TEST(PickList, LinesAndResults)
{
    OBRecord record;
    record.weapons[17].name = "L7 GPMG";
    record.formations[3].name = "Rifle Plt";
    record.formations[3].formationType = 1;
    record.formations[4].name = "Coy";
    record.formations[4].formationType = 2;
    ObNameTables names;
    auto weapons = PickLines(PickKind::PickWeapon, record, names, 0);
    ASSERT_EQ(weapons.size(), 250u);
    EXPECT_EQ(weapons[0], "000 - NO WEAPON IN SLOT");
    EXPECT_EQ(weapons[17], "017 - L7 GPMG");
    EXPECT_EQ(PickResult(weapons, 17, false), 17);
    EXPECT_EQ(PickResult(weapons, 17, true), kPickCancelled);
    EXPECT_EQ(PickLines(PickKind::PickUnitClass, record, names, 0).back(), "255 - *NO INI FILE!*");
    EXPECT_EQ(PickLines(PickKind::PickFormationType, record, names, 0).size(), 5u);
    EXPECT_EQ(PickLines(PickKind::PickNation, record, names, 0)[7], "07 - *NO INI FILE!*");
    // The last argument is the type of the formation being filled. Type 2 may take the type 1
    // platoon but not another type 2; type 3, below, may not take the platoon.
    auto company = PickLines(PickKind::PickFormation, record, names, 2);
    EXPECT_EQ(company[3], "003 - Rifle Plt");
    EXPECT_EQ(company[4], "004 - XX INVALID CHOICE XX");
    // Choosing a marked line gives 0, meaning none. That differs from kPickCancelled, which tells
    // the caller to leave things as they are.
    EXPECT_EQ(PickResult(company, 4, false), 0);
    // Cancel on a marked line is a cancel, not "none".
    EXPECT_EQ(PickResult(company, 4, true), kPickCancelled);
    auto group = PickLines(PickKind::PickFormation, record, names, 3);
    EXPECT_EQ(group[3], "003 - XX INVALID CHOICE XX");
}

// The weapon table shared by the slot rules and the move tests. Weapons 2, 3 and 4 have the same
// class and differ only in range (3, 1 and 0), because the rules for air weapons look at the range
// as well.
OBRecord WeaponsRecord()
{
    OBRecord r;
    auto weapon = [&](int n, int cls, int range) {
        r.weapons[std::size_t(n)].name = "W" + std::to_string(n);
        r.weapons[std::size_t(n)].weaponClass = static_cast<std::uint8_t>(cls);
        r.weapons[std::size_t(n)].range = static_cast<std::uint8_t>(range);
    };
    weapon(1, 1, 5);    // rifle
    weapon(2, 11, 3);   // air weapon, rockets
    weapon(3, 11, 1);   // bomb
    weapon(4, 11, 0);
    weapon(5, 16, 50);  // anti-radiation missile
    weapon(6, 15, 40);  // minelets
    weapon(7, 17, 30);  // air-to-surface missile
    return r;
}

// The result and the messages are checked apart because a warning still passes: class 12 with
// weapon 2 gives a message and true. Only an error refuses the slot. Weapon 2 is refused for class
// 62 because its range is 3, while weapon 3 of the same class has range 1 and passes.
TEST(UnitPage, WeaponSlotRules)
{
    OBRecord r = WeaponsRecord();
    struct Case {
        int unitClass;
        const char* slot;
        bool passes;
        std::vector<MessageKind> kinds;
    } cases[] = {
        {1, "1", true, {}},
        {60, "1", false, {MessageKind::Error}},              // spotter plane
        {12, "2", true, {MessageKind::Warning}},             // advisory only
        {62, "2", false, {MessageKind::Error}},              // level bomber, range 3
        {62, "3", true, {}},                                 // a bomb
        {215, "4", false, {MessageKind::Error}},             // gunship, range 0
        {214, "5", true, {}},                                // wild weasel
        {13, "5", false, {MessageKind::Error}},
        {210, "6", true, {}},
        {25, "6", false, {MessageKind::Error}},
        {62, "7", false, {MessageKind::Error}},
        {44, "7", true, {}},
        {60, "250", true, {}},                               // past the table: passes, clamped on save
        {60, "abc", true, {}},
        {60, "  ", true, {}},
    };
    // The class is passed as text because the check reads what is typed on the page, before
    // anything is stored in the record.
    for (const Case& c : cases) {
        std::vector<PageMessage> messages;
        EXPECT_EQ(CheckUnitWeaponSlot(r, std::to_string(c.unitClass), c.slot, 2, messages), c.passes)
            << "class " << c.unitClass << " slot " << c.slot;
        std::vector<MessageKind> kinds;
        for (auto& m : messages) kinds.push_back(m.kind);
        EXPECT_EQ(kinds, c.kinds) << "class " << c.unitClass << " slot " << c.slot;
    }
    std::vector<PageMessage> messages;
    // The slot number is used in the wording, so the 3 passed here must come back as "slot 3".
    CheckUnitWeaponSlot(r, "62", "2", 3, messages);
    EXPECT_EQ(messages.back().text, "The weapon in slot 3 is air weapon class 11\r\nhowever the weapon is not a bomb ( "
                                    "range of 1)\r\n\r\nLevel Bomber will only drop CBU, bombs or napalm!\r\n\r\n Unit "
                                    "data not saved!");
}

// The check does not stop at the first refusal. Weapon 1 is forbidden to class 60, so the same
// weapon in four slots must give four messages.
TEST(UnitPage, AllFourSlotsAreChecked)
{
    OBRecord r = WeaponsRecord();
    ObNameTables names;
    UnitPage page = ShowUnit(r, names, 1, 7);
    page.edits["UnitClassEdit"] = "60";
    for (int k = 1; k <= 4; ++k) page.edits[WeaponSlotControl(k)] = "1";
    std::vector<PageMessage> messages;
    EXPECT_FALSE(CheckUnitWeapons(r, page.edits, messages));
    EXPECT_EQ(messages.size(), 4u);
}

// Fields do not all treat a large number alike. Most stop at their limit: 1234 becomes 999 and
// year 150 becomes 120. Picture and icon keep the low 16 bits instead: 70000 - 65536 = 4464.
// Letters inside a number are dropped, so "4x2" is 42. The name is trimmed first and then cut to
// 15 characters.
TEST(UnitPage, SaveClampsToTheFieldWidths)
{
    OBRecord r;
    ObNameTables names;
    UnitPage page = ShowUnit(r, names, 5, 7);
    page.edits["UnitnameEdit"] = "  Leopard 2A4 extra long  ";
    page.edits["UnitNationEdit"] = "300";        // a byte naming a file 1..99
    page.edits["UnitLBMEdit"] = "70000";         // its low 16 bits are stored
    page.edits["UnitIconEdit"] = "99999";
    page.edits["UnitWinterIconEdit"] = "-4";
    page.edits["UnitCostEdit"] = "1234";
    page.edits["UnitYrAvailEdit"] = "150";
    page.edits["UnitMonthAvailEdit"] = "0";
    page.edits["UnitWpn2Edit"] = "250";
    page.edits["UnitSteelTFEdit"] = "4x2";
    // The result tells whether the record changed, not whether the save was accepted.
    EXPECT_TRUE(SaveUnit(page.edits, r, 5));
    const OBUnit& u = r.units[5];
    EXPECT_EQ(u.name, "Leopard 2A4 ext");
    // 300 ends at 99, the highest file number, and not at 44, its low byte.
    EXPECT_EQ(u.nation, 99);
    EXPECT_EQ(u.picture, 4464);
    EXPECT_EQ(u.icon, 99999 & 0xFFFF);
    EXPECT_EQ(u.winterIcon, 0);
    EXPECT_EQ(u.cost, 999);
    EXPECT_EQ(u.firstYear, 120);
    EXPECT_EQ(u.firstMonth, 1);
    EXPECT_EQ(u.weapons[1], 249);
    EXPECT_EQ(u.steelArmour[3], 42);
    // Showing a saved unit must yield text that saves to the same values, or merely leaving a page
    // would count as an edit.
    EXPECT_FALSE(SaveUnit(ShowUnit(r, names, 5, 7).edits, r, 5));   // shown and saved again: no change
}

// Number fields drop letters, but a minus inside a number cannot be read and throws. The name and
// speed typed beside it are valid and still must not be stored, so the record is never left half
// updated.
TEST(UnitPage, ABadFieldStoresNothing)
{
    OBRecord r;
    r.units[3].name = "Old";
    r.units[3].speed = 4;
    ObNameTables names;
    UnitPage page = ShowUnit(r, names, 3, 7);
    page.edits["UnitnameEdit"] = "New";
    page.edits["UnitSpeedEdit"] = "9";
    page.edits["UnitDesertIconEdit"] = "1-2";
    EXPECT_THROW(SaveUnit(page.edits, r, 3), NumberTextError);
    EXPECT_EQ(r.units[3].name, "Old");
    EXPECT_EQ(r.units[3].speed, 4);
}

// For this class the save overrides what was typed: speed, swim speed and vision are stored as 0
// whatever the page holds.
TEST(UnitPage, Class138HasNoMovement)
{
    OBRecord r;
    ObNameTables names;
    UnitPage page = ShowUnit(r, names, 2, 7);
    page.edits["UnitClassEdit"] = "138";
    page.edits["UnitSpeedEdit"] = "5";
    page.edits["UnitSwimEdit"] = "3";
    page.edits["UnitVisionEdit"] = "20";
    SaveUnit(page.edits, r, 2);
    EXPECT_EQ(r.units[2].speed, 0);
    EXPECT_EQ(r.units[2].swimSpeed, 0);
    EXPECT_EQ(r.units[2].vision, 0);
}

// Weapon 252 has no entry in the table of 0 to 249, so its label stays blank instead of reading
// past the end, while the edit still shows the number from the file.
TEST(UnitPage, ShowNamesWeaponsAndFlagsEmptyOwnSlots)
{
    OBRecord r;
    r.weapons[9].name = "105mm L7";
    r.units[4].weapons = {9, 0, 252, 0};   // 252: a value files can hold past the table
    r.units[4].nation = 7;
    ObNameTables names;
    UnitPage page = ShowUnit(r, names, 4, 7);
    EXPECT_EQ(page.labels["UnitNumLabel"], "Unit 004");
    EXPECT_EQ(page.labels["UnitWpn1NameLbl"], "105mm L7");
    EXPECT_EQ(page.labels["UnitWpn3NameLbl"], "");
    EXPECT_EQ(page.edits["UnitWpn3Edit"], "252");
    // The flag needs both an empty name and a nation equal to the file number, the last argument.
    // The same unit shown for file 11 is not flagged.
    EXPECT_TRUE(page.emptyOwnSlot);
    EXPECT_FALSE(ShowUnit(r, names, 4, 11).emptyOwnSlot);
}

// EraseUnitPage only builds a blank page and is not given the record. Unit 8 keeps its old data
// until SaveUnit commits that page, which stores class 216 and last month 12 rather than plain
// zeros.
TEST(UnitPage, ClearedPageCommitsAnEmptyUnitOfClass216)
{
    OBRecord r;
    r.units[8].name = "Chieftain";
    r.units[8].unitClass = 13;
    r.units[8].speed = 5;
    ObNameTables names;
    UnitPage cleared = EraseUnitPage(names, 8);
    EXPECT_EQ(cleared.labels["UnitNumLabel"], "Unit 008");
    SaveUnit(cleared.edits, r, 8);
    EXPECT_EQ(r.units[8].name, "");
    EXPECT_EQ(r.units[8].unitClass, 216);
    EXPECT_EQ(r.units[8].speed, 0);
    EXPECT_EQ(r.units[8].lastMonth, 12);
}

// The name loses its outer blanks when shown. Numbers stop at the ends of a byte: 300 becomes 255
// and -5 becomes 0. As with units, "1-2" throws before the new name is stored.
TEST(WeaponPage, ShowAndSave)
{
    OBRecord r;
    r.weapons[7].name = " RPG-7 ";
    r.weapons[7].size = 7;
    r.weapons[7].weaponClass = 25;
    WeaponPage page = ShowWeapon(r, 7);
    EXPECT_EQ(page.labels["WeaponNumberLabel"], "Weapon 007");
    EXPECT_EQ(page.edits["WeaponNameEdit"], "RPG-7");
    EXPECT_EQ(page.edits["WeaponSizeEdit"], "0");
    EXPECT_EQ(page.labels["WeaponClassLabel"], "Explosives ");
    page.edits["WeaponRangeEdit"] = "300";
    page.edits["WeaponAccuracyEdit"] = "-5";
    page.edits["WeaponHEKillEdit"] = "12a";
    EXPECT_TRUE(SaveWeapon(page.edits, r, 7));
    EXPECT_EQ(r.weapons[7].size, 0);   // obsolete: committed as 0
    EXPECT_EQ(r.weapons[7].range, 255);
    EXPECT_EQ(r.weapons[7].accuracy, 0);
    EXPECT_EQ(r.weapons[7].heKill, 12);
    EXPECT_EQ(r.weapons[7].name, "RPG-7");
    page.edits["WeaponRangeEdit"] = "1-2";
    page.edits["WeaponNameEdit"] = "changed";
    EXPECT_THROW(SaveWeapon(page.edits, r, 7), NumberTextError);
    EXPECT_EQ(r.weapons[7].name, "RPG-7");
}

// Unlike unit and weapon names, the comment keeps its outer blanks. Text over 80 characters is
// cut, and an empty text is a valid change that clears it.
TEST(InfoPage, CommentKeepsBlanksAndEighty)
{
    OBRecord r;
    EXPECT_TRUE(SaveInfo("  padded  ", r));
    EXPECT_EQ(r.comment, "  padded  ");
    SaveInfo(std::string(90, 'x'), r);
    EXPECT_EQ(r.comment.size(), 80u);
    EXPECT_TRUE(SaveInfo("", r));
    EXPECT_EQ(r.comment, "");
}

// Unit 5 is the source and unit 9 an occupied target. Each test gets a fresh fixture, so a move in
// one cannot affect the next. Seven different armour values and spareA let a partial copy show up.
struct MoveFixture : ::testing::Test {
    OBRecord r = WeaponsRecord();
    ObNameTables names;
    void SetUp() override
    {
        r.units[5].name = "Chieftain";
        r.units[5].unitClass = 13;
        r.units[5].steelArmour = {200, 80, 40, 250, 100, 50, 20};
        r.units[5].spareA = 77;
        r.units[9].name = "Target";
        r.units[9].speed = 3;
    }
};

// The target comes straight from a pick list, so a cancel and the 0 of a refused line must both be
// harmless, as must the unit's own number: moving onto itself and then clearing the source would
// lose the unit.
TEST_F(MoveFixture, OntoItselfOrCancelledDoesNothing)
{
    OBRecord before = r;
    std::vector<PageMessage> m;
    auto page = ShowUnit(r, names, 5, 7).edits;
    EXPECT_FALSE(MoveUnit(r, names, 5, 5, page, m));
    EXPECT_FALSE(MoveUnit(r, names, 5, kPickCancelled, page, m));
    EXPECT_FALSE(MoveUnit(r, names, 5, 0, page, m));
    EXPECT_EQ(r.units, before.units);
}

// Moves take no paste options: with "Paste Armour Suite" ticked the whole entry still arrives.
TEST_F(MoveFixture, WholeEntryArrivesAndSourceIsCleared)
{
    auto page = ShowUnit(r, names, 5, 7).edits;
    page["UnitSpeedEdit"] = "6";   // an uncommitted edit travels too
    std::vector<PageMessage> m;
    // A named target would be overwritten, and this is how a caller can tell before it moves.
    EXPECT_TRUE(TargetNamed(r, EditorPage::Units, 9));
    ASSERT_TRUE(MoveUnit(r, names, 5, 9, page, m));
    EXPECT_EQ(r.units[9].name, "Chieftain");
    EXPECT_EQ(r.units[9].steelArmour, (std::array<std::uint8_t, 7>{200, 80, 40, 250, 100, 50, 20}));
    EXPECT_EQ(r.units[9].speed, 6);
    EXPECT_EQ(r.units[9].unitClass, 13);
    EXPECT_EQ(r.units[9].spareA, 77);
    // The source ends up like a committed cleared page: no name and class 216.
    EXPECT_EQ(r.units[5].name, "");
    EXPECT_EQ(r.units[5].unitClass, 216);
}

// All checks must come before the first write, since a failure between filling the target and
// clearing the source would leave two copies or none. The weapon rule refuses with false and a
// message; an unreadable number throws. Both entries stay as they were either way.
TEST_F(MoveFixture, RefusedTargetKeepsBoth)
{
    auto page = ShowUnit(r, names, 5, 7).edits;
    page["UnitClassEdit"] = "60";   // a spotter plane with a weapon: refused
    page["UnitWpn1Edit"] = "1";
    OBRecord before = r;
    std::vector<PageMessage> m;
    EXPECT_FALSE(MoveUnit(r, names, 5, 9, page, m));
    EXPECT_EQ(r.units, before.units);
    EXPECT_FALSE(m.empty());
    // Class 13 lifts the spotter plane refusal, so that the bad number in the next field is what
    // stops this second try.
    page["UnitClassEdit"] = "13";
    page["UnitFCEdit"] = "1-2";
    EXPECT_THROW(MoveUnit(r, names, 5, 9, page, m), NumberTextError);
    EXPECT_EQ(r.units, before.units);
}

// A weapon moves like a unit: the target takes the page's values and the source loses its name.
// The table ends at 249, so 200 is accepted and 250 is refused.
TEST_F(MoveFixture, WeaponMoves)
{
    auto page = ShowWeapon(r, 2).edits;
    ASSERT_TRUE(MoveWeapon(r, 2, 200, page));
    EXPECT_EQ(r.weapons[200].name, "W2");
    EXPECT_EQ(r.weapons[200].weaponClass, 11);
    EXPECT_EQ(r.weapons[2].name, "");
    EXPECT_FALSE(MoveWeapon(r, 3, 250, ShowWeapon(r, 3).edits));   // past the table
}

} // namespace
} // namespace unitdb
