// The battle soundtrack: tracks 1 to 9 of SOUNDS.INI in turn, each finished
// track starting the next while music is on and the opening menu allows it.
#pragma once

#include <cstdint>

// The track played or tried last.
extern std::int32_t gLastSoundtrack;
// Set by the opening menu while a battle or campaign runs from it.
extern std::uint8_t gBattleMusicAllowed;

// True when SOUNDS.INI names a file for the track and it was handed to
// PlaySoundFile; false with music off, n of 10 or more, or no file named.
bool PlaySoundtrack(int n);
void NextSoundtrack();
// Starts the soundtrack (from track 1) or stops it, as music and the
// opening menu allow.
void UpdateSoundtrack();
void StopSoundtrack();
// The soundtrack's volume again, after the volume preference changed.
void ReapplyBattleSoundVolume();
