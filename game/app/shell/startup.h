// The game program's spine: start-up in its fixed order, the hand-over to the
// opening menu, and the orderly shutdown.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kWindowTitle = "The Quorvale's Karvoden";

#include "game/core/shell/exit_codes.h"

extern std::string gBaseFolder;
extern bool gRecorderAllowed;  // the pool is large enough for the battle recorder
inline constexpr int kRecorderPoolMinimum = 7'500'000;

// Runs the whole program; 0 in every case that returns.
int GameMain();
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
// The timed waits pump, poll and present through the game window.
void InstallWaitHooks();
// The window layer's exit callback.
void OnWindowLayerExit(int code);

// The map size start-up takes from the preferences: a side outside 20 to
// 160 (width) or 20 to 200 (height) becomes the largest.
inline constexpr std::int32_t kMinMapSide = 20;
inline constexpr std::int32_t kMaxMapWidth = 160;
inline constexpr std::int32_t kMaxMapHeight = 200;
std::int32_t MapWidthFromPreference(std::int32_t value);
std::int32_t MapHeightFromPreference(std::int32_t value);

// A modal error box; palette cycling pauses while it is open.
void ShowErrorBox(const char* caption, const char* text);
// Shows a picture full screen for at most ten seconds; Enter, Esc or Space
// end it early. True when it was shown.
bool PlayIntroVideo(const char* file);

// Ends the process. Start-up failures and the layer's exit callback go
// through here.
[[noreturn]] void EndGameProcess(int code);
