// The 21 sound channels as the shell's start-up, shutdown and window
// procedure see them.
#pragma once

inline constexpr int kSoundChannelCount = 21;

void MarkAllSoundChannelsFree();
void FreeAllSoundChannels();
// A channel finished playing (its completion notice arrived).
void OnSoundChannelEvent(int channel);
void PlayInterfaceClick();
