// Sound volumes in hundredths of a decibel (0 full, more negative quieter).
#pragma once

#include <cstdint>

// Hundredths of a decibel taken off for each sound-volume level below 4.
extern std::int32_t gSoundVolumeStep;
// The volume computed last.
extern std::int32_t gCurrentSoundVolume;

// The soundtrack starts from BattleSoundsLevel, an effect from 0; volume
// levels 0 to 3 take 4 to 1 steps off, level 4 (or any other value) none.
std::int32_t SoundVolume(bool isSoundtrack, int volumeLevel, std::int32_t battleSoundsLevel, std::int32_t step);
// The same with the setting, the preference and the step in force.
std::int32_t SoundVolume(bool isSoundtrack, int volumeLevel);
// The sound-volume preference, 0 to 4.
int CurrentSoundVolumeLevel();
