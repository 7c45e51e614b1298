// The exit codes the game process ends with when it cannot go on.
#pragma once

enum StartupExitCode {
    kExitNoMemory = 1,     // no pool, or no block cache
    kExitWorkBuffer = 2,
    kExitFont = 3,
    kExitShape = 4,
    kExitPalette = 5,
    kExitScreenLink = 6,     // a screen call-back start-up did not install
    kExitRuleHooks = 7,    // a rule hook that start-up should have installed is missing
    kExitShapeScaling = 77,  // no pool memory left to scale a terrain picture
};
