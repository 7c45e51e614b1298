// The calculator's settings file: its program path with the extension
// ".INI", section "Options". It is only read.
#pragma once

#include <string>

namespace costcalc {

struct CalcSettings {
    bool debugText = false;   // key "DebugText": write the debug listing
    bool fileMode = false;    // key "FileMode": the OB dialog starts on the modern filter
};

// The settings file name of a program path: its extension replaced by ".INI".
std::string SettingsPathOf(const std::string& programPath);

// A missing or unreadable file gives the defaults.
CalcSettings ReadCalcSettings(const std::string& iniPath);

} // namespace costcalc
