#include "game/view/sound/sound_channels.h"

#include <filesystem>
#include <system_error>

#include "game/core/files/data_files.h"

#include "game/view/sound/sound_output.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/sound/sound_volume.h"

bool gComStarted = false;

std::array<SoundChannel, kSoundChannelCount> gSoundChannels{};
int gSoundtrackChannel = -1;

namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < kSoundChannelCount; }

bool IsExistingFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

void ResetSoundChannels()
{
    for (SoundChannel& c : gSoundChannels) c = SoundChannel{};
}

int FindFreeSoundChannel()
{
    for (int ch = 0; ch < kSoundChannelCount; ++ch)
        if (gSoundChannels[static_cast<std::size_t>(ch)].state == kSoundChannelFree) return ch;
    return -1;
}

void PlaySoundFile(const std::string& name, bool isSoundtrack)
{
    if (!gComStarted) return;
    if (isSoundtrack) gSoundtrackChannel = -1;
    const int ch = FindFreeSoundChannel();
    if (ch < 0) return;
    // The lookup refuses names that climb out of the game folder.
    const std::string path = ResolveGamePath("game data\\sounds\\" + name);
    if (!IsExistingFile(path)) return;
    if (isSoundtrack) gSoundtrackChannel = ch;
    SoundChannel& c = gSoundChannels[static_cast<std::size_t>(ch)];
    c.state = kSoundChannelPlaying;
    c.hasPlayback = true;
    const int volume = SoundVolume(isSoundtrack, CurrentSoundVolumeLevel());
    gCurrentSoundVolume = volume;
    if (!CurrentSoundOutput().Play(ch, path, isSoundtrack, volume)) {
        // A file no decoder takes never reports its end: free the channel now
        // instead of leaving it busy for good.
        c = SoundChannel{};
        if (gSoundtrackChannel == ch) gSoundtrackChannel = -1;
    }
}

void OnSoundChannelEvent(int channel)
{
    if (!ValidChannel(channel) || !gSoundChannels[static_cast<std::size_t>(channel)].hasPlayback) return;
    const bool wasSoundtrack = channel == gSoundtrackChannel;
    FreeSoundChannel(channel);
    if (wasSoundtrack) NextSoundtrack();
}

void FreeSoundChannel(int channel)
{
    if (!ValidChannel(channel)) return;
    SoundChannel& c = gSoundChannels[static_cast<std::size_t>(channel)];
    c.state = kSoundChannelFreeing;
    if (c.hasPlayback) CurrentSoundOutput().Stop(channel);
    // A channel with nothing to stop is free as well: left half-freed it
    // would be lost to every later sound.
    c = SoundChannel{};
    // Nor does a freed channel stay the soundtrack's, or stopping the
    // soundtrack later would cut off an effect that took the channel since.
    if (channel == gSoundtrackChannel) gSoundtrackChannel = -1;
}

void FreeAllSoundChannels()
{
    for (int ch = 0; ch < kSoundChannelCount; ++ch) FreeSoundChannel(ch);
    CurrentSoundOutput().Release();
}
