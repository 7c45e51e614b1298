// The main of every test binary: runs headless whoever starts it (ctest, CI
// or a developer at a shell) by choosing SDL's dummy drivers and Qt's
// offscreen platform unless the caller chose others.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// A shuffled run names its seed first (brief output leaves GoogleTest's own
// note out), so a failing order can be run again.
class ShuffleSeedPrinter : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& unit, int) override
    {
        if (!GTEST_FLAG_GET(shuffle)) return;
        std::printf("shuffled with --gtest_random_seed=%d\n", unit.random_seed());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    return RUN_ALL_TESTS();
}
