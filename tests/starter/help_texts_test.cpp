// The help topics' pages and the formation texts of every starter nation.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path TextFolder() { return fs::path(KRV_GAMEFOLDER) / "game data" / "text"; }

TEST(HelpTexts, EveryTopicHasAPageBelow64Kb)
{
    for (int t = 0; t <= 5; ++t) {
        const fs::path p = TextFolder() / ("help00" + std::to_string(t) + ".txt");
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_GT(fs::file_size(p), 100u) << p;
        EXPECT_LT(fs::file_size(p), 65536u) << p;
    }
}

// The help says what the game does: an e-mail game comes of a password typed
// on the SECURITY MENU (the BATTLE set-up offers no e-mail opponent), and the
// end-of-turn button is grey.
TEST(HelpTexts, TheEmailGameAndTheEndOfTurnButtonAreDescribedAsTheGameHasThem)
{
    const std::string pbem = ReadText(TextFolder() / "help001.txt");
    EXPECT_NE(pbem.find("SECURITY MENU"), std::string::npos);
    EXPECT_EQ(pbem.find("human opponent by e-mail"), std::string::npos);
    const std::string game = ReadText(TextFolder() / "help002.txt");
    EXPECT_EQ(game.find("blue >"), std::string::npos);
    EXPECT_NE(game.find("grey > button"), std::string::npos);
}

TEST(FormationTexts, EachStarterNationDescribesItsFormationTypes)
{
    struct Case {
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        {"ft007001.txt", "Battalion HQ"},  // British
        {"ft007006.txt", "Members:"},
        {"ft036006.txt", "Members:"},
        {"ft000001.txt", "Battalion HQ"},  // a nation file naming two numbers
        {"ft044001.txt", "Battalion HQ"},
        {"ft013046.txt", ""},
    };
    for (const Case& c : cases) {
        const fs::path p = TextFolder() / c.file;
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_NE(ReadText(p).find(c.words), std::string::npos) << c.file;
    }
    EXPECT_FALSE(fs::exists(TextFolder() / "ft007999.txt"));
}

} // namespace

namespace {

TEST(UnitTexts, EachStarterOrderOfBattleEntryHasADescription)
{
    struct Case {
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        {"et007003.txt", "HQ (SA80)"},
        {"et007003.txt", "In service from 1987 to 2020."},
        {"et007003.txt", "Armament: L85 Rifle"},
        {"et036001.txt", "In service from"},
    };
    for (const Case& c : cases) {
        const fs::path p = TextFolder() / c.file;
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_NE(ReadText(p).find(c.words), std::string::npos) << c.file << ": " << c.words;
    }
    EXPECT_FALSE(fs::exists(TextFolder() / "et007000.txt")) << "entry 0 is no unit type";
}

} // namespace
