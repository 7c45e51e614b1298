#include "tools/costcalc/model/settings.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "formats/file_io.h"
#include "tools/costcalc/model/file_lookup.h"

namespace costcalc {
namespace {

std::string Trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Private-profile integer read: sections and keys without regard to case,
// the value's leading number or the default.
int ReadProfileInt(const std::string& text, const std::string& section, const std::string& key, int fallback)
{
    std::istringstream in(text);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            inSection = close != std::string::npos && Lowered(Trim(line.substr(1, close - 1))) == Lowered(section);
            continue;
        }
        std::size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos || Lowered(Trim(line.substr(0, eq))) != Lowered(key)) continue;
        const std::string value = Trim(line.substr(eq + 1));
        char* end = nullptr;
        long v = std::strtol(value.c_str(), &end, 10);
        return end == value.c_str() ? fallback : static_cast<int>(v);
    }
    return fallback;
}

} // namespace

std::string SettingsPathOf(const std::string& programPath)
{
    const std::string name = FileNameOf(programPath);
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return FolderOf(programPath) + stem + ".INI";
}

CalcSettings ReadCalcSettings(const std::string& iniPath)
{
    CalcSettings settings;
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(FindPathNoCase(iniPath), bytes)) return settings;
    const std::string text(bytes.begin(), bytes.end());
    settings.debugText = ReadProfileInt(text, "Options", "DebugText", 0) != 0;
    settings.fileMode = ReadProfileInt(text, "Options", "FileMode", 0) != 0;
    return settings;
}

} // namespace costcalc
