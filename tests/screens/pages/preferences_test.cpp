// The preference block: the file's clamps and defaults, write and read back,
// the screen's buttons and number boxes, and the screen by scripted clicks.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pages/preferences_screen.h"

#include "tests/common/battle_test.h"
#include "tests/common/failing_writes.h"
#include "tests/common/screen_fixture.h"

namespace {

// Follows the preference values from the file into gPref, through buttons and typed numbers, and
// back to the file. Key finds the rule of one preference for the clamp test. The file tests work
// in a folder of their own and read before they write, because WritePreferences saves what gPref
// holds at that moment. The last two tests run the whole screen by scripted clicks and look at the
// file, the map size and the printed values.
const PreferenceKey& Key(std::int16_t index)
{
    for (const PreferenceKey& k : kPreferenceReadOrder)
        if (k.index == index) return k;
    // Static because the function returns a reference, which would dangle if this were an ordinary
    // local. Its index of -1 marks a preference that was not found.
    static const PreferenceKey none{-1, "", 0, PreferenceRule::Switch};
    return none;
}

TEST(PreferencesFile, ValuesOfTheFileAreStoredByTheirRules)
{
    struct Case {
        std::int16_t index;
        std::int32_t file;
        std::int32_t stored;
    };
    // The rules differ by preference. A switch turns anything but 1 shown here into 0, a delay of
    // 7 is cut to 4, but an animation level of 9 stays. Points of -1 become 65000 and not 0, while
    // a map width of 5 is raised to 20.
    const Case cases[] = {
        {PREF_MUSIC, 2, 0},          {PREF_MUSIC, 1, 1},          {PREF_HEX_SIDE, -1, 0},
        {PREF_DELAY, 7, 4},          {PREF_DELAY, -2, 0},         {PREF_ANIM_LEVEL, -3, 0},
        {PREF_ANIM_LEVEL, 9, 9},     {PREF_SOUND_VOL, 40000, 32767}, {PREF_SPOT0, 0, 1},
        {PREF_HIT1, 400, 400},       {PREF_ARTY_EFFECT, -5, 1},   {PREF_POINT0, 65001, 65000},
        {PREF_POINT1, 70000, 65000}, {PREF_POINT0, -1, 65000},    {PREF_AIR0, 60, 50},
        {PREF_AIR1, -5, -1},         {PREF_MAP_WIDTH, 5, 20},     {PREF_MAP_WIDTH, 300, 160},
        {PREF_MAP_HEIGHT, 250, 200}, {PREF_MAP_HEIGHT, 120, 120},
    };
    for (const Case& c : cases) {
        const std::int16_t v = ClampPreference(Key(c.index), c.file);
        // Points go up to 65000, more than a signed 16-bit value can show: 65000 is held as -536.
        // Both sides are made unsigned so that the same bits compare equal.
        if (c.index == PREF_POINT0 || c.index == PREF_POINT1)
            EXPECT_EQ(static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(c.stored)) << c.index << " " << c.file;
        else
            EXPECT_EQ(v, c.stored) << c.index << " " << c.file;
    }
}

// Gives each test a game folder of its own and points the game's file functions at it. A test that
// wants a file calls WriteFile before ReadPreferences; without it the file is missing and the
// defaults apply.
class PreferencesTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // The process number and the test name keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("krv_prefs_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and an old file in it
        // would hide the defaults.
        std::filesystem::remove_all(folder_);
        // An ofstream does not create folders, so WriteFile depends on this one being there.
        std::filesystem::create_directories(folder_ / "game data");
        fmt::SetGameBaseFolder(folder_.string());
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        BattleTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next read. Earlier content is replaced.
    void WriteFile(const std::string& text) { std::ofstream(folder_ / "game data" / "Game Preferences.ini") << text; }
    std::string ReadFile()
    {
        // A file that is missing gives an empty string, not an error.
        std::ifstream in(folder_ / "game data" / "Game Preferences.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path folder_;
};

TEST_F(PreferencesTest, AMissingFileGivesTheDefaultsAndWritingCreatesIt)
{
    ReadPreferences();
    EXPECT_EQ(gPref[PREF_MUSIC], 1);
    EXPECT_EQ(gPref[PREF_SOUND_VOL], 2);
    EXPECT_EQ(gPref[PREF_TROOP_QUAL1], 70);
    EXPECT_EQ(static_cast<std::uint16_t>(gPref[PREF_POINT0]), 10000);
    EXPECT_EQ(gPref[PREF_AIR0], -1);
    EXPECT_EQ(gPref[PREF_MAP_HEIGHT], 80);
    ASSERT_TRUE(WritePreferences());
    const std::string text = ReadFile();
    EXPECT_NE(text.find("[PREFERENCES]"), std::string::npos);
    EXPECT_NE(text.find("PREF_MAP_HEIGHT=80"), std::string::npos);
}

TEST_F(PreferencesTest, WrittenValuesReadBackAndOtherLinesStay)
{
    // The file has no [PREFERENCES] section, so writing has to add one and still leave the foreign
    // section in place.
    WriteFile("; my notes\n[OTHER]\nKeep=7\n");
    ReadPreferences();
    gPref[PREF_HIT0] = 230;
    gPref[PREF_POINT1] = static_cast<std::int16_t>(static_cast<std::uint16_t>(65000));
    gPref[PREF_AIR1] = 12;
    gPref[PREF_ID_TAG] = 1;
    ASSERT_TRUE(WritePreferences());
    const std::string text = ReadFile();
    EXPECT_NE(text.find("Keep=7"), std::string::npos);
    EXPECT_NE(text.find("PREF_POINT1=65000"), std::string::npos) << "points are written unsigned";
    std::int16_t saved[kPreferenceCount];
    std::memcpy(saved, gPref, sizeof saved);
    // With the block zeroed, the values compared below can only have come back through the file.
    std::memset(gPref, 0, sizeof gPref);
    ReadPreferences();
    for (const PreferenceKey& k : kPreferenceReadOrder) EXPECT_EQ(gPref[k.index], saved[k.index]) << k.key;
}

TEST_F(PreferencesTest, AnEmailGameKeepsItsOwnPreferences)
{
    WriteFile("[PREFERENCES]\nPREF_HIT0=250\n");
    gPref[PREF_HIT0] = 90;
    // A password in this slot makes ReadPreferences leave gPref alone, so 90 survives although the
    // file says 250. Once its first character is cleared, the same call takes the 250.
    std::strcpy(gEmail.Password[1], "secret");
    ReadPreferences();
    EXPECT_EQ(gPref[PREF_HIT0], 90);
    gEmail.Password[1][0] = '\0';
    ReadPreferences();
    EXPECT_EQ(gPref[PREF_HIT0], 250);
}

TEST_F(PreferencesTest, AFailedWriteIsReportedAndTheOldFileStays)
{
    WriteFile("[PREFERENCES]\nPREF_HIT0=140\n");
    bool written = true;
    {
        // The inner block ends the limit on file growth before ReadFile and before the next test
        // file is written.
        const krv_test::NoFileGrowth full;
        written = WritePreferences();
    }
    EXPECT_FALSE(written);
    // The whole text is compared, so a file cut short or partly rewritten would fail as well.
    EXPECT_EQ(ReadFile(), "[PREFERENCES]\nPREF_HIT0=140\n");
    // A folder that cannot hold the file (a plain file in its place) fails for anyone.
    std::ofstream(folder_ / "blocked") << "x";
    fmt::SetGameBaseFolder((folder_ / "blocked").string());
    EXPECT_FALSE(WritePreferences());
}

TEST_F(PreferencesTest, ButtonsChangeTheBlockWithinTheirLimits)
{
    ReadPreferences();
    // The flag stands for a game whose rules are fixed: with it set, hitting stays at 100 where
    // the same button otherwise gives 110.
    const PreferenceContext open{false}, locked{true};
    struct Case {
        const char* what;
        std::int16_t index;
        std::int16_t before;
        std::int16_t id;
        bool lockedGame;
        std::int32_t after;  // as unsigned for the points
    };
    // In these rows, ids from 100 lower a value and ids from 200 raise it, with the same last two
    // digits for the same item: 142 and 242 are map height. A step that would pass a limit stops
    // on it, so 995 goes to 1000 and 25 to 20. Starting points of 64900 are stored as a negative
    // number and must still rise to 65000.
    const Case cases[] = {
        {"switch on", PREF_ID_TAG, 0, 4, false, 1},
        {"switch off", PREF_ID_TAG, 1, 4, false, 0},
        {"level down stops at 0", PREF_DELAY, 0, 120, false, 0},
        {"level up stops at 4", PREF_DELAY, 4, 220, false, 4},
        {"hitting plus", PREF_HIT0, 100, 223, false, 110},
        {"hitting plus in a two-player game", PREF_HIT0, 100, 223, true, 100},
        {"hitting minus stops at 30", PREF_HIT1, 35, 124, false, 30},
        {"points 300 minus is 0", PREF_POINT0, 300, 137, false, 0},
        {"points 0 plus is 250", PREF_POINT0, 0, 237, false, 250},
        {"points 64900 plus is 65000", PREF_POINT1, static_cast<std::int16_t>(64900), 238, false, 65000},
        {"air sorties minus stops at -1", PREF_AIR0, -1, 139, false, -1},
        {"arty plus stops at 1000", PREF_ARTY_EFFECT, 995, 233, false, 1000},
        {"map height plus", PREF_MAP_HEIGHT, 80, 242, false, 90},
        {"map height minus", PREF_MAP_HEIGHT, 25, 142, false, 20},
        {"map width minus", PREF_MAP_WIDTH, 100, 134, false, 90},
    };
    for (const Case& c : cases) {
        // Set afresh for each row, so no row depends on the result of the one before.
        gPref[c.index] = c.before;
        ApplyPreferenceButton(c.id, c.lockedGame ? locked : open);
        // Points are widened through an unsigned type; taken directly, 65000 would be compared as
        // -536.
        const std::int32_t v = (c.index == PREF_POINT0 || c.index == PREF_POINT1)
                                   ? static_cast<std::int32_t>(static_cast<std::uint16_t>(gPref[c.index]))
                                   : gPref[c.index];
        EXPECT_EQ(v, c.after) << c.what;
    }
    // With TRAINING on, troop quality has no working buttons.
    gPref[PREF_COUNTRY_EXP] = 1;
    gPref[PREF_TROOP_QUAL0] = 70;
    // Plus and minus are both tried, each of which would otherwise move the value away from 70.
    ApplyPreferenceButton(227, open);
    ApplyPreferenceButton(127, open);
    EXPECT_EQ(gPref[PREF_TROOP_QUAL0], 70);
    // Ids that name no item change nothing and are not read past the table.
    std::int16_t before[kPreferenceCount];
    std::memcpy(before, gPref, sizeof before);
    // The ids lie in the gaps between and beyond the item ranges. The locked context is used for
    // the first check, so an unknown id is not reported as locked even in a fixed game.
    for (std::int16_t id : {0, 9, 43, 99, 143, 243, 900, 1041, 5000}) {
        EXPECT_FALSE(PreferenceButtonLocked(id, locked)) << id;
        EXPECT_FALSE(ApplyPreferenceButton(id, open)) << id;
    }
    EXPECT_EQ(std::memcmp(before, gPref, sizeof before), 0);
}

TEST_F(PreferencesTest, TypedNumbersAreClampedAndEscKeepsTheValue)
{
    ReadPreferences();
    // The arguments are the item, the number typed and whether Esc was pressed. The item is one
    // less than in the button ids: points of side 0 are 36 here, but 137 and 237 as buttons.
    StoreTypedPreference(20, 20, false);
    EXPECT_EQ(gPref[PREF_SPOT0], 30);
    gPref[PREF_SPOT0] = 150;
    // The 0 passed along with Esc is ignored; taken as an answer it would have replaced the 150.
    StoreTypedPreference(20, 0, true);
    EXPECT_EQ(gPref[PREF_SPOT0], 150) << "Esc keeps the value";
    // A small number of points becomes 0, whereas a search value of 20 was raised to its minimum
    // of 30.
    StoreTypedPreference(36, 50, false);
    EXPECT_EQ(gPref[PREF_POINT0], 0);
    StoreTypedPreference(37, 70000, false);
    EXPECT_EQ(static_cast<std::uint16_t>(gPref[PREF_POINT1]), 65000);
    gPref[PREF_COUNTRY_EXP] = 1;
    StoreTypedPreference(26, 100, false);
    EXPECT_EQ(gPref[PREF_TROOP_QUAL0], 70) << "nothing is asked while TRAINING is on";
    char text[16];
    PreferenceValueText(26, text, sizeof text);
    EXPECT_STREQ(text, "XXX");
    PreferenceValueText(20, text, sizeof text);
    EXPECT_STREQ(text, "150%");
}

// The screen opened from the menu: a click on ID TAGS, a click on the MAP
// HEIGHT plus, then EXIT; the file holds the changes and the map takes the size.
// The screen over a starter folder, headless, from the start-up state.
struct PreferencesScreenRun {
    // Members are built in this order and destroyed in reverse, so the folder exists for as long
    // as the screen does.
    screen_test::StarterFolder folder;
    screen_test::HeadlessScreen screen;
    explicit PreferencesScreenRun(const char* name) : folder{name}
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(LoadInterfaceSheet(kMenuBut1));
        ResetAllStartUpState();
        ControlMode = 2;
    }
};

TEST(PreferencesScreenTest, ClicksChangeTheFileAndExitAppliesTheMapSize)
{
    PreferencesScreenRun run("prefs");
    auto& folder = run.folder;
    auto& screen = run.screen;
    // Without the file the screen starts from the defaults, which the results rely on: a height of
    // 80 goes up to 90 by one click, and the width stays 100.
    std::filesystem::remove(folder.Path() / "game data" / "Game Preferences.ini");
    plat::ScriptedInput script;
    const std::uint64_t f = GameWindowLayer().FrameCount();
    script.Click(f + 4, 151 + 10, 177 + 10);  // ID TAGS
    // The sum is the item's corner, the offset of its plus button and three pixels to get inside
    // that button.
    script.Click(f + 10, 345 + 65 + 3, 327 + 1 + 3);  // MAP HEIGHT plus
    script.Click(f + 16, 475 + 20, 413 + 10);  // EXIT
    script.CloseAfterEnd(200);
    screen.Script(script);
    gTextColourTables[0][0] = 5;  // a background an earlier screen left on plain text
    PreferencesScreen(1, 1);
    screen.WritePng("preferences_screen.png");
    EXPECT_EQ(gTextColourTables[0][0], 0) << "the plain table's entry 0 is back to 0 on leaving";
    EXPECT_EQ(gTextColourTables[0][kGlyphInk], 10);
    EXPECT_EQ(gPref[PREF_ID_TAG], 1);
    EXPECT_EQ(gPref[PREF_MAP_HEIGHT], 90);
    // gPref changes with the click, but the map's own size follows it when the screen is left, so
    // both are checked.
    EXPECT_EQ(MapHeight, 90);
    EXPECT_EQ(MapWidth, 100);
    std::ifstream in(folder.Path() / "game data" / "Game Preferences.ini");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("PREF_ID_TAG=1"), std::string::npos);
}

