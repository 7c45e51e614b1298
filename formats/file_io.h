// Whole-file reading and safe replacement of files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fmt {

// Reads a whole file. False (out emptied, error set) when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr);

// Writes a file through a temporary file beside it, flushed and renamed over
// the target, so a failed write never destroys the file that was there.
bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

} // namespace fmt
