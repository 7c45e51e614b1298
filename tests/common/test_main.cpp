// The main of every test binary: runs headless whoever starts it (ctest, CI
// or a developer at a shell) by choosing SDL's dummy drivers and Qt's
// offscreen platform unless the caller chose others.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
