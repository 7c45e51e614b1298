// The starter folder's sounds: WAV files synthesised from the recipes of
// content/sounds.txt, and the SOUNDS.INI that names them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace starter {

inline constexpr int kSoundRate = 22050;

struct SoundRecipe {
    std::string file;
    std::string kind;  // click, shot, burst, explosion, engine, jet, rotor, steps, clank, sweep, music
    int milliseconds = 0;
    std::map<std::string, std::string> params;
};

struct SoundTable {
    std::vector<SoundRecipe> recipes;
    std::map<int, std::string> effects;  // effect number -> file
    std::map<int, std::string> tracks;   // track number -> file
};

bool ParseSoundTable(const std::vector<std::string>& lines, SoundTable& out, std::string& error);
// The samples of a recipe; the same recipe always gives the same samples.
bool SynthesiseSound(const SoundRecipe& recipe, std::vector<std::int16_t>& samples, std::string& error);
// A RIFF WAVE file of 22050 Hz 16-bit mono PCM.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples);
std::string SoundsIniText(const SoundTable& table);

// Reads contentDir/sounds.txt and writes "game data/sounds" under outDir.
bool BuildSounds(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter
