// A short message in a framed box on a temporary pane, as the menus show
// load failures and security warnings.
#pragma once

// The box from (x0, y0) to (x1, y1) of the 640 x 480 layout, moved by the
// centring offsets: filled with colour `fill` (15 unless a caller marks its
// kind of message), framed in 14, the text centred.
// The pane (the caller frees it with FreeTempPane), or -1 when none was free.
int ShowFramedMessage(const char* text, int x0, int y0, int x1, int y1, int fill = 15);
