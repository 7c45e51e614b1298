// The screen side of the battle recorder: the drawing hooks that record
// printed texts and pane refreshes.
#pragma once

// On: texts printed into the fixed panes 1 to 9 and pane refreshes are
// recorded; off puts back the hooks that were there before.
void SetDrawHooks(bool on);
