// The computer's purchase: its pick-list files, one pass drawn step by step,
// and whole purchases on a small OB written per case.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/editor/generator_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/setup/computer_purchase.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/purchase_test.h"
#include "tests/common/recording_display.h"
#include "tests/common/synthetic_ob.h"

namespace fs = std::filesystem;

namespace {

using test_ob::SyntheticOb;

constexpr int kNation = 5;
constexpr int kOpponent = 12;

// Each test works in its own temporary game folder, into which Write puts index files, date tables
// and pick lists. InstallOb supplies the matching types and templates. The reading functions are
// tested one at a time, then single passes of ComputerForcePurchase with scripted draws, then
// whole purchases through SelectComputerForce or ComputerPurchase. What was bought is read from
// the global unit and formation tables. SetUp points the game at the folder before anything is
// read, and TearDown deletes it.
class PickListFiles : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // The process number in the name keeps test programs that run side by side out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("krv_picklists_" + std::to_string(::getpid()));
        // A run that was broken off may have left files under the same name, and a stale list
        // would change what the tests read.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "game data" / "picklists");
        fmt::SetGameBaseFolder(folder_.string());
        PlayNations(kNation, kOpponent);
        ScenarioState.Visibility = 40;
        MapHeight = MapWidth = 100;
    }
    void TearDown() override
    {
        // These two are set by some of the tests or by the purchase, and would otherwise reach the
        // next test.
        GarrisonMark = 0;
        LastGeneratorOptions.locationOption = 0;
        PurchaseTest::TearDown();
        std::error_code ec;
        // With an error code the call does not throw, so a folder that cannot be removed does not
        // fail the test.
        fs::remove_all(folder_, ec);
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the code under test opens it.
        std::ofstream(folder_ / "game data" / "picklists" / name) << text;
    }
    static std::string Lines(const std::vector<int>& values)
    {
        std::string text;
        for (int v : values) text += std::to_string(v) + "\n";
        return text;
    }
    // A pick list of the defaults with some fields replaced.
    static std::string List(std::vector<std::pair<int, int>> fields)
    {
        // Fields are numbered from 1 in the order of the file. The whole list is written out, so a
        // test names just the fields it cares about and the rest hold their defaults.
        PickList list = DefaultPickList();
        for (auto [n, v] : fields) list(n) = v;
        return Lines(std::vector<int>(list.Values.begin(), list.Values.end()));
    }
    // An OB whose templates all serve: a force HQ and the formations named.
    static void InstallOb(const std::vector<int>& templates)
    {
        SyntheticOb ob;
        ob.Unit(10, 3, kNation, 50, 99, 20).Unit(11, 12, kNation, 50, 99, 80).Unit(44, 44, kNation, 50, 99, 90);
        // Template 1 is the force HQ with a single unit, which is why a purchase that finds
        // nothing else ends with exactly one unit.
        ob.Template(1, 5, {10});
        // Template 46 is made of two aircraft, so that finding it among the purchases means
        // aircraft were bought. Other templates get two units of type 10 and one of type 11.
        for (int f : templates) ob.Template(f, 1, f == 46 ? std::vector<int>{44, 44} : std::vector<int>{10, 10, 11});
        ob.Install(kNation);
    }
    static std::set<int> TemplatesBought(int side)
    {
        // Being a set, this tells which templates were bought, not how many times.
        std::set<int> t;
        for (const FormationRecord& f : gForm)
            if (f.InUse && f.Side == side) t.insert(f.ObFormation);
        return t;
    }
    static int UnitsOf(int side)
    {
        int n = 0;
        for (const UnitRecord& u : gUnit) n += u.InUse && u.Side == side ? 1 : 0;
        return n;
    }

private:
    fs::path folder_;
};

