/*
 * Loads the editor's settings from an INI profile and works out the folders it uses.
 * ReadEditorSettings supplies a default for each absent key, name tables included. EditorFoldersOf
 * derives the game root from the working directory and looks up the data folders below it.
 * SettingsFolder relies on FindFileIn to choose where the settings are read from.
 */
#include "tools/unitdb/model/editor_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/game_path.h"
#include "formats/profile.h"

namespace unitdb {

namespace fs = std::filesystem;

EditorSettings ReadEditorSettings(const std::string& path)
{
    EditorSettings s;
    fmt::Profile ini = fmt::Profile::FromFile(path);
    s.transparentColour = std::clamp(ini.GetInt("Gravlin", "TransparentColour", 240), 0, 255);
    s.hints = ini.GetInt("Gravlin", "Hints", 1) == 1;
    if (s.hints) {
        // Saturated so a huge delay cannot overflow the pause.
        std::int32_t delay = std::clamp(ini.GetInt("Gravlin", "HintDelay", 1), 0, 1000000);
        // The setting counts half seconds: 3 gives 1500 ms, and the cap gives 500000000, which
        // fits 32 bits. With hints off the default pause stays.
        s.hintPauseMs = delay * 500;
    }
    const std::string none = "*NO INI FILE!*";
    for (int n = 1; n <= 99; ++n)
        s.names.nationNames[std::size_t(n)] = ini.GetString("NationNames", "obat" + std::to_string(n), none);
    for (int n = 0; n <= 255; ++n)
        s.names.unitClassNames[std::size_t(n)] = ini.GetString("UnitClassNames", "UnitClass" + std::to_string(n), none);
    return s;
}

namespace {

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

EditorFolders EditorFoldersOf(const std::string& workingDirectory)
{
    // The path's case is kept (only the search ignores it), so the folders work
    // on a case-sensitive file system.
    std::string root = workingDirectory;
    std::size_t at = Upper(root).find("GRAVLIN");
    // Drops the separator too: "/games/GravlinKRV" matches at 7 and keeps six characters,
    // "/games". For "/GravlinKRV" nothing is left, hence the "/" below.
    if (at != std::string::npos && at > 0) root = root.substr(0, at - 1);
    if (root.empty()) root = "/";
    EditorFolders f;
    f.root = root;
    auto sub = [&](const char* name) { return fmt::FindPathIgnoringCase((fs::path(root) / name).string()); };
    f.pictures = sub("game data/pictures");
    f.graphics = sub("game data/graphics");
    f.ob = sub("game data/oobs");
    return f;
}

std::string FindFileIn(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return {};
    std::string path = fmt::FindPathIgnoringCase((fs::path(folder) / name).string());
    std::error_code ec;
    // The error code overload reports failure as false instead of throwing; a directory also gives
    // "".
    return fs::is_regular_file(path, ec) ? path : std::string();
}

std::string SettingsFolder(const std::string& programFolder, const std::string& workingDirectory)
{
    if (!FindFileIn(programFolder, kSettingsFileName).empty()) return programFolder;
    return workingDirectory;
}

} // namespace unitdb
