// The class vocabulary checked against its lists of class ranges.
#include <string>

#include <gtest/gtest.h>

#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"

namespace {

// "0, 11-15, 17" -> the 256 members.
std::array<bool, 256> Members(const std::string& list)
{
    // All members start as false, and only the listed ones are set. Numbers must lie within 0 to
    // 255, since they index the array directly.
    std::array<bool, 256> m{};
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t end = list.find(',', i);
        if (end == std::string::npos) end = list.size();
        const std::string part = list.substr(i, end - i);
        const std::size_t dash = part.find('-');
        // A part without a dash is taken whole and gives a range of one. For " 11-15" std::stoi
        // skips the leading space and stops at the dash, so a is 11 and b is 15.
        const int a = std::stoi(part.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int c = a; c <= b; ++c) m[static_cast<std::size_t>(c)] = true;
        // Steps over the comma. After the last part this lies beyond the end of the string, which
        // ends the loop.
        i = end + 1;
    }
    return m;
}

// One expected table value and the classes that must have it, written in the form that Members
// reads.
struct Row {
    int value;
    const char* classes;
};

// Long lists are split into adjacent literals that the compiler joins, so the comma at the end of
// a piece is needed: without it 205 and 214 would run together as 205214.
const Row kKinds[] = {
    {0, "216"},
    {1, "0,11-15,17-19,21-22,30,35-39,44,50,52-53,57,59,62,102-108,128-132,134-135,137-139,159,175,203-205,"
        "214-215,221-223,253"},
    {2, "23-25,32-34,41,47,120-127,133,136,217,219-220,237-239,245,251"},
    {3, "5-6,8-9,16,151-154,157-158,184,196,200-202,236,252,255"},
    {4, "1,3,20,40,45,49,51,54-55,58,63-101,110-119,140-150,160-164,166,168-174,178-179,185-192,195,218,"
        "224-235,240-243,246-250"},
    {5, "2,4,7,29,165,176-177,193-194,206-209,212-213,244,254"},
    {6, "26-28,42,48,56,60-61,109,167,180-183"},
    {7, "10,31,43,46,155-156,197-199,210-211"},
};

// Type 7 lists exactly the classes of the fixed wing and helicopter sets taken together. A change
// to one of them calls for a look at the others.
const Row kMoveTypes[] = {
    {0, "0-10,16,20,29,31,40,45,51,54-55,58,63-101,110-119,134,140-158,160-166,168-171,173-174,176-179,182,"
        "184-186,189-196,200-202,206-213,218,224-236,240-244,246-250,252,254-255"},
    {1, "26-28,48-49,56,109,136,172,181,187-188"},
    {2, "11,23,30,52,108,126,167,183,217,219-220,237-238"},
    {3, "12-15,17-19,21-22,24-25,32,36-39,57,59,102-107,120-125,127-133,135,137-139,159,175,180,245,251"},
    {4, "41,43,46,197-199"},
    {5, "42"},
    {6, "33-35,239"},
    {7, "44,47,50,53,60-62,203-205,214-215,221-223,253"},
    {8, "216"},
};

} // namespace

TEST(ClassTables, EveryClassHasTheKindOfItsList)
{
    for (const Row& row : kKinds) {
        const auto m = Members(row.classes);
        // Goes from the list to the table only. A class left out of every row would not be
        // checked, and one listed in two rows would fail whatever the table holds.
        for (int c = 0; c < 256; ++c)
            if (m[static_cast<std::size_t>(c)]) {
                EXPECT_EQ(UnitClassKind[c], row.value) << "class " << c;
            }
    }
}

TEST(ClassTables, EveryClassHasTheMovementTypeOfItsList)
{
    for (const Row& row : kMoveTypes) {
        const auto m = Members(row.classes);
        for (int c = 0; c < 256; ++c)
            if (m[static_cast<std::size_t>(c)]) {
                EXPECT_EQ(UnitClassMoveType[c], row.value) << "class " << c;
            }
    }
}

TEST(ClassTables, TurretFlagsAreExactlyTheListedClasses)
{
    const auto m = Members("0,11-19,22-25,30,32-39,41,43,46,52,57,59,102-108,120-137,159,175,181,197-199,215,217,"
                           "219-220,237-239,245,251");
    // Checked in both directions, unlike the range lists: a class that is not listed must have the
    // flag 0.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(UnitClassTurretTable[c], m[static_cast<std::size_t>(c)] ? 1 : 0) << c;
}

TEST(ClassTables, OnlyClass216IsNoUnit)
{
    // Compares two truths, so class 216 must have kind 0 and movement type 8, and no other class
    // may have either.
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(UnitClassKind[c] == 0, c == 216) << c;
        EXPECT_EQ(UnitClassMoveType[c] == 8, c == 216) << c;
    }
}

TEST(ClassTables, NamedSetsHoldTheirClasses)
{
    struct SetCase {
        const ClassGroup& set;
        const char* classes;
    };
    // Sets may overlap: class 31 is in both the rocket and the off-map battery set. The air set
    // holds all fixed wing and helicopter classes, plus seven that move by other types, such as 8
    // and 181.
    const SetCase cases[] = {
        {StrikeAircraftClasses, "44,62,214,215,223,253"},
        {FixedWingClasses, "44,47,50,60,61,62,214,215,223,253"},
        {HelicopterClasses, "53,203,204,205,221,222"},
        {AirClasses, "44,47,50,60,61,62,214,215,223,253,53,203,204,205,221,222,8,16,22,29,30,128,181"},
        {ObserverClasses, "57,63,204,229,243"},
        {AntiTankInfantryClasses, "2,142,146,165,244"},
        {EngineerClasses, "20,36,37,140,141,145,166,170,171,174,195,250"},
        {MortarClasses, "5,38,133,152,153,200,201,202,255"},
        {RocketClasses, "31,43,137,151,236,245"},
        {OffMapBatteryClasses, "10,31,155,156"},
    };
    for (const SetCase& s : cases) {
        const auto m = Members(s.classes);
        // Asks every set about all 256 classes, so an extra member fails just as a missing one
        // does.
        for (int c = 0; c < 256; ++c) EXPECT_EQ(s.set(c), m[static_cast<std::size_t>(c)]) << s.classes << " " << c;
    }
    // Aircraft movement takes in gliders and transports; the strike set does not.
    EXPECT_EQ(UnitClassMoveType[47], 7);
    EXPECT_FALSE(StrikeAircraftClasses(47));
}

TEST(ClassTables, NamesPrintAsTheyStand)
{
    EXPECT_STREQ(UnitClassName[0], "Fortifications");
    EXPECT_STREQ(UnitClassName[216], "No Unit - ERROR!");
    // The trailing space belongs to the stored name, and the comparison is exact, so trimming the
    // table would fail here.
    EXPECT_STREQ(UnitClassName[228], "COIN Scout ");
    EXPECT_STREQ(UnitClassName[255], "Mortar");
    EXPECT_STREQ(NationName[57], "Bosnia-Herzegovina ");
    // Entries 93 and 99 have their own number as their name.
    EXPECT_STREQ(NationName[93], "93");
    EXPECT_STREQ(NationName[99], "99");
    EXPECT_STREQ(MoveTypeNames[2], "AT-Wheel");
    EXPECT_STREQ(MoveTypeNames[7], "Air");
    EXPECT_STREQ(AmmoKindNames[2], "SABOT");
}