TEST_F(PickListFiles, TheIndexNamesADateTablePerOpponent)
{
    EXPECT_EQ(ReadPickListIndex(kNation, 3), 0) << "no index file";
    // The nation's number is in the file name and the opponent's number picks the line: opponent 3
    // gets the third number, 6.
    Write("PK200500.dat", Lines({4, 5, 6, 1500, -2}));
    EXPECT_EQ(ReadPickListIndex(kNation, 1), 4);
    EXPECT_EQ(ReadPickListIndex(kNation, 3), 6);
    EXPECT_EQ(ReadPickListIndex(kNation, 4), 0) << "a number outside 0..999 names no table";
    EXPECT_EQ(ReadPickListIndex(kNation, 5), 0);
    EXPECT_EQ(ReadPickListIndex(kNation, 50), 0) << "past the end: the last number read, -2, names none";
    // Opponent 0 gets no table even though the index has lines to read.
    EXPECT_EQ(ReadPickListIndex(kNation, 0), 0);
    EXPECT_EQ(ReadPickListIndex(kNation, 100), 0);
    EXPECT_EQ(ReadPickListIndex(0, 1), 0);
    // Opponent 50 is past the end here too, but the last number read is 7, which is in range and
    // therefore used.
    Write("PK200600.dat", "3\n7\n");
    EXPECT_EQ(ReadPickListIndex(6, 50), 7) << "a short index gives its last number";
}

TEST_F(PickListFiles, TheFirstWindowHoldingTheDateNamesTheList)
{
    // Opponents 1 to 4 are sent to date tables 2 to 5, so each check below can write a table of
    // its own without disturbing the earlier ones.
    Write("PK200500.dat", Lines({2, 3, 4, 5}));
    EXPECT_EQ(ReadPickListForDate(kNation, 1), 1) << "no date table";
    // A record is the first month and year, the last month and year, and the list number. The
    // second and third windows overlap from 75 to 85, so getting 8 and not 9 shows that the order
    // in the file decides.
    Write("PK005002.dat", "1 60 12 69 7\n1 70 12 89 8\n1 75 12 85 9\n");
    EXPECT_EQ(ReadPickListForDate(kNation, 1), 8) << "the earlier of two windows";
    // The year 95 lies after the end of the last window, and the answer falls back to list 1.
    ScenarioState.Year = 95;
    EXPECT_EQ(ReadPickListForDate(kNation, 1), 1) << "no window holds the date";
    ScenarioState.Year = 80;
    // The second window would hold the year 80. It is never reached, because its first item cannot
    // be read as a number.
    Write("PK005003.dat", "1 60 12 69 7\nx 70 12 89 8\n");
    EXPECT_EQ(ReadPickListForDate(kNation, 2), 1) << "a record that is no number ends the table";
    // The window fits the date, yet the list number is refused and the answer is the same list 1
    // as for a missing table.
    Write("PK005004.dat", "1 70 12 89 12000\n");
    EXPECT_EQ(ReadPickListForDate(kNation, 3), 1) << "a list number past four digits";
    Write("PK005005.dat", "1 70 12 89\n");
    EXPECT_EQ(ReadPickListForDate(kNation, 4), 1) << "a cut record";
    // The index answers 0 for opponent 0, and 0 still names a file that is looked for. Table 0
    // therefore works as a general one.
    Write("PK005000.dat", "1 70 12 89 3\n");
    EXPECT_EQ(ReadPickListForDate(kNation, 0), 3) << "opponent 0: date table 0";
}

TEST_F(PickListFiles, MissingFieldsKeepTheirDefaults)
{
    std::vector<int> sixty(60, 5);
    Write("P0050002.dat", Lines(sixty));
    PickList list = DefaultPickList();
    // The result is the count of numbers read, not the size of the list.
    EXPECT_EQ(ReadPickList(kNation, 2, list), 60);
    EXPECT_EQ(list(60), 5);
    // Field 61 is the first one past the 60 numbers of the file and still has its default.
    EXPECT_EQ(list(61), 0);
    EXPECT_EQ(list(65), 9);
    EXPECT_EQ(list(146), 0);
    // Nine numbers come before the word. The 21 after it is not read either, so field 11 stays 0.
    Write("P0050003.dat", "11\n12\n13\n14\n15\n16\n17\n18\n19\nten\n21\n");
    list = DefaultPickList();
    EXPECT_EQ(ReadPickList(kNation, 3, list), 9);
    EXPECT_EQ(list(9), 19);
    EXPECT_EQ(list(10), 4) << "from the item that is no number on, the defaults stand";
    EXPECT_EQ(list(11), 0);
    // Reading writes into the list it is given and leaves the other fields as they were, so each
    // check needs a fresh default list.
    list = DefaultPickList();
    EXPECT_EQ(ReadPickList(kNation, 4, list), 0);
    EXPECT_EQ(list.Values, DefaultPickList().Values);
}

