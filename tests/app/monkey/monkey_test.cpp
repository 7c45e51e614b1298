// Random play from the opening menu and in a starter battle: clicks on
// whatever buttons are up, on the screen at large, and keys, with a fixed seed
// a game. The game must take any of it without a crash, a sanitizer report or
// a stop.
#include <random>

#include "platform/window_messages.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

struct ButtonSpot {
    std::int16_t id;
    int x, y;
};

// One point of each pressable button on the screen.
std::vector<ButtonSpot> ButtonsUp()
{
    std::vector<ButtonSpot> spots;
    std::set<const ButtonRecord*> seen;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4)
            if (const ButtonRecord* b = PressableButtonAt(x, y); b != nullptr && seen.insert(b).second)
                spots.push_back({b->Id, x + 2, y + 2});
    return spots;
}

const int kKeys[] = {plat::vk::kReturn, plat::vk::kEscape, plat::vk::kLeft, plat::vk::kRight, plat::vk::kUp,
                     plat::vk::kDown, plat::vk::kSpace, plat::vk::kPageUp, plat::vk::kPageDown, plat::vk::kBack,
                     plat::vk::kTab, plat::vk::kHome, plat::vk::kEnd, plat::vk::kDelete, plat::vk::kF1};
const char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/.,";

int& Acts()
{
    static int acts = 0;
    return acts;
}

class MonkeyPlay : public WholeGame {
protected:
    [[noreturn]] void PlayRandomly(unsigned seed, int steps, bool inBattle)
    {
        std::filesystem::current_path(folder_);
        static screen_test::SteppingClock clock(20);
        plat::SetClockSource(&clock);
        GameWindowLayer().SetFrameCapture(true);
        static std::mt19937 rng;
        rng.seed(seed);
        static ScreenDriver* driver = nullptr;
        driver = new ScreenDriver;
        driver->SetPatience(400000);
        // In a battle: a starter scenario, both sides human, before the random acts.
        if (inBattle) {
            StartScenario(*driver, static_cast<int>(seed % 6));
            BothHuman(*driver);
        }
        // KRV_MONKEY_BUTTON=id: that opening-menu button first (the BATTLE set-up, the editor...).
        if (const char* first = std::getenv("KRV_MONKEY_BUTTON")) {
            static std::int16_t id = 0;
            id = static_cast<std::int16_t>(std::atoi(first));
            driver->When("the opening menu", [] { return ScreenDriver::ShowsButton(kScenariosButton); },
                         [](StepInput& in) { in.Button(id); });
        }
        for (int i = 0; i < steps; ++i)
            driver->When("a random act", [] { return true; }, [](StepInput& in) {
                ++Acts();
                const unsigned roll = rng() % 100;
                // The opening menu's EXIT (and its Escape) would end the game at once.
                const bool openingMenu = ScreenDriver::ShowsButton(kScenariosButton);
                if (roll < 55 || (openingMenu && roll >= 78 && roll < 90)) {
                    std::vector<ButtonSpot> spots = ButtonsUp();
                    if (openingMenu) std::erase_if(spots, [](const ButtonSpot& b) { return b.id == 999; });
                    if (!spots.empty()) {
                        const ButtonSpot& s = spots[rng() % spots.size()];
                        in.Click(s.x, s.y);
                    }
                } else if (roll < 70) {
                    in.Click(static_cast<int>(rng() % 640), static_cast<int>(rng() % 480));
                } else if (roll < 78) {
                    in.RightClick(static_cast<int>(rng() % 640), static_cast<int>(rng() % 480));
                } else if (roll < 90) {
                    in.Key(kKeys[rng() % std::size(kKeys)]);
                } else {
                    in.Type(std::string(1, kCharacters[rng() % (sizeof kCharacters - 1)]));
                }
                in.Wait(static_cast<int>(rng() % 40));
            });
        driver->When("all done", [] { return true; }, [](StepInput&) {
            std::printf("monkey: all %d acts done at turn %d phase %d\n", Acts(), +ScenarioState.Turn, +ScenarioState.BattlePhase);
            std::fflush(stdout);
            std::_Exit(0);
        });
        GameMain();
        std::printf("monkey %u: the game ended after %d acts\n", seed, Acts());
        std::fflush(stdout);
        std::_Exit(0);  // the player quit: as good an end as any
    }

    // KRV_MONKEY_SEEDS / KRV_MONKEY_FIRST / KRV_MONKEY_STEPS play more (while a fault is looked for).
    void PlaySeeds(int seeds, int steps, bool inBattle)
    {
        const auto number = [](const char* name, int fallback) {
            const char* v = std::getenv(name);
            return v != nullptr ? std::atoi(v) : fallback;
        };
        const int first = number("KRV_MONKEY_FIRST", 1), count = number("KRV_MONKEY_SEEDS", seeds);
        steps = number("KRV_MONKEY_STEPS", steps);
        for (int seed = first; seed < first + count; ++seed) {
            std::filesystem::remove_all(folder_);
            std::filesystem::copy(KRV_GAMEFOLDER, folder_, std::filesystem::copy_options::recursive);
            EXPECT_EXIT(PlayRandomly(static_cast<unsigned>(seed), steps, inBattle), ::testing::ExitedWithCode(0), "")
                << "seed " << seed;
        }
    }
};

TEST_F(MonkeyPlay, RandomClicksAndKeysFromTheOpeningMenu) { PlaySeeds(3, 400, false); }

TEST_F(MonkeyPlay, RandomClicksAndKeysInAStarterBattle) { PlaySeeds(3, 400, true); }

}  // namespace
}  // namespace whole_game
