/*
 * Computes sound volumes from the preference level, the settings and the step size, clamped to the
 * 32-bit range.
 */
#include "game/view/sound/sound_volume.h"

#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/settings.h"

std::int32_t gSoundVolumeStep = 450;
std::int32_t gCurrentSoundVolume = 0;

std::int32_t SoundVolume(bool isSoundtrack, int volumeLevel, std::int32_t battleSoundsLevel, std::int32_t step)
{
    const std::int64_t base = isSoundtrack ? battleSoundsLevel : 0;
    const std::int64_t steps = (volumeLevel >= 0 && volumeLevel <= 3) ? 4 - volumeLevel : 0;
    // Level 2 with a step of 450 gives an effect 0 - 2 * 450 = -900, and a soundtrack based at
    // -500 gets -1400. The 64-bit arithmetic cannot overflow before the clamps.
    const std::int64_t volume = base - steps * step;
    // A wild setting must not wrap round to a loud volume.
    if (volume < INT32_MIN) return INT32_MIN;
    if (volume > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(volume);
}

std::int32_t SoundVolume(bool isSoundtrack, int volumeLevel)
{
    return SoundVolume(isSoundtrack, volumeLevel, gSettings.BattleSoundsLevel, gSoundVolumeStep);
}

int CurrentSoundVolumeLevel() { return gPref[PREF_SOUND_VOL]; }
