/*
 * Fills gSettings from integers that a reader callback supplies by section and key, and sets up
 * the starting scenario from them. ReadSettingsFile parses the profile and takes the graphics,
 * screen and debug keys, then calls ReadGameSettings, which parses the file again for the section
 * game and copies nations and date into ScenarioState. The two section readers touch no file
 * themselves, so another reader can drive them. Range complaints gather in one list that is
 * emptied at the start of each read of the section game.
 */
#include "game/data/shell/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/profile.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/narrowing.h"

#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

GameSettings gSettings;

namespace {

// Exactly 1 switches a flag on; 0, 2 or -1 all leave it off.
bool On(int v) { return v == 1; }

std::vector<std::string> settingsNotices;

// A value outside the range its users take becomes its default, and the start-up says so.
int InRangeOrDefault(const char* key, int value, int low, int high, int fallback)
{
    // Both bounds are allowed values. With 0 to 100 and default 12, a ScrollSensitivity of 100
    // stays, while 101 becomes 12 and adds a notice.
    if (value >= low && value <= high) return value;
    settingsNotices.push_back(std::string("ORLOGAME.INI: ") + key + " = " + std::to_string(value) + " is outside " +
                              std::to_string(low) + " to " + std::to_string(high) + "; " + std::to_string(fallback) +
                              " is used");
    return fallback;
}

} // namespace

// The reference is to the live list, so a later ReadGameSection changes what the caller sees
// through it.
const std::vector<std::string>& SettingsNotices() { return settingsNotices; }

void ReadDisplaySettings(GameSettings& s, const SettingsReader& read)
{
    // Fallbacks come from a freshly built record, not from s, so a key that is gone from the file
    // returns to its default instead of keeping the value of an earlier read.
    const GameSettings d;
    s.UnitMoveDelay = static_cast<std::uint16_t>(read("graphics", "UnitMoveDelay", d.UnitMoveDelay));
    // A low value is raised without a notice: 3 becomes 5.
    if (s.UnitMoveDelay < 5) s.UnitMoveDelay = 5;
    s.Graphdelay = read("graphics", "Graphdelay", d.Graphdelay);
    s.ShellExpDelayMulti = S16(read("graphics", "ShellExpDelayMulti", d.ShellExpDelayMulti));
    s.Defaultspeed = S16(read("graphics", "Defaultspeed", d.Defaultspeed));
    s.DefaultshotDelay = S16(read("graphics", "DefaultshotDelay", d.DefaultshotDelay));
    s.MissilesSpeed = S16(read("graphics", "MissilesSpeed", d.MissilesSpeed));
    s.MGspeed = S16(read("graphics", "MGspeed", d.MGspeed));
    s.MGshotDelay = S16(read("graphics", "MGshotDelay", d.MGshotDelay));
    s.BattleSoundsLevel = read("graphics", "BattleSoundsLevel", d.BattleSoundsLevel);
    s.ScreenWidth = d.ScreenWidth;
    s.ScreenWidth = read("screen", "ScreenWidth", s.ScreenWidth);
    s.UseWindowsCrossHairIcon = On(read("graphics", "UseWindowsCrossHairIcon", 0));
    s.UseDXInWindows = On(read("screen", "UseDXInWindows", 0));
    s.LaunchInFullScreen = On(read("screen", "LaunchInFullScreen", 0));
    s.ShowIntro = On(read("screen", "ShowIntro", 0));
    s.FLAGBuildAllTer = On(read("debug", "FLAGBuildAllTer", 0));
    s.FLAGDebugFileOn = On(read("debug", "FLAGDebugFileOn", 0));
    s.FLAGCheatOn = On(read("debug", "FLAGCheatOn", 0));
}

void ReadGameSection(GameSettings& s, const SettingsReader& read)
{
    const GameSettings d;
    // Must come before the first InRangeOrDefault, or a second read would repeat the notices of
    // the first.
    settingsNotices.clear();
    s.AIAdjustPercent = S16(read("game", "AIAdjustPercent", d.AIAdjustPercent));
    if (s.AIAdjustPercent < 0) s.AIAdjustPercent = 0;
    s.ShowBlastCircles = On(read("game", "ShowBlastCircles", 0));
    s.ScrollSensitivity = InRangeOrDefault("ScrollSensitivity", read("game", "ScrollSensitivity", d.ScrollSensitivity), 0,
                                           kMaxScrollSensitivity, d.ScrollSensitivity);
    s.ScrollSpeed = read("game", "ScrollSpeed", d.ScrollSpeed);
    s.QDXShotgunpercent = S16(read("game", "QDXShotgunpercent", d.QDXShotgunpercent));
    s.QDXShowIDNos = On(read("game", "QDXShowIDNos", 0));
    s.QDXInterfaceClick = S16(read("game", "QDXInterfaceClick", d.QDXInterfaceClick));
    s.DelayAdjust = read("game", "DelayAdjust", d.DelayAdjust);
    s.QDXRangeCode = S16(read("game", "QDXRangeCode", d.QDXRangeCode));
    // A side's nation names its OB file, its leaders' names and the save's nation: one the game has.
    s.QDXPlayer0 = static_cast<std::uint8_t>(
        InRangeOrDefault("QDXPlayer0", read("game", "QDXPlayer0", d.QDXPlayer0), 0, kNations - 1, d.QDXPlayer0));
    s.QDXPlayer1 = static_cast<std::uint8_t>(
        InRangeOrDefault("QDXPlayer1", read("game", "QDXPlayer1", d.QDXPlayer1), 0, kNations - 1, d.QDXPlayer1));
    // Month and year are pulled to the nearest bound rather than to the default, and without a
    // notice: month 13 becomes 12, year 30 becomes 46.
    s.QDXScenarioMonth = std::clamp(read("game", "QDXScenarioMonth", d.QDXScenarioMonth), 1, 12);
    s.QDXScenarioYear = std::clamp(read("game", "QDXScenarioYear", d.QDXScenarioYear), 46, 120);
}

namespace {

// The file is parsed once a call and every key read from the parsed copy.
SettingsReader FileReader(const fmt::Profile& profile)
{
    // The profile is captured by reference, so it must outlive the reader; both callers hold it in
    // a local for the whole read.
    return [&profile](const char* section, const char* key, int fallback) {
        return profile.GetInt(section, key, fallback);
    };
}

fmt::Profile SettingsProfile() { return fmt::Profile::FromFile(ResolveGamePath(kSettingsFile)); }

// Both sides' default nations and the date the battle set-up starts from.
void ApplyDefaultScenario(const GameSettings& s)
{
    // Each call of ReadGameSettings overwrites these four scenario fields, whatever they held
    // before. The casts to a byte lose nothing, since the month is at most 12 and the year at most
    // 120.
    ScenarioState.Nation[0] = s.QDXPlayer0;
    ScenarioState.Nation[1] = s.QDXPlayer1;
    ScenarioState.Month = static_cast<std::uint8_t>(s.QDXScenarioMonth);
    ScenarioState.Year = static_cast<std::uint8_t>(s.QDXScenarioYear);
}

} // namespace

void ReadSettingsFile()
{
    const fmt::Profile profile = SettingsProfile();
    ReadDisplaySettings(gSettings, FileReader(profile));
    ReadGameSettings();
}

void ReadGameSettings()
{
    const fmt::Profile profile = SettingsProfile();
    ReadGameSection(gSettings, FileReader(profile));
    // Copies from the settings just read, so it has to follow ReadGameSection.
    ApplyDefaultScenario(gSettings);
}
