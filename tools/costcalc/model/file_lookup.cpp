/*
 * Resolves a path to an existing one when the letter case differs, by walking it one component at
 * a time, and offers helpers that lower a text or split a path at its last slash.
 */
#include "tools/costcalc/model/file_lookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace costcalc {

namespace fs = std::filesystem;

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string FindPathNoCase(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) return path;
    fs::path given(path);
    fs::path found = given.root_path();
    // The spelling as given is tried first at each level, and the folder is listed only when that
    // fails.
    for (const fs::path& part : given.relative_path()) {
        fs::path next = found / part;
        if (!fs::exists(next, ec)) {
            const std::string want = Lowered(part.string());
            for (fs::directory_iterator it(found.empty() ? fs::path(".") : found, ec), end; !ec && it != end; it.increment(ec)) {
                if (Lowered(it->path().filename().string()) == want) {
                    next = found / it->path().filename();
                    break;
                }
            }
            // One unmatched component gives back the whole original path, never a partly corrected
            // one.
            if (!fs::exists(next, ec)) return path;
        }
        found = next;
    }
    return found.string();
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

} // namespace costcalc
