// IFF pictures (.lbm): the "PBM " chunky form and the "ILBM" bit-plane form,
// 8 planes, stored plain or ByteRun1-packed. The unit photos, the palette
// picture and the editor's previews all go through this one codec.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/picture.h"

namespace fmt {

// Error texts of the picture reader; callers show them as they are.
inline constexpr const char* kLbmInvalidFile = "Invalid file";
inline constexpr const char* kLbmOnly8Planes = "Only supports 8 bit planes";
inline constexpr const char* kLbmBadCompression = "unsupported compression algorithm";
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kPictureTooLarge = "picture too large";

// Decodes a whole .lbm file. On failure out is left as it was and error holds
// one of the texts above. A damaged ByteRun1 body is not an error: the
// picture comes back filled with colour 255.
bool DecodeLbm(std::span<const std::uint8_t> file, Picture8& out, std::string& error);

// Unpacks a ByteRun1 stream into target (whose size is the unpacked size).
// False when the stream is damaged; target is then filled with 255.
bool UnpackByteRun1(std::span<const std::uint8_t> source, std::span<std::uint8_t> target);
std::vector<std::uint8_t> PackByteRun1(std::span<const std::uint8_t> row);

enum class LbmForm { Pbm, Ilbm };

// Writes the picture as an IFF file; colours beyond 256 are not possible, a
// picture without a palette gets a black one.
std::vector<std::uint8_t> EncodeLbm(const Picture8& picture, LbmForm form, bool byteRun1);

} // namespace fmt
