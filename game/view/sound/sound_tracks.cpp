/*
 * Keeps music going by handing one track at a time to PlaySoundFile. UpdateSoundtrack starts or
 * stops it, and the end of a track leads through OnSoundChannelEvent to NextSoundtrack, which
 * moves on from gLastSoundtrack.
 */
#include "game/view/sound/sound_tracks.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/sound/sound_output.h"
#include "game/view/sound/sound_volume.h"

std::int32_t gLastSoundtrack = 1;
std::uint8_t gBattleMusicAllowed = 0;

bool PlaySoundtrack(int n)
{
    if (!MusicOn() || n >= kSoundtrackCount) return false;
    const std::optional<std::string> file = SoundtrackFile(n);
    if (!file) return false;
    PlaySoundFile(*file, true);
    return true;
}

void NextSoundtrack()
{
    if (!MusicOn()) {
        FreeSoundChannel(gSoundtrackChannel);
        return;
    }
    // After 9 comes 10, which is refused and wraps to 1 in the loop below; a last track outside 1
    // to 9 starts at 1.
    int t = (gLastSoundtrack >= 1 && gLastSoundtrack <= 9) ? gLastSoundtrack + 1 : 1;
    // Track 10 is always refused, so the rotation runs over tracks 1 to 9.
    bool played = PlaySoundtrack(t);
    // The limit ends the search when no track has a file.
    for (int tries = 0; !played && tries < 11; ++tries) {
        t = t == 10 ? 1 : t + 1;
        played = PlaySoundtrack(t);
    }
    gLastSoundtrack = t;
}

void UpdateSoundtrack()
{
    if (!MusicOn() || !gBattleMusicAllowed) {
        StopSoundtrack();
        return;
    }
    if (gSoundtrackChannel == -1) {
        // Zero makes NextSoundtrack begin at track 1.
        gLastSoundtrack = 0;
        NextSoundtrack();
    }
}

void StopSoundtrack()
{
    if (gSoundtrackChannel == -1) return;
    FreeSoundChannel(gSoundtrackChannel);
    gSoundtrackChannel = -1;
}

void ReapplyBattleSoundVolume()
{
    const int ch = gSoundtrackChannel;
    if (ch < 0 || ch >= kSoundChannelCount) return;
    if (gSoundChannels[static_cast<std::size_t>(ch)].state != kSoundChannelPlaying) return;
    gCurrentSoundVolume = SoundVolume(true, CurrentSoundVolumeLevel());
    CurrentSoundOutput().SetVolume(ch, gCurrentSoundVolume);
}
