// The byte scrambler of e-mail and tournament files. It hides the file from a
// casual look in an editor; it is no protection against a reader with the
// game. The key is part of the file format: every copy of the game that
// exchanges files must use the same one, so it stays built in.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/data/pbem/pbem.h"
#include "game/data/save/save_file.h"

namespace {

constexpr std::uint8_t kKeyTable[5][5] = {
    {0x5B, 0xC3, 0x1E, 0x97, 0x6A},
    {0xE4, 0x29, 0xB8, 0x73, 0x0D},
    {0x86, 0x4F, 0xD1, 0x3A, 0xF2},
    {0x17, 0xAC, 0x65, 0xE9, 0x58},
    {0xCE, 0x72, 0x0B, 0x5D, 0xB4},
};

// The file's first bytes, the header among them, take a key from the position.
constexpr std::int64_t kHeadBytes = 24;
constexpr std::uint8_t HeadKey(std::int64_t position)
{
    return static_cast<std::uint8_t>((position * 29 + 113) & 0xFF);
}

// Every period-th byte takes one of two fixed keys; the period grows with the slot.
constexpr std::int64_t kPeriodBase = 97;
constexpr std::uint8_t kPeriodKeys[2] = {0xA7, 0x3C};

// A window of bytes a fixed distance after a slot-dependent offset.
constexpr std::int64_t kWindowDistance = 300;
constexpr std::int64_t kWindowSlotStep = 7;
constexpr std::int64_t kWindowLength = 32;
constexpr std::uint8_t kWindowKey = 0x6D;

std::int64_t SlotPart(std::int32_t slot)
{
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(slot) % 1000u);
}

std::uint8_t KeyByte(std::int64_t position, std::int32_t slot)
{
    if (position < kHeadBytes) return HeadKey(position);
    const std::int64_t windowStart = SlotPart(slot) * kWindowSlotStep + kWindowDistance;
    if (position >= windowStart && position < windowStart + kWindowLength) return kWindowKey;
    const std::int64_t period = kPeriodBase + SlotPart(slot);
    if (position % period == 0) return kPeriodKeys[(position / period) & 1];
    return kKeyTable[static_cast<std::uint32_t>(slot) % 5u][position % 5];
}

std::string ScrambledFileName(std::int32_t slot, std::int16_t mode)
{
    if (slot < 0 || (mode != 0 && mode != 1)) return {};
    return SaveFileName(mode == 0 ? SaveTypeEmail : SaveTypeTournament, slot, 0);
}

} // namespace

std::uint8_t ScrambleByte(std::uint8_t b, std::int64_t position, std::int32_t slot)
{
    return static_cast<std::uint8_t>(b ^ KeyByte(position, slot));
}

bool ScrambleSaveFile(std::int32_t slot, std::int16_t mode)
{
    const std::string name = ScrambledFileName(slot, mode);
    if (name.empty()) return false;
    const std::string path = fmt::GamePath(name);
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path, bytes)) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = ScrambleByte(bytes[i], static_cast<std::int64_t>(i), slot);
    return fmt::WriteFileAtomic(path, bytes);
}

bool UnscrambleSaveFile(std::int32_t slot, std::int16_t mode)
{
    return ScrambleSaveFile(slot, mode);
}
