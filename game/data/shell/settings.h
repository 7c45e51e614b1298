// The game's settings file "\game data\ORLOGAME.INI": every key with its
// default and the rule that keeps it in range. The values are read into
// gSettings once (at start-up, and again by the set-up screens through
// ReadGameSettings), so play never goes back to the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kSettingsFile = "\\game data\\ORLOGAME.INI";

struct GameSettings {
    // graphics
    std::uint16_t UnitMoveDelay = 50;
    std::int32_t Graphdelay = 20;
    std::int16_t ShellExpDelayMulti = 3;
    std::int16_t Defaultspeed = 30;
    std::int16_t DefaultshotDelay = 5;
    std::int16_t MissilesSpeed = 7;
    std::int16_t MGspeed = 45;
    std::int16_t MGshotDelay = 2;
    std::int32_t BattleSoundsLevel = -600;
    bool UseWindowsCrossHairIcon = false;
    // screen
    std::int32_t ScreenWidth = 640;
    bool UseDXInWindows = false;
    bool LaunchInFullScreen = false;
    bool ShowIntro = false;
    // debug
    bool FLAGBuildAllTer = false;
    bool FLAGDebugFileOn = false;
    bool FLAGCheatOn = false;
    // game
    std::int16_t AIAdjustPercent = 0;
    bool ShowBlastCircles = false;
    std::int32_t ScrollSensitivity = 12;
    std::int32_t ScrollSpeed = 500;
    std::int16_t QDXShotgunpercent = 50;
    bool QDXShowIDNos = false;
    std::int16_t QDXInterfaceClick = 1;
    std::int32_t DelayAdjust = 0;
    std::int16_t QDXRangeCode = 0;
    std::uint8_t QDXPlayer0 = 7;
    std::uint8_t QDXPlayer1 = 11;
    std::int32_t QDXScenarioMonth = 5;
    std::int32_t QDXScenarioYear = 70;
};

extern GameSettings gSettings;

// Reads one integer: (section, key, default) -> value. Missing file or key
// gives the default, a non-number 0 (the private-profile rules).
using SettingsReader = std::function<int(const char* section, const char* key, int fallback)>;

// The pure halves: apply the key table through a reader.
void ReadDisplaySettings(GameSettings& settings, const SettingsReader& read);  // graphics, screen, debug
void ReadGameSection(GameSettings& settings, const SettingsReader& read);      // game

// Read the file under the base folder into gSettings.
void ReadSettingsFile();   // graphics, screen and debug, then ReadGameSettings
void ReadGameSettings();   // the section game

// The widest screen-edge band, in pixels, that scrolls the map.
inline constexpr int kMaxScrollSensitivity = 100;
// What the last read of the section game found out of range, one line a key (the start-up shows them).
const std::vector<std::string>& SettingsNotices();
