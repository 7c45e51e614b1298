// What makes bytes no OB file for the game. An OB file has no header or
// checksum; the game refuses a file of another length, and one holding a
// number no OB file can hold. The editors warn with the same reasons.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ob {

// "unit entry 19 names weapon 252 of 250", "formation entry 3 has member
// -1": the first number that cannot be one; empty when there is none. The
// bytes must be at least kFileSize long.
std::string ImpossibleNumber(std::span<const std::uint8_t> bytes);

// Why the game would refuse the bytes as an OB file: the length, or the first
// impossible number; empty when it would load them.
std::string GameRefusal(std::span<const std::uint8_t> bytes);

} // namespace ob
