// The battle locations: the table's telling rows, how a location is chosen
// and what it sets, and the extra turns it gives the battle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/numbers/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/map_generator_record.h"
#include "game/data/setup/setup_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/rules/setup/battle_locations.h"
#include "tests/common/battle_test.h"

namespace {

// The values index MissionNames, where 3 reads "Defend".
constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;

TEST(BattleLocationTable, HoldsItsTellingRowsAndCounts)
{
    int desert = 0, jungle = 0, river = 0, beach = 0, extra = 0, named = 0;
    for (std::size_t id = 0; id < BattleLocationCount; ++id) {
        const BattleLocationRecord& r = BattleLocationTable[id];
        // Rows above 250 are filler: each equals row 349 byte for byte and has no name. The counts
        // below therefore cover ids 0 to 250.
        if (id > 250) {
            EXPECT_EQ(std::memcmp(&r, &BattleLocationTable[349], sizeof r), 0);
            EXPECT_STREQ(BattleLocationName(static_cast<std::int32_t>(id)), "") << id;
            continue;
        }
        EXPECT_EQ(int{r.NationA}, 99);
        EXPECT_EQ(int{r.NationB}, 99);
        // Each comparison adds 0 or 1, so one pass over the table gathers all the counts.
        desert += r.Climate == 0;
        jungle += r.Climate == 1;
        river += r.Water == 1;
        beach += r.Water == 2;
        // A row with more than 20 extra turns would drop out of this count and so fail the total
        // below.
        extra += r.ExtraTurns >= 1 && r.ExtraTurns <= 20;
        // A name counts when it is not empty and has at most 30 characters. The expected 251 is
        // every id from 0 to 250, so the total also checks each name's length.
        named += BattleLocationName(static_cast<std::int32_t>(id))[0] != '\0' && std::strlen(BattleLocationName(static_cast<std::int32_t>(id))) <= 30;
    }
    EXPECT_EQ(desert, 52);
    EXPECT_EQ(jungle, 42);
    EXPECT_EQ(river, 5);
    // No row gives a beach; the beach in the set-up water test comes from WaterConditions.
    EXPECT_EQ(beach, 0);
    EXPECT_EQ(extra, 116);
    EXPECT_EQ(named, 251);
    struct Telling {
        int id, climate, water, extra;
    };
    const Telling rows[] = {{126, 40, 0, 0}, {127, 40, 0, 0}, {131, 40, 0, 0}, {132, 40, 0, 0}, {128, 50, 0, 4},
                            {133, 50, 0, 0}, {129, 1, 0, 0},  {134, 1, 0, 0},  {130, 0, 0, 0},  {135, 0, 0, 0},
                            {136, 40, 1, 0}, {137, 40, 1, 0}, {138, 50, 1, 0}, {139, 1, 1, 0},  {140, 0, 1, 0},
                            {248, 190, 0, 2}, {233, 40, 0, 20}, {119, -1, 0, 15}};
    for (const Telling& t : rows) {
        SCOPED_TRACE(t.id);
        const BattleLocationRecord& r = BattleLocationTable[t.id];
        // Row 119 carries -1 here, which leaves its climate unchecked and tests its water and
        // extra turns alone.
        if (t.climate >= 0) {
            EXPECT_EQ(int{r.Climate}, t.climate);
        }
        EXPECT_EQ(int{r.Water}, t.water);
        EXPECT_EQ(int{r.ExtraTurns}, t.extra);
    }
    EXPECT_EQ(int{BattleLocationTable[233].Month}, 7);
    EXPECT_EQ(int{BattleLocationTable[233].Year}, 44);
    EXPECT_STREQ(BattleLocationNames[0], "Northern Europe");
    EXPECT_STREQ(BattleLocationNames[233], "Normandy, Caen sector");
    EXPECT_STREQ(BattleLocationNames[250], "Shatt al-Arab");
    EXPECT_EQ(NationDefaultLocation[18], 177);
    EXPECT_EQ(NationDefaultLocation[90], 78);
    // Nations 91 and 99 both fall back to location 1, unlike 18 and 90 with their own entries.
    EXPECT_EQ(NationDefaultLocation[91], 1);
    EXPECT_EQ(NationDefaultLocation[99], 1);
    EXPECT_EQ(GenericLocationIds[2][4], 140);
    EXPECT_EQ(VisibilityBaseByClass[5], 32);
    EXPECT_STREQ(MissionNames[3], "Defend");
    // Comparing addresses shows that an id below the table and one above it return the same shared
    // row, not two equal copies.
    EXPECT_EQ(&BattleLocationOf(-1), &BattleLocationOf(999)) << "ids outside the table read as an empty row";
}

TEST(MapGeneratorTable, HoldsElevenWordsALocationAndTheGeneratorsOwnRows)
{
    // Eleven 16-bit words make 22 bytes, so any padding or added field would show here.
    EXPECT_EQ(sizeof(MapGeneratorRecord), 22u);
    const MapGeneratorRecord& row0 = MapGeneratorOf(0);
    const std::int16_t expect0[9] = {4, 2, 3, 3, 3, 4, 50, 50, 100};
    // The unary plus turns the field into a plain int value, so the macro does not bind a
    // reference to the record's member.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(+row0.Word[i], expect0[i]) << i;
    EXPECT_EQ(MapGeneratorOf(20).Word[6], 80);
    EXPECT_EQ(MapGeneratorOf(4).Word[7], 100);
    EXPECT_EQ(MapGeneratorOf(350).Word[0], 0);
    EXPECT_EQ(MapGeneratorOf(-5).Word[8], 0);
}

// The list is global because BattleSummaryDisplay is a plain function pointer, and a lambda that
// captured anything could not be assigned to it.
std::vector<int> gSummaries;  // the viewing side of each summary shown

// The fixture starts from a meeting of two advancing sides outside any campaign, with no fixed
// terrain choice (999) and no forced hint (-1). A test changes just the globals its case needs.
class ChooseLocation : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // The display hook is global and outlives the test, so it is saved here and put back in
        // TearDown.
        savedSummary_ = BattleSummaryDisplay;
        gSummaries.clear();
        BattleSummaryDisplay = [](std::int16_t side) { gSummaries.push_back(side); };
        ScenarioState.Nation[0] = 12;  // U.S.Army
        ScenarioState.Nation[1] = 11;  // Russia
        ScenarioState.Month = 5;
        ScenarioState.Year = 85;
        ScenarioState.Mission[0] = ScenarioState.Mission[1] = kAdvance;
        ScenarioState.CampaignLocation = 999;
        MapHeight = 80;
        VisibilityClass = 5;
        ForcedMapHint = -1;
        CampaignBattle = 0;
        gCampNum = 0;
        InScenarioEditor = 0;
    }
    void TearDown() override
    {
        BattleSummaryDisplay = savedSummary_;
        BattleTest::TearDown();
    }
    // A user campaign battle at a fixed location: the scan starts there and the pickers stay out.
    static void FixedCampaignLocation(std::int16_t id)
    {
        CampaignBattle = 1;
        gCampNum = 3;
        ScenarioState.CampaignLocation = 0;
        ScenarioState.LocationId = id;
    }

