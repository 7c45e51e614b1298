// The animation player: short sprite animations played over the tactical map.
#pragma once

// True while an animation is queued or running.
bool AnyAnimationActive();
// Plays until no animation is active.
void PlayAnimations();
