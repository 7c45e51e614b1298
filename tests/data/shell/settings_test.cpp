/*
 * Checks settings reading at two levels. The first tests pass ReadDisplaySettings and
 * ReadGameSection a reader backed by a map, so they cover defaults, limits and notices without
 * file text. The later ones write a real ini file into a temporary folder and call
 * ReadSettingsFile, which fills the globals gSettings and ScenarioState. Those globals, the
 * working directory and the list behind SettingsNotices outlive a single call, so the fixture
 * restores the directory and gSettings, and notices are checked straight after the read that made
 * them.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "game/data/shell/settings.h"

namespace {

// A settings file as (section/key -> value); absent keys give the default.
struct FakeFile {
    // The lookup is an exact, case-sensitive match on "section/key". A key spelt differently from
    // what the readers ask for is not reported; it just yields the default.
    std::map<std::string, int> values;
    // The returned function holds a pointer to this object, so the FakeFile must outlive it.
    // Values are looked up at call time, so entries added after Reader() still count.
    SettingsReader Reader()
    {
        return [this](const char* section, const char* key, int fallback) {
            auto it = values.find(std::string(section) + "/" + key);
            return it == values.end() ? fallback : it->second;
        };
    }
};

// Returns a fresh GameSettings filled by both readers, display first, so one case cannot leak into
// the next.
GameSettings ReadAll(FakeFile& file)
{
    GameSettings s;
    s.ScreenWidth = 12345;  // whatever was there before is replaced
    ReadDisplaySettings(s, file.Reader());
    ReadGameSection(s, file.Reader());
    return s;
}

TEST(Settings, AMissingFileGivesEveryDefault)
{
    // With an empty map each lookup hands back the caller's own fallback, so the numbers below are
    // the defaults after any limits were applied.
    FakeFile none;
    const GameSettings s = ReadAll(none);
    EXPECT_EQ(s.UnitMoveDelay, 50);
    EXPECT_EQ(s.Graphdelay, 20);
    EXPECT_EQ(s.ShellExpDelayMulti, 3);
    EXPECT_EQ(s.Defaultspeed, 30);
    EXPECT_EQ(s.DefaultshotDelay, 5);
    EXPECT_EQ(s.MissilesSpeed, 7);
    EXPECT_EQ(s.MGspeed, 45);
    EXPECT_EQ(s.MGshotDelay, 2);
    EXPECT_EQ(s.BattleSoundsLevel, -600);
    EXPECT_EQ(s.ScreenWidth, 640);
    EXPECT_FALSE(s.UseWindowsCrossHairIcon);
    EXPECT_FALSE(s.UseDXInWindows);
    EXPECT_FALSE(s.LaunchInFullScreen);
    EXPECT_FALSE(s.ShowIntro);
    EXPECT_FALSE(s.FLAGBuildAllTer);
    EXPECT_FALSE(s.FLAGDebugFileOn);
    EXPECT_FALSE(s.FLAGCheatOn);
    EXPECT_EQ(s.AIAdjustPercent, 0);
    EXPECT_FALSE(s.ShowBlastCircles);
    EXPECT_EQ(s.ScrollSensitivity, 12);
    EXPECT_EQ(s.ScrollSpeed, 500);
    EXPECT_EQ(s.QDXShotgunpercent, 50);
    EXPECT_FALSE(s.QDXShowIDNos);
    EXPECT_EQ(s.QDXInterfaceClick, 1);
    EXPECT_EQ(s.DelayAdjust, 0);
    EXPECT_EQ(s.QDXRangeCode, 0);
    EXPECT_EQ(s.QDXPlayer0, 7);
    EXPECT_EQ(s.QDXPlayer1, 11);
    EXPECT_EQ(s.QDXScenarioMonth, 5);
    EXPECT_EQ(s.QDXScenarioYear, 70);
}

TEST(Settings, ClampsAndWidths)
{
    // The field getter is a lambda without captures, which converts to a plain function pointer.
    // Each getter casts to int so that fields of different widths and bools compare against one
    // expected type.
    struct Case {
        const char* key;
        int value;
        int expected;
        int (*field)(const GameSettings&);
    };
    // Keys differ in how a bad value is treated. Month and year move to the nearest limit (13
    // gives 12, 30 gives 46). The move delay keeps its low 16 bits, so 70000 - 65536 = 4464, and
    // has a minimum of 5. Player nations and scroll sensitivity go back to their default instead:
    // nation 200 gives 7, not 99.
    const Case cases[] = {
        {"game/QDXScenarioMonth", 0, 1, [](const GameSettings& s) { return int(s.QDXScenarioMonth); }},
        {"game/QDXScenarioMonth", 13, 12, [](const GameSettings& s) { return int(s.QDXScenarioMonth); }},
        {"game/QDXScenarioMonth", 9, 9, [](const GameSettings& s) { return int(s.QDXScenarioMonth); }},
        {"game/QDXScenarioYear", 30, 46, [](const GameSettings& s) { return int(s.QDXScenarioYear); }},
        {"game/QDXScenarioYear", 150, 120, [](const GameSettings& s) { return int(s.QDXScenarioYear); }},
        {"graphics/UnitMoveDelay", 3, 5, [](const GameSettings& s) { return int(s.UnitMoveDelay); }},
        {"graphics/UnitMoveDelay", 0, 5, [](const GameSettings& s) { return int(s.UnitMoveDelay); }},
        {"graphics/UnitMoveDelay", 65536 + 7, 7, [](const GameSettings& s) { return int(s.UnitMoveDelay); }},
        {"graphics/UnitMoveDelay", 70000, 4464, [](const GameSettings& s) { return int(s.UnitMoveDelay); }},
        {"game/AIAdjustPercent", -20, 0, [](const GameSettings& s) { return int(s.AIAdjustPercent); }},
        {"game/AIAdjustPercent", 150, 150, [](const GameSettings& s) { return int(s.AIAdjustPercent); }},
        // A nation the game does not have is no wrapped byte: the default stands.
        {"game/QDXPlayer0", 256 + 3, 7, [](const GameSettings& s) { return int(s.QDXPlayer0); }},
        {"game/QDXPlayer1", -1, 11, [](const GameSettings& s) { return int(s.QDXPlayer1); }},
        {"game/QDXPlayer0", 200, 7, [](const GameSettings& s) { return int(s.QDXPlayer0); }},
        {"game/QDXPlayer1", 255, 11, [](const GameSettings& s) { return int(s.QDXPlayer1); }},
        {"game/QDXPlayer1", 256, 11, [](const GameSettings& s) { return int(s.QDXPlayer1); }},
        {"game/QDXPlayer0", 99, 99, [](const GameSettings& s) { return int(s.QDXPlayer0); }},
        {"game/QDXPlayer1", 0, 0, [](const GameSettings& s) { return int(s.QDXPlayer1); }},
        {"game/ScrollSensitivity", -2147483647 - 1, 12, [](const GameSettings& s) { return int(s.ScrollSensitivity); }},
        {"game/ScrollSensitivity", -1, 12, [](const GameSettings& s) { return int(s.ScrollSensitivity); }},
        {"game/ScrollSensitivity", 2147483647, 12, [](const GameSettings& s) { return int(s.ScrollSensitivity); }},
        {"game/ScrollSensitivity", 0, 0, [](const GameSettings& s) { return int(s.ScrollSensitivity); }},
        {"game/ScrollSensitivity", kMaxScrollSensitivity, kMaxScrollSensitivity,
         [](const GameSettings& s) { return int(s.ScrollSensitivity); }},
        {"graphics/MGspeed", 65536 + 45, 45, [](const GameSettings& s) { return int(s.MGspeed); }},
        {"screen/ScreenWidth", 1024, 1024, [](const GameSettings& s) { return int(s.ScreenWidth); }},
        {"screen/LaunchInFullScreen", 2, 0, [](const GameSettings& s) { return int(s.LaunchInFullScreen); }},
        {"screen/LaunchInFullScreen", 1, 1, [](const GameSettings& s) { return int(s.LaunchInFullScreen); }},
        {"debug/FLAGDebugFileOn", 1, 1, [](const GameSettings& s) { return int(s.FLAGDebugFileOn); }},
    };
    // A new FakeFile per case means just one key is set and the rest fall back. The message names
    // the key and value, since the failing line is the same for the whole table.
    for (const Case& c : cases) {
        FakeFile file;
        file.values[c.key] = c.value;
        EXPECT_EQ(c.field(ReadAll(file)), c.expected) << c.key << " = " << c.value;
    }
}

// Each value replaced is named with its key for the start-up's notice; a sound file gives none.
TEST(Settings, EveryValueOutOfRangeIsNamedForTheStartUp)
{
    FakeFile file;
    file.values["game/QDXPlayer0"] = 200;
    file.values["game/QDXPlayer1"] = -1;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int constant.
    file.values["game/ScrollSensitivity"] = -2147483647 - 1;
    GameSettings s;
    ReadGameSection(s, file.Reader());
    // The order is part of the check: ScrollSensitivity comes first although the map sorts it
    // after both players, so notices follow the order of reading.
    const std::vector<std::string> expected = {
        "ORLOGAME.INI: ScrollSensitivity = -2147483648 is outside 0 to 100; 12 is used",
        "ORLOGAME.INI: QDXPlayer0 = 200 is outside 0 to 99; 7 is used",
        "ORLOGAME.INI: QDXPlayer1 = -1 is outside 0 to 99; 11 is used",
    };
    EXPECT_EQ(SettingsNotices(), expected);
    FakeFile sound;
    // A second read replaces the notices of the first; if they piled up, the three above would
    // still be here.
    ReadGameSection(s, sound.Reader());
    EXPECT_TRUE(SettingsNotices().empty());
}

TEST(Settings, TheGameSectionAloneLeavesTheDisplayValues)
{
    FakeFile file;
    // This value must stay unread. The 20 expected below is what a new GameSettings already holds,
    // as ReadDisplaySettings is not called.
    file.values["graphics/Graphdelay"] = 99;
    file.values["game/ScrollSpeed"] = 250;
    GameSettings s;
    ReadGameSection(s, file.Reader());
    EXPECT_EQ(s.Graphdelay, 20);
    EXPECT_EQ(s.ScrollSpeed, 250);
}

} // namespace

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/data/records/records_tables.h"

namespace {

// Runs each test inside its own "Game Data" parent folder, made the working directory so that the
// settings file is found there. The process id in the name keeps parallel test processes apart.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("krv_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Game Data");
        // Must be saved before the change of directory, or TearDown would have nowhere to return
        // to.
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        // Leave the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
        gSettings = GameSettings{};
    }
    void Write(const std::string& text)
    {
        // Binary mode keeps "\r\n" and stray bytes exactly as given. The temporary stream closes
        // at the end of the statement, so the text is on disk before the read.
        std::ofstream(dir / "Game Data" / "orlogame.ini", std::ios::binary) << text;
    }
    std::filesystem::path dir, old;
};

TEST_F(SettingsFileTest, TheFileIsFoundWhateverItsSpellingAndItsNumbersRead)
{
    // Covers a key in another case, spaces around the equals sign and text after a number: "35 ms"
    // reads as 35.
    Write("[Graphics]\r\nunitmovedelay=3\r\nGraphdelay = 35 ms\r\n[screen]\r\nScreenWidth=800\r\n"
          "LaunchInFullScreen=1\r\n[game]\r\nQDXPlayer0=3\r\nQDXScenarioYear=150\r\nScrollSpeed=fast\r\n");
    ReadSettingsFile();
    EXPECT_EQ(gSettings.UnitMoveDelay, 5);
    EXPECT_EQ(gSettings.Graphdelay, 35);
    EXPECT_EQ(gSettings.ScreenWidth, 800);
    EXPECT_TRUE(gSettings.LaunchInFullScreen);
    EXPECT_EQ(gSettings.ScrollSpeed, 0) << "a non-number reads as 0";
    // The unary plus promotes a small integer to int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(+ScenarioState.Nation[0], 3);
    EXPECT_EQ(+ScenarioState.Nation[1], 11);
    EXPECT_EQ(+ScenarioState.Year, 120);
    EXPECT_EQ(+ScenarioState.Month, 5);
}

TEST_F(SettingsFileTest, ABrokenOrTruncatedFileGivesDefaults)
{
    // The first string needs its length of 7 because it starts with a zero byte and would
    // otherwise be empty. The month with nothing after the equals sign gives the default 5, unlike
    // the word "fast" above, which reads as 0.
    const std::string cases[] = {
        std::string("\x00\xff\xfe[gra", 7),
        "[graphics",
        "UnitMoveDelay=1\n",  // no section
        "[game]\nQDXScenarioMonth=",
        std::string(5000, '['),
    };
    for (const std::string& text : cases) {
        Write(text);
        gSettings = GameSettings{};
        // A marker that differs from the default 640, so the check below proves the read wrote the
        // field.
        gSettings.ScreenWidth = 1;
        ReadSettingsFile();
        EXPECT_EQ(gSettings.UnitMoveDelay, 50);
        EXPECT_EQ(gSettings.ScreenWidth, 640);
        EXPECT_EQ(gSettings.QDXScenarioMonth, 5);
    }
    std::filesystem::remove(dir / "Game Data" / "orlogame.ini");
    ReadSettingsFile();
    EXPECT_EQ(gSettings.QDXPlayer1, 11);
}

} // namespace
