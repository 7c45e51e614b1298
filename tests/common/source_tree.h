// The repo's C++ sources as text, for the tests that read the tree itself.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Path under the repository -> text of every .h and .cpp below the top folders given.
inline std::map<std::string, std::string> ReadSources(const std::vector<std::string>& tops)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    const fs::path root = KRV_SOURCE_DIR;
    for (const std::string& top : tops) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            files[fs::relative(entry.path(), root).generic_string()] = text.str();
        }
    }
    return files;
}
