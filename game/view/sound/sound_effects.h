// Sound effects by number, their files named in "\game data\sounds\SOUNDS.INI".
#pragma once

#include <optional>
#include <string>

inline constexpr const char* kSoundsIniFile = "\\game data\\sounds\\SOUNDS.INI";
inline constexpr int kSoundEffectCount = 256;
inline constexpr int kSoundtrackCount = 10;

// The file SOUNDS.INI names for effect n (section soundeffects, key
// "sound%3.3d") or track n (section soundtracks, key "track%2.2d"); none for
// a number out of range or a key missing, empty or "NONEFOUND".
std::optional<std::string> SoundEffectFile(int n);
std::optional<std::string> SoundtrackFile(int n);
// Drops the parsed SOUNDS.INI so the next lookup reads the file again.
void ForgetSoundsIni();

bool SoundEffectsOn();  // preference 2
bool MusicOn();         // preference 0

// True when SOUNDS.INI names a file for the effect and it was handed to
// PlaySoundFile (which may still play nothing).
bool PlaySoundEffect(int n);
bool HasSoundEffect(int n);
