/*
 * Resolves game file names and reads whole files into pool blocks or a caller's buffer.
 * ReadFileToPool is the common path: it measures the file through FileSize, allocates if needed,
 * then reads it in one go. The button sheet built on top of it is a single shared object, gSheet,
 * which holds both the raw block and its decoded shapes.
 */
#include "game/core/files/data_files.h"

#include <cstdarg>
#include <cstring>

#include "formats/game_path.h"
#include "formats/shp.h"

#include "game/core/memory/memory_pool.h"

namespace {

struct ButtonSheet {
    void* block = nullptr;
    std::int64_t bytes = 0;
    std::string name;
    fmt::ShapeSheet shapes;
    bool decoded = false;
};

ButtonSheet gSheet;

} // namespace

std::string ResolveGamePath(const std::string& name) { return fmt::GamePath(name); }

std::FILE* OpenGameFile(const std::string& name, const char* mode)
{
    return std::fopen(ResolveGamePath(name).c_str(), mode);
}

std::int64_t FileSize(const char* path)
{
    std::FILE* f = OpenGameFile(path, "rb");
    if (f == nullptr) return -1;
    std::int64_t size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    return size;
}

std::int64_t GetDataFileSize(const char* path) { return FileSize(path); }

void* ReadFileToPool(const char* path, void* buffer, std::int64_t* bytes)
{
    const std::int64_t size = FileSize(path);
    // An empty file is treated like a missing one.
    if (size <= 0) return nullptr;
    // The caller's buffer must be large enough for the whole file, since its size is not passed
    // in.
    void* block = buffer != nullptr ? buffer : PoolAlloc(size);
    if (block == nullptr) return nullptr;
    std::FILE* f = OpenGameFile(path, "rb");
    const bool ok = f != nullptr &&
                    std::fread(block, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    if (f != nullptr) std::fclose(f);
    if (!ok) {
        if (buffer == nullptr) PoolFree(block);
        return nullptr;
    }
    if (bytes != nullptr) *bytes = size;
    return block;
}

void* LoadWholeFile(const char* path, void* buffer) { return ReadFileToPool(path, buffer); }

void* LoadGraphicsShape(const char* name, std::int64_t* bytes)
{
    const std::string path = std::string(kGraphicsFolder) + name;
    return ReadFileToPool(path.c_str(), nullptr, bytes);
}

bool SelectButtonSheet(const char* name)
{
    if (gSheet.block != nullptr && gSheet.name == name) return true;
    // The old sheet goes before the new one is loaded, so pointers obtained from
    // CurrentButtonSheet or CurrentButtonShapes must not be kept across a change of sheet.
    ReleaseButtonSheet();
    gSheet.name = name;
    gSheet.block = LoadGraphicsShape(name, &gSheet.bytes);
    if (gSheet.block == nullptr) return false;
    std::string error;
    // A sheet that does not decode still becomes current: its raw block stays available while
    // CurrentButtonShapes gives null.
    gSheet.decoded = fmt::DecodeShpSheet({static_cast<const std::uint8_t*>(gSheet.block),
                                          static_cast<std::size_t>(gSheet.bytes)},
                                         gSheet.shapes, error);
    return true;
}

const void* CurrentButtonSheet() { return gSheet.block; }
const fmt::ShapeSheet* CurrentButtonShapes()
{
    return gSheet.block != nullptr && gSheet.decoded ? &gSheet.shapes : nullptr;
}

std::int64_t CurrentButtonSheetBytes() { return gSheet.block != nullptr ? gSheet.bytes : 0; }

void ReleaseButtonSheet()
{
    gSheet.block = PoolFree(gSheet.block);
    gSheet.bytes = 0;
    gSheet.name.clear();
    gSheet.shapes = fmt::ShapeSheet{};
    gSheet.decoded = false;
}

std::FILE* OpenDataFile(const char* format, ...)
{
    char name[261];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(name, sizeof name, format, args);
    va_end(args);
    // vsnprintf returns the length the full name needs, so 260 characters pass and 261 are refused
    // rather than opening a truncated name.
    if (n < 0 || n >= static_cast<int>(sizeof name)) return nullptr;
    return OpenGameFile(name, "rb");
}
