#include "formats/game_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fmt {

namespace fs = std::filesystem;

namespace {

std::string& BaseFolder()
{
    static std::string folder;
    return folder;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named like `component`: the exact spelling when it
// exists, else the first case-insensitive match in name order, else none.
std::string MatchInFolder(const fs::path& folder, const std::string& component)
{
    std::error_code ec;
    if (fs::exists(folder / component, ec)) return component;
    std::string best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, component) && (best.empty() || name < best)) best = name;
    }
    return best;
}

} // namespace

void SetGameBaseFolder(std::string folder) { BaseFolder() = std::move(folder); }

std::string GameBaseFolderSetting() { return BaseFolder(); }

std::string GameBaseFolder()
{
    if (!BaseFolder().empty()) return BaseFolder();
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

std::string GamePath(std::string_view name)
{
    if (name.find('\0') != std::string_view::npos) return {};
    fs::path path = GameBaseFolder();
    bool lookUp = true;  // once a component is missing, those below it are too
    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = name.size();
        const std::string component(name.substr(pos, end - pos));
        pos = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") return {};
        std::string onDisk;
        if (lookUp) onDisk = MatchInFolder(path, component);
        if (onDisk.empty()) {
            lookUp = false;
            onDisk = component;
        }
        path /= onDisk;
    }
    return path.string();
}

std::string FindPathIgnoringCase(std::string_view path)
{
    const fs::path given{std::string(path)};
    fs::path found = given.root_path();
    bool lookUp = true;
    for (const fs::path& part : given.relative_path()) {
        const std::string component = part.string();
        if (component.empty()) continue;
        std::string onDisk;
        if (lookUp) onDisk = MatchInFolder(found.empty() ? fs::path(".") : found, component);
        if (onDisk.empty()) {
            lookUp = false;
            onDisk = component;
        }
        found /= onDisk;
    }
    return found.string();
}

} // namespace fmt
