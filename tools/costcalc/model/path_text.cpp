/*
 * Splits and lowers path texts, and chooses the folder and file set an OB dialog starts with, by
 * looking at what is on disk.
 */
#include "tools/costcalc/model/path_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/game_path.h"

namespace costcalc {

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The result of the search is checked again, because only a real directory may be returned;
// otherwise the program folder is used.
std::string InitialObFolder(const std::string& workingDirectory, const std::string& programFolder)
{
    std::error_code error;
    const std::string obFolder = fmt::FindPathIgnoringCase((std::filesystem::path(workingDirectory) / "game data/OObs").string());
    if (std::filesystem::is_directory(obFolder, error)) return obFolder;
    return programFolder;
}

// A folder that cannot be opened yields no entries, so both flags stay false and the answer is
// false. One WW2 file is enough to make it false too.
bool HoldsModernObFilesOnly(const std::string& folder)
{
    bool modern = false, ww2 = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = Lowered(entry.path().filename().string());
        const bool obf = name.size() > 4 && name.substr(name.size() - 4) == ".obf";
        modern = modern || (obf && name.rfind("obat", 0) == 0);
        ww2 = ww2 || (obf && name.rfind("qdob", 0) == 0);
    }
    return modern && !ww2;
}

} // namespace costcalc
