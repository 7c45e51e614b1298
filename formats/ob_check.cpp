/*
 * Scans the raw columns of an OB file for weapon and member numbers out of range and words the
 * first one found; GameRefusal puts the length test in front.
 */
#include "formats/ob_check.h"

#include <cstdio>

#include "formats/byte_reader.h"
#include "formats/ob_layout.h"

namespace ob {

// A unit's weapon beyond the 250 weapon entries, or a formation member that
// is neither a unit nor a formation entry.
std::string ImpossibleNumber(std::span<const std::uint8_t> bytes)
{
    // Without this the block offsets would read past the end. Short input also gives an empty
    // text, a case GameRefusal settles by testing the length first.
    if (bytes.size() < kFileSize) return {};
    char text[120];
    for (int e = 0; e < kUnits; ++e) {
        for (int k = 0; k < 4; ++k) {
            const int w = bytes[kUnitWeapons.At(static_cast<std::size_t>(e)) + static_cast<std::size_t>(k)];
            if (w >= kWeapons) {
                std::snprintf(text, sizeof text, "unit entry %d names weapon %d of %d", e, w, kWeapons);
                return text;
            }
        }
    }
    for (int e = 0; e < kFormations; ++e) {
        for (int k = 0; k < kMembersPerFormation; ++k) {
            const int m = fmt::ReadAt<std::int16_t>(
                bytes, kFormationMembers.At(static_cast<std::size_t>(e)) + 2 * static_cast<std::size_t>(k));
            // The highest member is 1000 + 999 = 1999, formation entry 999; 2000 is refused.
            if (m < 0 || m >= kUnits + kFormations) {
                std::snprintf(text, sizeof text, "formation entry %d has member %d", e, m);
                return text;
            }
        }
    }
    return {};
}

std::string GameRefusal(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != kFileSize)
        return std::to_string(bytes.size()) + " bytes; an OB file has " + std::to_string(kFileSize);
    return ImpossibleNumber(bytes);
}

} // namespace ob
