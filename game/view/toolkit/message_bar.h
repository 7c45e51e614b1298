// The bottom message bar (pane 3), where the battle rules print their messages.
#pragma once

#include <cstdint>

// Fills a pane with a colour; while the battle recorder's refresh hook is
// installed, a fill of a fixed pane is also recorded for replay.
void FillPaneRecorded(std::int32_t pane, std::uint8_t colour);

// Empties the message bar (colour 0, no text background) and makes it the
// current pane, ready for the next message.
void ClearMessageBar();