private:
    void (*savedSummary_)(std::int16_t) = nullptr;
};

TEST_F(ChooseLocation, OutsideCampaignsThePickerChoosesAndNamesTheLocation)
{
    SeedRandom(7);
    ChooseBattleLocation();
    const std::int16_t id = ScenarioState.LocationId;
    // The pick depends on the random sequence, so the test checks its range and not a certain id.
    ASSERT_GE(id, 0);
    ASSERT_LT(id, 350);
    EXPECT_NE(+ScenarioState.LocationName[0], '\0');
    EXPECT_EQ(PendingLocationName[0], '\0') << "a place name is used once";
    // Class 5 has a base of 32 and the roll can add up to twice the base, so 32 to 96. Class 2
    // below shows the same spread: a base of 4 plus Random(9) gives 4 to 12.
    EXPECT_GE(int{ScenarioState.Visibility}, 32);
    EXPECT_LE(int{ScenarioState.Visibility}, 96);
    EXPECT_EQ(gSummaries, std::vector<int>{0}) << "the summary is shown for side 0";
}

TEST_F(ChooseLocation, AFixedCampaignLocationGivesItsClimateWaterAndName)
{
    struct Case {
        int id, month;
        std::uint8_t season, theme;
    };
    // 248 Kalach (190) is winter from November to March; 126 Plains (40) is
    // summer in May; 130 Desert and 129 Jungle set their own theme.
    const Case cases[] = {{248, 1, 2, 2}, {248, 3, 2, 2}, {126, 5, 1, 2}, {130, 1, 0, 0}, {129, 1, 1, 3}};
    for (const Case& c : cases) {
        // The trace number joins id and month, so 24801 is location 248 in January and 24803 the
        // same place in March.
        SCOPED_TRACE(c.id * 100 + c.month);
        FixedCampaignLocation(static_cast<std::int16_t>(c.id));
        ScenarioState.Month = static_cast<std::uint8_t>(c.month);
        SeedRandom(3);
        ChooseBattleLocation();
        EXPECT_EQ(+ScenarioState.LocationId, c.id);
        EXPECT_EQ(int{ScenarioState.Season}, int{c.season});
        EXPECT_EQ(int{ScenarioState.Theme}, int{c.theme});
        EXPECT_EQ(std::string(ScenarioState.LocationName), BattleLocationName(c.id));
    }
}

