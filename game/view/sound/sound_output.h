// Where the sound channels send their playback: the game's own mixer
// channels, or a stand-in a test installs to watch what would be played.
#pragma once

#include <string>

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the file on the channel; false when it cannot be played (the
    // file is unreadable or no decoder takes it).
    virtual bool Play(int channel, const std::string& path, bool isSoundtrack, int volumeCentibels) = 0;
    // Ends the channel's sound; no completion notice follows.
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, int volumeCentibels) = 0;
    // Lets go of the device once no further sound is played for a while.
    virtual void Release() {}
};

// The mixer channels of the game window: opened on first use and hooked to
// the window layer's pump, so completion notices reach GameWindowProc.
SoundOutput& GameSoundOutput();

// The output in use: the one installed, else the game's own.
SoundOutput& CurrentSoundOutput();
// Installs a stand-in; null goes back to the game's own.
void SetSoundOutput(SoundOutput* output);