// One pass of a defender on the default list with 3000 points, no air
// strikes and an OB without templates, every draw 0: the draws, step by step.
TEST_F(PickListFiles, ADefendersPassDrawsInStepOrder)
{
    // Without templates no formation can be bought, so no money is spent and the draws depend on
    // the steps alone. The counters still rise for the steps that were taken.
    SyntheticOb().Install(kNation);
    ScenarioState.Mission[0] = 3;
    ScenarioState.Mission[1] = 1;
    gAllowed = 3000;
    ComputerForcePurchase s(0, kNation);
    // RunPass is called directly, so the values it works from are set here by hand.
    s.R = 3000, s.M = 3, s.O = kOpponent, s.Y = 80, s.K = 3, s.mineCap = 140;
    // The script has to be in place before the pass. It notes the limit asked for in each draw,
    // and those limits are what the test compares.
    ScriptedRandom draws;
    s.RunPass();
    // One draw added, dropped or moved changes this list. It would also shift all later draws, and
    // a purchase from the same seed would then come out differently.
    EXPECT_EQ(draws.Requests(), (std::vector<std::int32_t>{
                                    99,                                            // mines
                                    100, 100,                                      // the core choice
                                    99,                                            // more mines
                                    200,                                           // first heavy
                                    300, 99, 99, 5000, 5000, 300, 99, 99, 1000, 99, // support, twice
                                    350, 100, 100,                                 // extra
                                    6,                                             // reserve
                                    1000,                                          // third support
                                    250, 3, 99, 500, 99, 4, 99, 500, 99, 500, 99, 200, 100, 4,  // main
                                    99,                                            // infantry
                                    200, 100,                                      // second heavy
                                    6, 750,                                        // third line
                                    12,                                            // secondary
                                    99,                                            // light
                                    250,                                           // leftover
                                }));
    // Three lots of 40 stay below the cap of 140 set above.
    EXPECT_EQ(gMineBuy, 120);
    // Two come from the support step, which runs twice, and one from the third support step.
    EXPECT_EQ(s.support, 3);
    EXPECT_EQ(s.extras, 1);
    EXPECT_EQ(s.main, 1);
    EXPECT_EQ(s.heavy, 1);
    EXPECT_EQ(s.thirdLine, 1);
    EXPECT_EQ(s.secondary, 1);
    EXPECT_EQ(s.core, 1);
    EXPECT_EQ(gSpent, 0) << "mines are not charged";
}

TEST_F(PickListFiles, AnAssaultersPassDrawsInStepOrder)
{
    SyntheticOb().Install(kNation);
    // Side 0 has mission 0 and attacks a side with mission 3, the reverse of the defender's test.
    ScenarioState.Mission[0] = 0;
    ScenarioState.Mission[1] = 3;
    gAllowed = 3000;
    ComputerForcePurchase s(0, kNation);
    s.R = 3000, s.M = 0, s.O = kOpponent, s.Y = 80, s.K = 3, s.mineCap = 140;
    ScriptedRandom draws;
    s.RunPass();
    // Compared with the defender, the draws for mines and for the core choice are gone. An assault
    // formation comes first, the main step runs twice, and the assault extras and the attack step
    // are added.
    EXPECT_EQ(draws.Requests(),
              (std::vector<std::int32_t>{
                  99,                                             // assault formation
                  200,                                            // first heavy
                  300, 99, 99, 5000, 5000, 300, 99, 99, 1000, 99, // support, twice
                  350, 100, 100,                                  // extra
                  6,                                              // reserve
                  1000,                                           // third support
                  250, 99, 500, 99, 99, 500, 99, 500, 99, 200, 100, 4,  // main
                  250, 99, 500, 99, 99, 500, 99, 500, 99, 200, 100,     // main again
                  99,                                             // infantry
                  200, 100,                                       // second heavy
                  6, 750,                                         // third line
                  250,                                            // assault extras
                  12,                                             // secondary
                  99, 99,                                         // light
                  99,                                             // attack
                  250,                                            // leftover
              }));
    EXPECT_EQ(gMineBuy, 0);
    EXPECT_EQ(s.main, 2);
    EXPECT_EQ(s.assaultExtras, 1);
    EXPECT_EQ(s.attacks, 1);
}

