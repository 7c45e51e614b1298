// The 21 sound channels: each plays one file of "game data\sounds" and is
// freed when its completion notice comes back through the window procedure
// (the soundtrack's channel then starts the next track).
#pragma once

#include <array>
#include <string>

// Set by start-up once the sound and video layer is up; nothing plays before.
extern bool gComStarted;

inline constexpr int kSoundChannelCount = 21;

enum SoundChannelState : int {
    kSoundChannelFreeing = 0,
    kSoundChannelPlaying = 2,
    kSoundChannelFree = 3,
};

struct SoundChannel {
    bool hasPlayback = false;  // a sound was handed to the output and not yet stopped
    int state = kSoundChannelFree;
};

extern std::array<SoundChannel, kSoundChannelCount> gSoundChannels;
// The channel playing the soundtrack, -1 none.
extern int gSoundtrackChannel;

void ResetSoundChannels();
// Lowest free channel, or -1.
int FindFreeSoundChannel();
// Plays "game data\sounds\" + name on a free channel; silent when there is
// none, the file is missing or it cannot be played.
void PlaySoundFile(const std::string& name, bool isSoundtrack);
// A channel's completion notice (window message 1034 + channel).
void OnSoundChannelEvent(int channel);
void FreeSoundChannel(int channel);
void FreeAllSoundChannels();

// The interface click of the button panels (effect 255).
void PlayInterfaceClick();