TEST_F(ChooseLocation, TheVisibilityRollsFromItsClassAndIsHalvedInWinter)
{
    FixedCampaignLocation(126);  // Plains, 40: a winter chance of 120 in January
    ScenarioState.Month = 1;
    VisibilityClass = 2;          // base 4
    // The winter draw (Random(100) 10), Random(9) 5, then Random(200) 100 < 170.
    ScriptedRandom draws({10, 5, 100});
    ChooseBattleLocation();
    EXPECT_EQ(int{ScenarioState.Season}, 2);
    // The division is between integers: 9 / 2 gives 4.
    EXPECT_EQ(int{ScenarioState.Visibility}, (4 + 5) / 2);
    // The exact list also proves that a fixed location asks for no picker draws and fixes the
    // order of the three rolls.
    EXPECT_EQ(draws.Requests(), (std::vector<std::int32_t>{100, 9, 200}));
}

TEST_F(ChooseLocation, TheEditorKeepsTypeVisibilityAndNameButTakesThemeAndWater)
{
    FixedCampaignLocation(140);  // Desert River
    InScenarioEditor = 1;
    // The desert climate would set season 0, as location 130 does above, so a 2 that survives
    // shows the editor's own choice was kept.
    ScenarioState.Season = 2;
    ScenarioState.Visibility = 17;
    std::strcpy(ScenarioState.LocationName, "Kept");
    // The missions must differ from the fixture's two advances, because a meeting at a river
    // location gets no river.
    ScenarioState.Mission[0] = kAssault;
    ScenarioState.Mission[1] = kDefend;
    // Cleared first, so that the 1 expected below can come only from this call.
    gWideRiver = 0;
    ChooseBattleLocation();
    EXPECT_EQ(int{ScenarioState.Season}, 2);
    EXPECT_EQ(int{ScenarioState.Visibility}, 17);
    EXPECT_STREQ(ScenarioState.LocationName, "Kept");
    EXPECT_TRUE(gSummaries.empty()) << "the editor shows no summary";
    EXPECT_EQ(int{ScenarioState.Theme}, 0);
    EXPECT_EQ(int{gWideRiver}, 1) << "an assaulting side at a river location gets its river";
}

TEST_F(ChooseLocation, AMeetingAtARiverHasNoRiverButTheSetUpWaterStillGivesOne)
{
    // Outside campaigns: terrain choice 999, the location from the picker;
    // the water of the set-up screen overrides whatever the location gave.
    struct Case {
        std::uint8_t water;
        int river, course, beach;
    };
    // Set-up water 0 gives nothing, 1 a river, 2 a beach, and 3 a river together with a random
    // course. The first case holds even if the picker lands on a river location, since both sides
    // advance.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 1}, {3, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.water});
        // These globals keep their values between passes; without the reset the river of case 1
        // could still be standing in case 2.
        gWideRiver = gBeach = 0;
        RandomRiverCourse = 0;
        WaterConditions = c.water;
        SeedRandom(11);
        ChooseBattleLocation();
        EXPECT_EQ(int{gWideRiver}, c.river);
        EXPECT_EQ(int{RandomRiverCourse}, c.course);
        EXPECT_EQ(int{gBeach}, c.beach);
    }
}

TEST_F(ChooseLocation, ForcedMapHintReplacesTheLocationsHintOutsideCampaignsOnly)
{
    ForcedMapHint = 7;
    SeedRandom(5);
    ChooseBattleLocation();
    EXPECT_EQ(LocationUrbanisation, 7);
    // Outside a campaign the hint is read but not used up, so it still holds 7 after the call.
    EXPECT_EQ(ForcedMapHint, 7);
    CampaignBattle = 1;
    gCampNum = 3;
    ScenarioState.CampaignLocation = 999;  // a campaign without a fixed location asks the pickers
    SeedRandom(5);
    ChooseBattleLocation();
    // In a campaign the leftover hint is discarded, which resets it to -1.
    EXPECT_EQ(ForcedMapHint, -1);
}

TEST_F(ChooseLocation, ATerrainChoiceOrLocationIdFromAFileOutsideTheTablesReadsAsNone)
{
    // A generated campaign picks its generic row by two draws; a terrain choice
    // of 7 would index past the five columns: it counts as no choice.
    CampaignBattle = 1;
    gCampNum = 1;
    ScenarioState.CampaignLocation = 7;
    // The stored id is out of range as well, so neither value may be used as an index.
    ScenarioState.LocationId = 500;
    SeedRandom(9);
    ChooseBattleLocation();
    EXPECT_GE(+ScenarioState.LocationId, 0);
    EXPECT_LT(+ScenarioState.LocationId, 350);
    // A user campaign stores its node as the location: a node past the table
    // starts from the nations' default location (Russia's 39).
    gCampNum = 3;
    // The terrain choice is valid this time, so the bad location id 900 is the one thing left to
    // be caught.
    ScenarioState.CampaignLocation = 2;
    ScenarioState.LocationId = 900;
    SeedRandom(9);
    ChooseBattleLocation();
    EXPECT_EQ(+ScenarioState.LocationId, 39);
    EXPECT_STREQ(ScenarioState.LocationName, "Russia");
}