// With AI TANK HEAVY on, the main step's roll drops its choice unless it is
// a preferred formation (F50, F52, F55); every draw here gives 98.
TEST_F(PickListFiles, TankHeavyKeepsAPreferredMainChoice)
{
    SyntheticOb().Install(kNation);
    ScenarioState.Mission[0] = 3;
    ScenarioState.Mission[1] = 1;
    gAllowed = 3000;
    auto pass = [](bool tankHeavy, int field, int value) {
        ComputerForcePurchase s(0, kNation);
        // The list is cleared first, so no default formation number can step in for the one field
        // under test.
        s.F.Values.fill(0);
        s.F(field) = value;
        s.F(57) = 100;
        s.R = 3000, s.M = 3, s.O = kOpponent, s.Y = 80, s.K = 3, s.mineCap = 140, s.T = tankHeavy;
        // The script holds 2000 draws of 98, in place of the zeros that the two tests above use.
        ScriptedRandom draws(std::vector<std::uint32_t>(2000, 98));
        s.RunPass();
        // The first number counts main choices that were kept, the second those that were
        // preferred formations.
        return std::make_pair(s.main, s.preferred);
    };
    EXPECT_EQ(pass(true, 55, 77), std::make_pair(1, 1)) << "F55 stays";
    EXPECT_EQ(pass(true, 38, 78), std::make_pair(0, 0)) << "F38 is dropped";
    EXPECT_EQ(pass(false, 38, 78), std::make_pair(1, 0)) << "without the preference F38 is bought";
}

// The computer's points are scaled by AI ADJUST only for a side it plays.
TEST_F(PickListFiles, TheComputerPurchaseScalesOnlyItsOwnSidesPoints)
{
    InstallOb({});
    Write("P0050001.dat", List({}));
    // Side 1 plays the same nation, so one OB and one pick list serve the cases of both sides.
    ScenarioState.Nation[1] = kNation;
    // The percentage is a global setting; it is saved here and put back after the loop.
    const std::int16_t saved = gSettings.AIAdjustPercent;
    gSettings.AIAdjustPercent = 150;
    struct Case {
        std::int16_t controlMode, side;
        std::uint16_t allowed, expected;
    };
    // At 150 percent 10000 becomes 15000 for side 1 in mode 1 and for side 0 in mode 3, while side
    // 0 in mode 1 keeps its 10000. The last case would come to 75000, which does not fit into 16
    // bits, and stops at 65000.
    for (const Case& c : {Case{1, 1, 10000, 15000}, Case{3, 0, 10000, 15000}, Case{1, 0, 10000, 10000},
                          Case{0, 0, 50000, 65000}}) {
        ControlMode = c.controlMode;
        gAllowed = c.allowed;
        // The mark is set beforehand to show that a purchase clears it.
        SideBroken[c.side] = 1;
        ComputerPurchase(c.side);
        EXPECT_EQ(gAllowed, c.expected) << c.controlMode << " " << c.side;
        EXPECT_EQ(SideBroken[c.side], 0);
        EXPECT_EQ(CurrentSide, c.side);
    }
    gSettings.AIAdjustPercent = saved;
    ControlMode = 0;
}

