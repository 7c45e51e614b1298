/*
 * Checks reading and changing settings text, first in memory and then through files.
 * Profile::FromText parses, the getters look up a section and key or fall back to the caller's
 * default, and ToText writes the lines back. Three tests share the text kIni. The file tests take
 * a fresh path from TempFile, and the last one follows a cache while its file appears and changes.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/profile.h"

namespace {

using fmt::Profile;

// Two sections differ only in the case of their name, and UnitMoveDelay stands in both, so a
// lookup that merged them or took the last would show.
const char* const kIni =
    "; settings\r\n"
    "[Graphics]\r\n"
    "UnitMoveDelay = 3\r\n"
    "BattleSoundsLevel=-600 db\r\n"
    "Word=abc\r\n"
    "Empty=\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Huge=99999999999\r\n"
    "\r\n"
    "[screen]\r\n"
    "ScreenWidth=800\r\n"
    "[GRAPHICS]\r\n"
    "UnitMoveDelay=77\r\n"
    "Graphdelay=33\r\n";

std::string TempFile(const std::string& name)
{
    const auto dir = std::filesystem::path(KRV_TEST_OUTPUT) / "profile";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // A file left by an earlier run would spoil the tests that begin with a missing one. The tests
    // share this folder, so each needs a file name of its own.
    std::filesystem::remove(path);
    return path.string();
}

TEST(Profile, IntegersFollowThePrivateProfileRules)
{
    const Profile p = Profile::FromText(kIni);
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"graphics", "unitmovedelay", 3},      // names in any case; the first section counts
        {"GRAPHICS", "BattleSoundsLevel", -600},  // the leading number of "-600 db"
        {"graphics", "Word", 0},               // no number: 0
        {"graphics", "Empty", 42},             // empty: the default
        {"graphics", "Missing", 42},
        {"nosuch", "UnitMoveDelay", 42},
        {"graphics", "Huge", 2147483647},
        {"graphics", "Graphdelay", 42},  // only in a later section of the same name
        {" Screen ", " screenwidth ", 800},
    };
    // The default 42 occurs nowhere in kIni, so a result of 42 can only mean that the default was
    // used. Huge exceeds the int range and stops at its top, 2147483647.
    for (const Case& c : cases) EXPECT_EQ(p.GetInt(c.section, c.key, 42), c.expected) << c.key;
}

TEST(Profile, StringsAreTrimmedUnquotedAndCut)
{
    const Profile p = Profile::FromText(kIni);
    // Blanks outside the quotes go, those inside stay, and the quotes themselves are removed.
    EXPECT_EQ(p.GetString("graphics", "Quoted", "x"), "  spaced  ");
    EXPECT_EQ(p.GetString("graphics", "Word", "x"), "abc");
    // The last argument limits the length in characters.
    EXPECT_EQ(p.GetString("graphics", "Word", "x", 2), "ab");
    EXPECT_EQ(p.GetString("soundeffects", "sound001", "NONEFOUND"), "NONEFOUND");
    // A present but empty value is returned as it is, whereas GetInt gives the default for the
    // same key.
    EXPECT_EQ(p.GetString("graphics", "Empty", "x"), "");
    EXPECT_FALSE(p.Find("graphics", "; settings").has_value());
}

TEST(Profile, WritingAKeyKeepsEveryOtherLine)
{
    Profile p = Profile::FromText(kIni);
    // The whole line is rewritten as key=value, so the blanks around the equals sign go. The 77 in
    // the later section of the same name stays.
    p.SetString("graphics", "unitmovedelay", "9");   // replaced, spelled as in the file
    p.SetString("Screen", "LaunchInFullScreen", "1");  // added at the end of its section
    p.SetString("Debug", "FLAGCheatOn", "0");          // a new section at the end
    const std::string expected =
        "; settings\r\n"
        "[Graphics]\r\n"
        "UnitMoveDelay=9\r\n"
        "BattleSoundsLevel=-600 db\r\n"
        "Word=abc\r\n"
        "Empty=\r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Huge=99999999999\r\n"
        "\r\n"
        "[screen]\r\n"
        "ScreenWidth=800\r\n"
        "LaunchInFullScreen=1\r\n"
        "[GRAPHICS]\r\n"
        "UnitMoveDelay=77\r\n"
        "Graphdelay=33\r\n"
        "[Debug]\r\n"
        "FLAGCheatOn=0\r\n";
    // Comparing the complete text catches any change to lines that were not written to.
    EXPECT_EQ(p.ToText(), expected);
    EXPECT_EQ(p.GetInt("GRAPHICS", "UNITMOVEDELAY", 0), 9);
    EXPECT_EQ(p.GetInt("debug", "flagcheaton", 5), 0);
}

TEST(Profile, UnixLineEndsAndAMissingFinalLineEndAreKept)
{
    // The added line takes the \n found in the text, and since the last line had no end, the new
    // last line has none either.
    Profile p = Profile::FromText("[a]\nx=1");
    p.SetString("a", "y", "2");
    EXPECT_EQ(p.ToText(), "[a]\nx=1\ny=2");
    // Empty text offers no line end to follow, so \r\n is used.
    Profile q = Profile::FromText("");
    q.SetInt("game", "QDXPlayer0", -7);
    EXPECT_EQ(q.ToText(), "[game]\r\nQDXPlayer0=-7\r\n");
}

TEST(Profile, FilesMissingReadAsDefaultsAndWritesCreateThem)
{
    const std::string path = TempFile("game.ini");
    EXPECT_EQ(fmt::ReadProfileInt(path, "game", "ScrollSpeed", 500), 500);
    ASSERT_TRUE(fmt::WriteProfileString(path, "game", "ScrollSpeed", "250"));
    // The second write has to read the file back and keep the key written by the first.
    ASSERT_TRUE(fmt::WriteProfileString(path, "game", "ScrollSensitivity", "12"));
    EXPECT_EQ(fmt::ReadProfileInt(path, "GAME", "scrollspeed", 500), 250);
    EXPECT_EQ(fmt::ReadProfileString(path, "game", "ScrollSensitivity", ""), "12");
    std::vector<std::uint8_t> bytes;
    // The raw bytes are compared because the lookups above would not show which line ends were
    // written.
    ASSERT_TRUE(fmt::ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[game]\r\nScrollSpeed=250\r\nScrollSensitivity=12\r\n");
}

TEST(Profile, BinaryGarbageParsesWithoutHarm)
{
    std::string junk;
    // 37 and 256 have no common factor, so every byte value turns up in each 256 steps, among them
    // zero, brackets, equals signs and line ends.
    for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 37) % 256);
    // The leading line end puts [s] on a line of its own after the junk; the last bracket is a
    // section header that never closes.
    junk += "\n[s]\nk=5\n[";
    const Profile p = Profile::FromText(junk);
    EXPECT_EQ(p.GetInt("s", "k", 0), 5);
    EXPECT_EQ(p.GetInt("x", "k", 3), 3);
}

TEST(ProfileCache, ParsesOnceAndAgainWhenTheFileChanges)
{
    const std::string path = TempFile("sounds.ini");
    fmt::ProfileCache cache;
    // Asking before the file exists must not fix the empty answer for later calls.
    EXPECT_EQ(cache.Get(path).GetString("soundeffects", "sound001", "NONEFOUND"), "NONEFOUND");
    ASSERT_TRUE(fmt::WriteFileAtomic(path, std::string("[soundeffects]\nsound001=boom.wav\n")));
    const Profile& first = cache.Get(path);
    EXPECT_EQ(first.GetString("soundeffects", "sound001", ""), "boom.wav");
    // The same address shows that an unchanged file gives back the same object.
    EXPECT_EQ(&cache.Get(path), &first);
    // The new name is one letter longer, so the file size changes even if both writes get the same
    // file time.
    ASSERT_TRUE(fmt::WriteFileAtomic(path, std::string("[soundeffects]\nsound001=crash.wav\n")));
    EXPECT_EQ(cache.Get(path).GetString("soundeffects", "sound001", ""), "crash.wav");
}

} // namespace
