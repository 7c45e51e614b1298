// Reading the builder's text sources and writing the folder's files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace starter {

// The lines of a text source without comments ("#" to the end of the line),
// trailing blanks and empty lines.
bool ReadSourceLines(const std::string& path, std::vector<std::string>& out, std::string& error);

// Writes a file of the game folder, making its folders first.
bool WriteGameFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error);
bool WriteGameFile(const std::string& path, const std::string& text, std::string& error);

// The regular files of a folder, sorted by name.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& out, std::string& error);

} // namespace starter