TEST_F(PickListFiles, AListOfNumbersNamingNoTemplateBuysOnlyTheForceHq)
{
    InstallOb({});
    std::vector<std::pair<int, int>> fields;
    // Every field that names a formation gets a number without a template, 5000 in the even fields
    // and -7 in the odd ones. Both numbers past the end and negative ones are covered this way.
    for (int n : fmt::kPickListFormationFields) fields.emplace_back(n, n % 2 == 0 ? 5000 : -7);
    Write("P0050001.dat", List(fields));
    ScenarioState.Mission[0] = 0;
    gAllowed = 20000;
    SelectComputerForce(0, kNation);
    EXPECT_EQ(UnitsOf(0), 1);
    // The pass limit is what ends this purchase: of the 20000 points just 600 are gone, so waiting
    // for the money to run out would take far longer.
    EXPECT_EQ(gSpent, 600) << "600 passes of a point each, with the points left";
    EXPECT_EQ(GarrisonMark, 0) << "the assault step left the mark on; the purchase clears it";
}

TEST_F(PickListFiles, ADefenderBuysMinesInFortiesThatCostNoPoints)
{
    InstallOb({});
    Write("P0050001.dat", List({}));
    ScenarioState.Mission[0] = 3;
    gAllowed = 5000;
    SeedRandom(3);
    SelectComputerForce(0, kNation);
    // The 5000 points count as 5 tens and the 100 rows as one more ten, so the cap is 100 + 50 +
    // 10 = 160.
    const int cap = 100 + 10 * 5 + 10;  // 5000 points, 100 rows
    EXPECT_GT(gMineBuy, 0);
    EXPECT_EQ(gMineBuy % 40, 0);
    // A lot of 40 may be bought while the number is still under the cap, so the last one can pass
    // it, but by less than 40.
    EXPECT_LT(gMineBuy, cap + 40);
    EXPECT_EQ(gSpent, 600);
    ScenarioState.Nation[1] = kNation;
    ScenarioState.Mission[1] = 0;
    // The number of mines is global and still holds what the defender bought, so it is cleared
    // before the attacker's purchase.
    gMineBuy = 0;
    SelectComputerForce(1, kNation);
    EXPECT_EQ(gMineBuy, 0) << "an attacker buys none";
}

TEST_F(PickListFiles, AFrozenRiverAndNoStrikesBuyNoBoatsAndNoAircraft)
{
    // Template 150 stands for the boats and 46 for the aircraft. The other three can be bought at
    // any time.
    InstallOb({150, 46, 9, 6, 39});
    Write("P0050001.dat", List({}));
    ScenarioState.Mission[0] = 0;
    gWideRiver = 1;
    LastGeneratorOptions.locationOption = 1;  // the wide river is frozen
    // Without air strikes the aircraft template is out of reach.
    gAirControl[0] = 0;
    gAllowed = 30000;
    SeedRandom(11);
    SelectComputerForce(0, kNation);
    const std::set<int> bought = TemplatesBought(0);
    EXPECT_EQ(bought.count(150), 0u);
    EXPECT_EQ(bought.count(46), 0u);
    // The two checks above would also pass if nothing had been bought. More than two templates
    // show that the purchase did work.
    EXPECT_GT(bought.size(), 2u);
    EXPECT_EQ(GarrisonMark, 0);
}

