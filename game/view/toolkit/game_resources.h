// What start-up loads for the whole run: the fonts, the interface shape
// sheets, the work buffer and the translation tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/font.h"
#include "formats/picture.h"

#include "platform/draw_shapes.h"

enum GameFontId {
    kFont1, kFont2, kQdFont4, kQdFont6, kQdFont1, kQdFont7, kQdFont8, kGameFontCount
};

enum InterfaceSheetId {
    kMouseShapes, kKrmuzShapes, kPzbutShapes, kMenuBut1, kMenuBut2, kMenuBut3, kActMenu, kInterfaceSheetCount
};

struct GameResources {
    std::array<fmt::Font, kGameFontCount> fonts{};
    std::array<fmt::ShapeSheet, kInterfaceSheetCount> sheets{};
    // The files as loaded, each in its pool block.
    std::array<void*, kGameFontCount> fontBlocks{};
    std::array<void*, kInterfaceSheetCount> sheetBlocks{};
    void* workBuffer = nullptr;  // screen width x height bytes
    plat::TranslationTable defaultTranslation{};
    plat::TranslationTable flatTranslation{};  // every entry 83
    int currentFont = kQdFont4;
};

extern GameResources gResources;

const fmt::Font& CurrentFont();

// Start-up's loaders, one step each; false when the file is missing or unreadable.
bool LoadGameFont(int id);
bool LoadInterfaceSheet(int id);
bool LoadGamePalette();
// The start-up files (fonts, interface sheets, palette) missing from the game folder, by name; empty
// when start-up can find them all.
std::vector<std::string> MissingStartupFiles();
// The start-up files present but unreadable (empty, cut short, not of their format), by name: start-up
// would end the process on them, so a caller that must report first asks here.
std::vector<std::string> DamagedStartupFiles();
plat::TranslationTable DefaultTranslationTable();
void ReleaseGameResourceCopies();
