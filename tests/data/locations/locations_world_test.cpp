/*
 * Checks which map ID and place name PickBattleLocation gives for pairs of nations on given dates.
 * Sample plays one pair over many seeds and gathers the results, which suits rules about what may
 * or may not come up; ScriptedRandom feeds in fixed draws instead, which pins down a single
 * branch. The ID is the return value, but the name, urbanisation, climate and railway chance are
 * globals, so a test has to read them before its next pick.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/map_generator.h"

namespace {

// The date goes in twice, as arguments and through ScenarioState, because some location routines
// take no date and read it there. Years count from 1900, so 103 is 2003.
std::int16_t PickAt(int month, int year, int a, int b)
{
    ScenarioState.Month = static_cast<std::uint8_t>(month);
    ScenarioState.Year = static_cast<std::uint8_t>(year);
    return PickBattleLocation(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                              static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
}

// The ids and names a pair gives over many seeds.
struct Outcomes {
    std::set<int> ids;
    std::set<std::string> names;
};

// Seeds run from 1 to runs, so the outcome is repeatable. IDs and names go into separate sets,
// which loses track of which ID came with which name.
Outcomes Sample(int month, int year, int a, int b, int runs = 400)
{
    Outcomes out;
    for (int seed = 1; seed <= runs; ++seed) {
        SeedRandom(static_cast<std::uint32_t>(seed));
        out.ids.insert(PickAt(month, year, a, b));
        out.names.insert(PendingLocationName);
    }
    return out;
}

}  // namespace

TEST(OtherRegions, PairsThatLeaveTheSetUpsRow)
{
    using namespace nation;
    struct Case {
        int a, b;
        const char* why;
    };
    const Case cases[] = {
        {Eritrea, Eritrea, "Eritrea resets"},
        {Zimbabwe, Cuba, "the southern African block resets and passes on"},
        {China, Red, "China's block resets Red's choice"},
        {Taiwan, SKorea, "Taiwan's block resets the Korean choice"},
        {Finland, Sweden, "Finland's block resets Sweden's choice"},
    };
    for (const Case& c : cases) {
        for (auto [a, b] : {std::pair{c.a, c.b}, {c.b, c.a}}) {
            // -1 is the value ResetBattleLocation returns. Since the whole set is compared, a
            // single seed out of the 400 that gives a real row fails the case.
            const Outcomes out = Sample(6, 80, a, b);
            EXPECT_EQ(out.ids, std::set<int>{-1}) << c.why;
        }
    }
    // Ethiopia may leave -1 with no name, or name itself.
    const Outcomes ethiopia = Sample(6, 80, Ethiopia, Ethiopia);
    EXPECT_TRUE(ethiopia.ids.count(-1));
    EXPECT_TRUE(ethiopia.names.count(""));
    EXPECT_TRUE(ethiopia.names.count("Ethiopia"));
}

TEST(OtherRegions, TurkeyKeepsTheCyprusPlace)
{
    const Outcomes out = Sample(6, 74, nation::Turkey, nation::Cyprus);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& name : out.names) EXPECT_EQ(name.rfind("Cyprus", 0), 0u) << name;
    for (int id : out.ids) EXPECT_TRUE(id == 104 || id == 221 || id == 225 || id == 239 || id == 63 || id == 217);
}

TEST(OtherRegions, IraqAgainstTheCoalitionByDate)
{
    const Outcomes january91 = Sample(1, 91, nation::Iraq, nation::USArmy);
    EXPECT_EQ(january91.names, (std::set<std::string>{"Kuwait", "Al Khafji, Saudi Arabia"}));
    // Al Khafji is always ID 71.
    for (int seed = 1; seed <= 200; ++seed) {
        // The sets from Sample can't tie a name to its ID, so the picks are made here one by one,
        // with the sides swapped.
        SeedRandom(static_cast<std::uint32_t>(seed));
        const std::int16_t id = PickAt(1, 91, nation::USArmy, nation::Iraq);
        if (std::string(PendingLocationName) == "Al Khafji, Saudi Arabia") {
            EXPECT_EQ(id, 71);
        }
    }
    const Outcomes may03 = Sample(5, 103, nation::Iraq, nation::USArmy);
    EXPECT_FALSE(may03.names.count("Sunni Triangle, Iraq"));
    EXPECT_TRUE(may03.names.count("Iraq"));
    const Outcomes july03 = Sample(7, 103, nation::Iraq, nation::USArmy);
    EXPECT_TRUE(july03.names.count("Sunni Triangle, Iraq"));
}

TEST(OtherRegions, RussiaAgainstChinaIsDecidedByChinasBlock)
{
    const Outcomes out = Sample(6, 80, nation::Russia, nation::China);
    EXPECT_FALSE(out.ids.count(-1));
    for (const std::string& name : out.names)
        EXPECT_TRUE(name.empty() || name.find("China") != std::string::npos) << name;
}

TEST(OtherRegions, FalklandsMountains)
{
    using namespace nation;
    // A, B, then the Americas: the mountain draw above 80, d = 10.
    ScriptedRandom script({0, 0, 81, 10});
    EXPECT_EQ(PickAt(6, 82, Argentina, GB), 241);
    EXPECT_STREQ(PendingLocationName, "Mount Tumbledown");
    EXPECT_EQ(LocationTreeOptionB, 1);
    EXPECT_EQ(RailwayChance(), 0);
    // With 50 in place of 81 the third draw no longer picks a mountain.
    ScriptedRandom goose({0, 0, 50, 50, 91});
    EXPECT_EQ(PickAt(5, 82, GB, Argentina), 240);
    EXPECT_STREQ(PendingLocationName, "Darwin/Goose Green");
    EXPECT_EQ(LocationUrbanisation, 1);
}

TEST(OtherRegions, KoreaInTheWinterOf1950)
{
    using namespace nation;
    // A, B, railway, five override draws (the first below 51: 209), villages, no town in November.
    ScriptedRandom script({0, 0, 50, 10, 0, 0, 0, 0, 61});
    EXPECT_EQ(PickAt(11, 50, China, SKorea), 209);
    EXPECT_STREQ(PendingLocationName, "North Korea - Villages");
    EXPECT_EQ(LocationClimate, 2);
    EXPECT_EQ(LocationTreeOptionA, 1);
    EXPECT_EQ(LocationUrbanisation, 4);
    // Two draws for A and B, one for the railway, five overrides and one for villages make nine; a
    // town draw would be the tenth.
    EXPECT_EQ(script.Used(), 9u) << "the town draw is not made in November 1950";
}

TEST(OtherRegions, TetInHue)
{
    // Neither the place nor the ID may vary with the seed here, so each set holds one entry.
    const Outcomes out = Sample(2, 68, nation::NVietnam, nation::USArmy, 50);
    EXPECT_EQ(out.ids, std::set<int>{200});
    EXPECT_EQ(out.names, std::set<std::string>{"Tet 68 - Hue City"});
}
