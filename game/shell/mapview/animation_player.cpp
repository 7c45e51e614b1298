#include "game/shell/mapview/animation_player.h"

// not yet built: the animation slots, frame scripts and the player; nothing is
// ever queued until they are.
bool AnyAnimationActive() { return false; }
void PlayAnimations() {}
