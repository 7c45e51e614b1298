// The keys a watching player may press while the computer acts.
#pragma once

// One pump and one key: the keys it knows change the view or the
// preferences; any other asks to take over.
void HandleBattleHotkeys();
