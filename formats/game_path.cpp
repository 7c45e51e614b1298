#include "formats/game_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <utility>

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

// The folder's last change, to the nanosecond; 0 when it cannot be read.
std::int64_t FolderStamp(const fs::path& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// What a scan of a folder found for a name spelt otherwise on disk ("oobs"
// for "OObs"), kept while the folder is unchanged: a load reads the same few
// files again and again, and each read scanned the folder anew. Adding,
// removing or renaming an entry changes the folder's time.
struct ScanAnswer {
    std::int64_t stamp;
    std::string found;
};
std::map<std::pair<std::string, std::string>, ScanAnswer>& ScanAnswers()
{
    static std::map<std::pair<std::string, std::string>, ScanAnswer> answers;
    return answers;
}

std::string PlainScan(const fs::path& folder, const std::string& component)
{
    std::error_code ec;
    std::string best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, component) && (best.empty() || name < best)) best = name;
    }
    return best;
}

std::string Lowered(std::string_view name)
{
    std::string low(name);
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return low;
}

// One reading of a folder: each name by its lower-case spelling, the first
// in name order of those spelt alike (what PlainScan would find).
struct FolderReading {
    std::int64_t stamp = 0;
    std::map<std::string, std::string> byLowered;
};
int gReadingScopes = 0;
std::map<std::string, FolderReading>& Readings()
{
    static std::map<std::string, FolderReading> readings;
    return readings;
}

FolderReading ReadFolder(const fs::path& folder, std::int64_t stamp)
{
    FolderReading r;
    r.stamp = stamp;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        auto [at, added] = r.byLowered.try_emplace(Lowered(name), name);
        if (!added && name < at->second) at->second = std::move(name);
    }
    return r;
}

std::string ScanFolder(const fs::path& folder, const std::string& component)
{
    const std::int64_t stamp = gReadingScopes > 0 ? FolderStamp(folder) : 0;
    if (stamp == 0) return PlainScan(folder, component);
    FolderReading& reading = Readings()[folder.string()];
    if (reading.stamp != stamp) reading = ReadFolder(folder, stamp);
    const auto found = reading.byLowered.find(Lowered(component));
    return found == reading.byLowered.end() ? std::string() : found->second;
}

// The entry of `folder` named like `component`: the exact spelling when it
// exists, else the first case-insensitive match in name order, else none.
std::string MatchInFolder(const fs::path& folder, const std::string& component)
{
    std::error_code ec;
    if (fs::exists(folder / component, ec)) return component;
    const std::int64_t stamp = FolderStamp(folder);
    if (stamp == 0) return ScanFolder(folder, component);
    auto& answers = ScanAnswers();
    const auto key = std::make_pair(folder.string(), component);
    const auto kept = answers.find(key);
    // The folder's time may not move for changes close together: the entry
    // kept must also still be there.
    if (kept != answers.end() && kept->second.stamp == stamp && fs::exists(folder / kept->second.found, ec))
        return kept->second.found;
    std::string best = ScanFolder(folder, component);
    // A missing name (an unused slot's file, say) is scanned for each time:
    // only a name found spelt otherwise is kept, so the table stays small.
    if (!best.empty()) answers[key] = ScanAnswer{stamp, best};
    return best;
}

} // namespace

FolderReadingScope::FolderReadingScope() { ++gReadingScopes; }

FolderReadingScope::~FolderReadingScope()
{
    if (--gReadingScopes == 0) Readings().clear();
}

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
