// Helpers of the save container tests: a game state with every saved block
// filled, a snapshot of all blocks, and a scratch game folder to save into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/data/save/chunk_registry.h"

namespace savetest {

// Fills every fixed-size block with runs and noise from the seed, then makes
// the state one the game could save (recorder, passwords, references).
void PopulateGameState(std::uint32_t seed);
// Every block of the registry and the recorder buffers, back to back.
std::vector<std::uint8_t> SnapshotGameState();
// The blocks of the listed chunks (recorder chunks: their channel buffers).
std::vector<std::uint8_t> SnapshotChunks(const ChunkList& list);
// Brings the noise of the blocks the loader checks into range: map size,
// nations, phase, location, links and coordinates, security mode.
void MakeLoadable(std::uint32_t seed);
// Zeroes every block and the recorder, with a map of full size.
void ClearGameState();

std::vector<std::uint8_t> ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Every file under the folder (the working directory by default) with its bytes.
std::map<std::string, std::vector<std::uint8_t>> SnapshotFolder(const std::filesystem::path& dir = ".");

// A temporary game folder with the save folders, made the working directory
// (and the game's base folder) for the life of the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::string previousBase_;
    std::filesystem::path dir_;
};

} // namespace savetest