// The values stand from x + 30 of a side 0 item on (SEARCHING of side 0 is anchored at 335, 77).
TEST(PreferencesScreenTest, ASide0ValueIsPrintedFromItsBoxsLeft)
{
    PreferencesScreenRun run("prefs-values");
    // Static so that the lambda below can reach it without a capture. It is cleared because a
    // static keeps its content if the test is repeated in one process.
    static std::vector<std::pair<int, int>> values;  // x, y of each text ending in "%"
    values.clear();
    SetTextHook([](std::int32_t, std::int16_t x, std::int16_t y, const plat::GlyphColourTable&, const char* t) {
        const std::string text = t != nullptr ? t : "";
        // Takes texts such as "150%" and passes over empty ones, for which back() would be
        // undefined. The cast is needed because isdigit must not be given a negative char.
        if (!text.empty() && text.back() == '%' && std::isdigit(static_cast<unsigned char>(text.front())))
            values.emplace_back(x, y);
    });
    plat::ScriptedInput script;
    script.Click(GameWindowLayer().FrameCount() + 4, 475 + 20, 413 + 10);  // EXIT
    script.CloseAfterEnd(200);
    run.screen.Script(script);
    PreferencesScreen(1, 1);
    // The hook is global and would go on recording in later tests.
    SetTextHook(nullptr);
    // The x must be exactly 365, while y may be anything from 78 to 100, so the test fixes the
    // left edge but not the exact height of the text in its box.
    const bool atBoxLeft = std::any_of(values.begin(), values.end(), [](const std::pair<int, int>& v) {
        return v.first == 335 + 30 && v.second > 77 && v.second < 77 + 24;
    });
    EXPECT_TRUE(atBoxLeft) << values.size() << " percentage values printed";
}

} // namespace
