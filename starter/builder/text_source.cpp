#include "starter/builder/text_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "formats/file_io.h"

namespace starter {

bool ReadSourceLines(const std::string& path, std::vector<std::string>& out, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path, bytes, &error)) return false;
    out.clear();
    std::string line;
    auto finish = [&] {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) out.push_back(line);
        line.clear();
    };
    for (std::uint8_t b : bytes) {
        if (b == '\n')
            finish();
        else
            line.push_back(char(b));
    }
    finish();
    return true;
}

bool WriteGameFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) return error = "cannot create the folder of " + path + ": " + ec.message(), false;
    // Through a file beside it and a rename, so a failed write leaves the old
    // file; but not flushed to disk one by one (that made a build take
    // minutes): a build that fails is made again whole, the folder's stamp is
    // touched only after the last file.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(part, ec);
            return error = "cannot write " + path, false;
        }
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return error = "cannot write " + path + ": " + ec.message(), false;
    }
    return true;
}

bool WriteGameFile(const std::string& path, const std::string& text, std::string& error)
{
    return WriteGameFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& out, std::string& error)
{
    std::error_code ec;
    out.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) out.push_back(entry.path().string());
    if (ec) return error = "cannot list " + folder + ": " + ec.message(), false;
    std::sort(out.begin(), out.end());
    return true;
}

} // namespace starter
