// The game program's spine: start-up in its fixed order, the hand-over to the
// opening menu, and the orderly shutdown.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/map/map_bounds.h"

inline constexpr const char* kWindowTitle = "The Quorvale's Karvoden";

#include "game/core/shell/exit_codes.h"

extern std::string gBaseFolder;
extern bool gRecorderAllowed;  // the pool is large enough for the battle recorder
inline constexpr int kRecorderPoolMinimum = 7'500'000;

// Runs the whole program; 0 in every case that returns.
int GameMain();
// A hook the rules call that start-up left uninstalled: the message that
// names it, or "" when every one is in place. Start-up ends on a missing one.
std::string MissingRuleHookMessage();
void RunGame();
// Brings the game state to its start values and loads the start-up data.
void InitGameState();
// Takes the pool and the block cache and loads the start-up data; ends the
// process with its exit code on failure.
void LoadStartupResources();
void ReleaseGameResources();
void ShutdownGame();
void ExitGame();
void ShutDownWindowLayerOnce();
// The window layer's exit callback.
void OnWindowLayerExit(int code);

// The map size from the preferences: MapWidthFromPreference and
// MapHeightFromPreference (game/data/map/map_bounds.h).

// A modal error box; palette cycling pauses while it is open.
void ShowErrorBox(const char* caption, const char* text);
// Shows a picture full screen for at most ten seconds; Enter, Esc or Space
// end it early. True when it was shown.
bool PlayIntroVideo(const char* file);

// Ends the process. Start-up failures and the layer's exit callback go
// through here.
[[noreturn]] void EndGameProcess(int code);
