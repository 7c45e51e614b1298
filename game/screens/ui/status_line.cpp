#include "game/screens/ui/status_line.h"

// not yet built: the status line.
void DrawStatusLine() {}
