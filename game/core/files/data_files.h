// Whole data files loaded into pool blocks, and the current button sheet.
// Every game file name goes through the game-folder path lookup here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/picture.h"

// The on-disk path of a game file name ("game data\fonts\font1.dat",
// "\game data\ORLOGAME.INI", ...) under the base folder.
std::string ResolveGamePath(const std::string& name);
std::FILE* OpenGameFile(const std::string& name, const char* mode);

// Size in bytes, -1 when the file cannot be opened.
std::int64_t FileSize(const char* path);
std::int64_t GetDataFileSize(const char* path);

// The whole file in `buffer`, or in a new pool block of the file's size when
// buffer is null; null on any failure (a block this call took is freed, a
// caller's buffer is not). `bytes` receives the file size on success.
void* ReadFileToPool(const char* path, void* buffer, std::int64_t* bytes = nullptr);
void* LoadWholeFile(const char* path, void* buffer);

inline constexpr const char* kGraphicsFolder = "game data/graphics/";

// kGraphicsFolder + name in a new pool block, or null.
void* LoadGraphicsShape(const char* name, std::int64_t* bytes = nullptr);

// True when the sheet of that name is current afterwards; the same name
// twice loads the file once.
bool SelectButtonSheet(const char* name);
const void* CurrentButtonSheet();
// The current sheet decoded for drawing; null when none is loaded or it does not decode.
const fmt::ShapeSheet* CurrentButtonShapes();
std::int64_t CurrentButtonSheetBytes();
void ReleaseButtonSheet();

// A file opened "rb" whose name is formatted printf-style (at most 260
// characters), or null.
std::FILE* OpenDataFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
