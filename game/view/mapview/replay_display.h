// The screen side of the battle recorder: the drawing hooks that record
// printed texts and pane refreshes, and what a replay shows.
#pragma once

// On: texts printed into the fixed panes 1 to 9 and pane refreshes are
// recorded; off removes both hooks.
void SetDrawHooks(bool on);
// Installs the replay's display: texts, shots, map redraws, fills, waits,
// centring and sounds as the game draws them.
void InstallReplayDisplay();
