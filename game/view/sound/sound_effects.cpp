/*
 * Maps effect and track numbers to file names through SOUNDS.INI and starts effects through
 * PlaySoundFile. Both lookups build a key, share one cached profile and return no name for an
 * unusable entry, so a caller can fall back to another sound.
 */
#include "game/view/sound/sound_effects.h"

#include <cstdio>

#include "formats/profile.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/shell/settings.h"

#include "game/view/sound/sound_channels.h"

namespace {

constexpr const char* kNoneFound = "NONEFOUND";
constexpr std::size_t kSoundNameMax = 259;

// Sounds play all through a battle: the file is parsed again only when it changes.
fmt::ProfileCache& SoundsIni()
{
    static fmt::ProfileCache cache;
    return cache;
}

std::optional<std::string> SoundsIniFile(const char* section, const char* key)
{
    const fmt::Profile& ini = SoundsIni().Get(ResolveGamePath(kSoundsIniFile));
    // The marker doubles as the default, so a missing key and an entry that says NONEFOUND end the
    // same way.
    std::string value = ini.GetString(section, key, kNoneFound, kSoundNameMax);
    if (value.empty() || value == kNoneFound) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> SoundEffectFile(int n)
{
    if (n < 0 || n >= kSoundEffectCount) return std::nullopt;
    char key[16];
    // Effect 7 gives "sound007"; the range check above keeps the number to three digits.
    std::snprintf(key, sizeof key, "sound%3.3d", n);
    return SoundsIniFile("soundeffects", key);
}

std::optional<std::string> SoundtrackFile(int n)
{
    if (n < 0 || n >= kSoundtrackCount) return std::nullopt;
    char key[16];
    std::snprintf(key, sizeof key, "track%2.2d", n);
    return SoundsIniFile("soundtracks", key);
}

void ForgetSoundsIni() { SoundsIni().Forget(ResolveGamePath(kSoundsIniFile)); }

bool SoundEffectsOn() { return gPref[PREF_SOUND] != 0; }
bool MusicOn() { return gPref[PREF_MUSIC] != 0; }

bool PlaySoundEffect(int n)
{
    // A negative n passes this test but is refused by SoundEffectFile.
    if (!SoundEffectsOn() || n >= kSoundEffectCount) return false;
    const std::optional<std::string> file = SoundEffectFile(n);
    if (!file) return false;
    PlaySoundFile(*file, false);
    return true;
}

bool HasSoundEffect(int n) { return SoundEffectFile(n).has_value(); }

void PlayInterfaceClick()
{
    // Only preference value 1 allows the click, while SoundEffectsOn accepts any non-zero value.
    if (gPref[PREF_SOUND] == 1 && gSettings.QDXInterfaceClick != 0) PlaySoundEffect(255);
}
