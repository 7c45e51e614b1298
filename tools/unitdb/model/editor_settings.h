// The editor's settings file and the folders it works in.
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

inline constexpr const char* kSettingsFileName = "GVKRV.ini";
inline constexpr const char* kHelpFileName = "GVKRVHelp.htm";

struct EditorSettings {
    int transparentColour = 240;   // palette index drawn transparent in icon previews
    bool hints = true;
    int hintPauseMs = 3000;
    ObNameTables names;
};

// Reads "GVKRV.ini" (read once, never written); a missing file gives all defaults.
EditorSettings ReadEditorSettings(const std::string& path);

// The folders of one game folder. The root is the working directory with the
// editor's own folder ("...\GravlinKRV") cut off, so the editor may be started
// from the game folder or from its own folder inside it.
struct EditorFolders {
    std::string root;
    std::string pictures;   // unit pictures "Pm%.5d.lbm"
    std::string graphics;   // icon sprites "Icon%.4d.shp"
    std::string ob;         // the OB files
};

// Each folder is found case-insensitively; a missing one keeps the spelling given.
EditorFolders EditorFoldersOf(const std::string& workingDirectory);

// The folder holding the settings file: the program's own folder when the file
// is there, else the working directory (the program may be built elsewhere).
std::string SettingsFolder(const std::string& programFolder, const std::string& workingDirectory);

// A file of a folder, found case-insensitively ("" when it does not exist).
std::string FindFileIn(const std::string& folder, const std::string& name);

} // namespace unitdb
