/*
 * Derives the settings file's path from the program's path and reads two on/off options from it,
 * where any number but 0 means on.
 */
#include "tools/costcalc/model/settings.h"

#include "formats/game_path.h"
#include "formats/profile.h"

#include "tools/costcalc/model/path_text.h"

namespace costcalc {

std::string SettingsPathOf(const std::string& programPath)
{
    const std::string name = FileNameOf(programPath);
    const std::size_t dot = name.find_last_of('.');
    // The dot is sought in the file name alone, and a leading one is no extension: "calc.exe"
    // gives "calc.INI", ".calc" gives ".calc.INI".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return FolderOf(programPath) + stem + ".INI";
}

CalcSettings ReadCalcSettings(const std::string& iniPath)
{
    const fmt::Profile ini = fmt::Profile::FromFile(fmt::FindPathIgnoringCase(iniPath));
    CalcSettings settings;
    settings.debugText = ini.GetInt("Options", "DebugText", 0) != 0;
    settings.fileMode = ini.GetInt("Options", "FileMode", 0) != 0;
    return settings;
}

} // namespace costcalc