TEST_F(ChooseLocation, AGeneratedCampaignTakesAGenericLocationOfItsTerrainChoice)
{
    CampaignBattle = 1;
    gCampNum = 1;
    ScenarioState.CampaignLocation = 2;  // mountains
    ScenarioState.Mission[0] = kDefend;
    struct Case {
        std::uint32_t a, b;
        int id;
    };
    // Mountains are column 2 of GenericLocationIds, and the two draws pick the row. A first draw
    // of 10 gives row 0 (128), 70 then 10 gives row 1 (133), and 70 twice gives row 2 (138), the
    // mountain location with a river.
    const Case cases[] = {{10, 0, 128}, {70, 10, 133}, {70, 70, 138}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ScriptedRandom draws({c.a, c.b});
        ChooseBattleLocation();
        EXPECT_EQ(+ScenarioState.LocationId, c.id);
    }
}

class ExtraTurns : public ChooseLocation {
protected:
    // Sets every input that varies between cases and calls ExtraBattleTurns directly, without
    // choosing a location first. Theme, season and water are left to the test.
    static int Extra(int height, std::uint8_t m0, std::uint8_t m1, int year, std::int16_t location, int length = 20)
    {
        MapHeight = height;
        ScenarioState.Mission[0] = m0;
        ScenarioState.Mission[1] = m1;
        ScenarioState.Year = static_cast<std::uint8_t>(year);
        ScenarioState.GameLength = static_cast<std::uint8_t>(length);
        return ExtraBattleTurns(location);
    }
};

TEST_F(ExtraTurns, FollowTheMapTheMissionsTheDateAndTheLocation)
{
    // A theme, season and water that earn no bonus, so each case below shows the effect of its own
    // inputs.
    ScenarioState.Theme = 2;
    ScenarioState.Season = 1;
    gWideRiver = gBeach = 0;
    struct Case {
        const char* what;
        int height;
        std::uint8_t m0, m1;
        int year;
        std::int16_t location;
        std::vector<std::uint32_t> draws;
        int extra;
    };
    // A scripted draw d makes RandomRange1 return d + 1. In the first case a draw of 2 gives 3,
    // and 3 + 5 + 6 + 6 = 20; a draw of 0 gives 1 and so 18. In the last case location 233 alone
    // adds 20 turns to a length of 60, which passes 70, so just 10 are granted.
    const Case cases[] = {
        {"200 rows, Defend against Assault: RandomRange1(3) + 5 + 6 + 6", 200, kDefend, kAssault, 70, 126, {2}, 20},
        {"the lowest roll", 200, kDefend, kAssault, 70, 126, {0}, 18},
        {"20 rows, Assault against Defend", 20, kAssault, kDefend, 70, 126, {1}, 2 + 5 - 4},
        {"Advance against Advance on 20 rows shortens the battle", 20, kAdvance, kAdvance, 70, 126, {}, -2},
        {"Delay: two RandomRange1(2) and h / 2, then h", 100, kAdvance, kDelay, 70, 126, {1, 1}, 2 + 2 + 0 + 1},
        {"St.Lo adds its 15", 80, kAdvance, kAdvance, 70, 119, {}, 15},
        {"an id outside the table adds nothing", 80, kAdvance, kAdvance, 70, 400, {}, 0},
        {"a year of 38 or less rolls twice", 80, kAdvance, kAdvance, 38, 126, {0, 1}, 2 + 3},
        {"the sum with the game length stops at 70", 80, kDefend, kAssault, 70, 233, {2}, 70 - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom draws(c.draws);
        // The game length is chosen by a phrase in the case's label, so rewording that label would
        // change the input from 60 to 20.
        const int length = std::string(c.what).find("stops at 70") != std::string::npos ? 60 : 20;
        EXPECT_EQ(Extra(c.height, c.m0, c.m1, c.year, c.location, length), c.extra);
        // Fails if more numbers are drawn than the case scripts. For the cases with an empty list
        // this proves that nothing is rolled.
        EXPECT_FALSE(draws.Exhausted());
    }
    // A river, a beach, the jungle or winter add RandomRange1(4) + 4.
    gWideRiver = 1;
    ScriptedRandom river({3});
    // The draw of 3 gives 4, plus 4 makes 8; the missions, the year and location 126 add nothing.
    EXPECT_EQ(Extra(80, kAdvance, kAdvance, 70, 126), 8);
}

} // namespace
