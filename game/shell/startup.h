// Start-up and shutdown of the game.
#pragma once

// Runs the whole game; returns the process exit code.
int GameMain();
