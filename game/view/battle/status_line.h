// The battle status at the right end of the message bar.
#pragma once

// Turn (the location in the editor), visibility and game length.
void DrawStatusLine();