TEST_F(PickListFiles, UnusedFieldsChangeNothing)
{
    InstallOb({6, 9, 39, 37, 4, 18, 19, 30, 33, 46, 45, 31, 81, 20, 29});
    ScenarioState.Mission[0] = 1;
    ScenarioState.Mission[1] = 3;
    gAirControl[0] = 2;
    auto run = [&](int value) {
        // Everything a purchase leaves behind is reset, and the nations, date and missions are set
        // again. Together with the same seed below, this makes the value in the four fields the
        // one difference between two runs.
        ResetAllStartUpState();
        ScenarioState.Nation[0] = kNation;
        ScenarioState.Nation[1] = kOpponent;
        ScenarioState.Year = 80;
        ScenarioState.Month = 6;
        ScenarioState.Mission[0] = 1;
        ScenarioState.Mission[1] = 3;
        MapHeight = MapWidth = 100;
        gAirControl[0] = 2;
        gAllowed = 12000;
        Write("P0050001.dat", List({{105, value}, {106, value}, {107, value}, {108, value}}));
        SeedRandom(21);
        SelectComputerForce(0, kNation);
        std::vector<int> record;
        for (const UnitRecord& u : gUnit)
            if (u.InUse) record.push_back(u.ObIndex * 1000 + u.Formation);
        record.push_back(gSpent);
        return record;
    };
    const std::vector<int> plain = run(0);
    // Comparing two nearly empty purchases would prove nothing, so the first run must have bought
    // a fair number of units.
    EXPECT_GT(plain.size(), 10u);
    EXPECT_EQ(run(777), plain);
}

// Hostile entries of a modder's pick list: the values at the ends of the int
// range in the fields whose sums with the points overflowed, each refused
// as it is read with the file and the entry named, the field keeping its
// default, and whole purchases of each mission running over them.
TEST_F(PickListFiles, EntriesOutsideTheirRangeKeepTheDefaultAndAreNamed)
{
    InstallOb({6, 9, 39, 37, 4, 18, 19, 30, 33, 46, 45, 31, 81, 20, 29});
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit into an int
    // before the minus is applied.
    const std::vector<std::pair<int, int>> hostile = {
        {10, 2147483647}, {54, 2147483647}, {61, 2147483647}, {66, 2147483647}, {65, -2147483647 - 1}, {4, 65536}};
    Write("P0050001.dat", List(hostile));
    // The display must exist before the list is read, because the message about refused entries is
    // sent during the reading.
    RecordingDisplay display;
    PickList list = DefaultPickList();
    // Refused entries are counted as read, so the result is the full number of fields. A bad value
    // does not end the reading as a word in the file would.
    EXPECT_EQ(ReadPickList(kNation, 1, list), kPickListFields);
    for (auto [field, value] : hostile) EXPECT_EQ(list(field), DefaultPickList()(field)) << "field " << field;
    // Six refused entries make one message and not six. The check is an ASSERT because the next
    // line reads the first text.
    ASSERT_EQ(display.texts.size(), 1u);
    const std::string& text = display.texts[0];
    EXPECT_NE(text.find("game data/picklists/P0050001.dat"), std::string::npos) << text;
    for (const char* entry : {"entry 10: 2147483647", "entry 66: 2147483647", "entry 65: -2147483648", "entry 4: 65536"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry << " in " << text;
    // Whole purchases of each mission over hostile lists and over the widest entries the range lets through.
    const std::vector<std::vector<std::pair<int, int>>> lists = {
        hostile, {{66, -2147483647 - 1}, {61, -2147483647 - 1}},
        {{10, kPickListHighest}, {54, kPickListHighest}, {61, kPickListHighest}, {66, kPickListHighest}, {64, kPickListLowest}}};
    // Three lists with four missions make twelve purchases, each from a fresh state and with its
    // own file.
    for (const auto& fields : lists)
        for (std::uint8_t mission = 0; mission < 4; ++mission) {
            Write("P0050001.dat", List(fields));
            ResetAllStartUpState();
            PlayNations(kNation, kOpponent);
            ScenarioState.Year = 80;
            ScenarioState.Month = 6;
            MapHeight = MapWidth = 100;
            ScenarioState.Mission[0] = mission;
            // The opponent gets the opposite mission: 0 meets 3 and 1 meets 2.
            ScenarioState.Mission[1] = static_cast<std::uint8_t>(3 - mission);
            // With 65000 points, close to the top of 16 bits, sums of points and list entries
            // become as large as they can get.
            gAllowed = 65000;
            SeedRandom(mission + 3);
            SelectComputerForce(0, kNation);
            // What is bought depends on the list, so the test asks merely that the purchase ends
            // and leaves side 0 with some unit.
            EXPECT_GT(UnitsOf(0), 0) << "mission " << int(mission);
        }
}

} // namespace
