/*
 * Keeps one OB file image in a global buffer and offers bounds-checked reads of it. LoadObFile
 * turns a number into a path, refuses a wrong size, reads the file and hands the bytes to
 * InstallObImage, which validates them before it replaces the buffer. The readers take whatever
 * image is current, so callers load the file they need first, and again after any call that may
 * have loaded another.
 */
#include "game/data/ob/ob_image.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/ob_check.h"

#include "game/core/files/data_files.h"

std::uint8_t ObFileImage[ob::kFileSize];
std::int16_t gObFileNumber = -1;

namespace {

std::string gError;

std::string WrongSize(const std::string& name, std::uintmax_t size)
{
    return name + ": " + std::to_string(size) + " bytes; an OB file has " + std::to_string(ob::kFileSize) +
           (size < ob::kFileSize ? " (file too short)" : " (file too long)");
}

bool Fail(std::string message, std::string* error)
{
    gError = std::move(message);
    if (error) *error = gError;
    return false;
}

} // namespace

std::string ObFileName(std::int16_t n)
{
    char name[64];
    // The number is padded to three digits: 7 gives obat007.obf.
    std::snprintf(name, sizeof name, "game data/oobs/obat%.3d.obf", static_cast<int>(n));
    return name;
}

bool InstallObImage(std::int16_t n, std::span<const std::uint8_t> bytes, std::string* error)
{
    const std::string what = ObFileName(n);
    if (bytes.size() != ob::kFileSize) {
        return Fail(WrongSize(what, bytes.size()), error);
    }
    const std::string impossible = ob::ImpossibleNumber(bytes);
    if (!impossible.empty()) return Fail(what + ": not an OB file: " + impossible, error);
    // Both checks come before the copy, so a refused file leaves the old bytes and the old number
    // still matching each other.
    std::memcpy(ObFileImage, bytes.data(), ob::kFileSize);
    gObFileNumber = n;
    gError.clear();
    return true;
}

const std::uint8_t* LoadObFile(std::int16_t n)
{
    // After ForgetObImage the held number is -1; without the test for n >= 0 a request for -1
    // would match it and return stale bytes.
    if (n == gObFileNumber && n >= 0) return ObFileImage;
    if (n < 0) {
        Fail("no OB file has the number " + std::to_string(n), nullptr);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::string name = ObFileName(n);
    const std::string path = ResolveGamePath(name);
    // A file of the wrong size is refused before it is read, however large it is.
    std::error_code ec;
    // If the size cannot be found, ec is set and the read below goes ahead, so its own error text
    // is the one reported.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size != ob::kFileSize) {
        Fail(WrongSize(name, size), nullptr);
        return nullptr;
    }
    if (!fmt::ReadWholeFile(path, bytes, &error)) {
        Fail(name + ": " + error, nullptr);
        return nullptr;
    }
    return InstallObImage(n, bytes) ? ObFileImage : nullptr;
}

const std::string& ObFileError()
{
    return gError;
}

void ForgetObImage()
{
    gObFileNumber = -1;
}

std::uint8_t ObByte(const ob::Block& block, int entry, int k)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= block.count || k < 0 || static_cast<std::size_t>(k) >= block.width)
        return 0;
    return ObFileImage[block.At(static_cast<std::size_t>(entry)) + static_cast<std::size_t>(k)];
}

std::int16_t ObInt16(const ob::Block& block, int entry, int k)
{
    // k counts 16-bit values, not bytes: k = 1 reads bytes 2 and 3 and needs a width of at least
    // 4.
    if (entry < 0 || static_cast<std::size_t>(entry) >= block.count || k < 0 ||
        static_cast<std::size_t>(2 * k + 2) > block.width)
        return 0;
    std::int16_t v;
    std::memcpy(&v, ObFileImage + block.At(static_cast<std::size_t>(entry)) + 2 * static_cast<std::size_t>(k), sizeof v);
    return v;
}

std::string ObName(const ob::Block& block, int entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= block.count) return {};
    return fmt::FixedText(ObFileImage + block.At(static_cast<std::size_t>(entry)), block.width);
}

int ObUnitWeapon(int entry, int slot)
{
    const int w = ObByte(ob::kUnitWeapons, entry, slot);
    return w >= 1 && w < ob::kWeapons ? w : 0;
}
