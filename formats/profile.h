// INI profile files read and written the way Windows' private-profile calls do:
// section and key names compare case-insensitively, the first section and key
// of a name count, values are trimmed (and stripped of one pair of enclosing
// quotes), and writing a key keeps every other line of the file as it was.
//
// A Profile is parsed once and then queried as often as needed; files read on
// hot paths (the sound list) go through a ProfileCache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fmt {

class Profile {
public:
    Profile() = default;
    static Profile FromText(std::string_view text);
    // A missing or unreadable file gives an empty profile: every read its default.
    static Profile FromFile(const std::string& path);

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // The value, or the default when the key is missing; at most maxChars
    // characters when maxChars is above 0.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t maxChars = 0) const;
    // The key missing or empty gives the default; otherwise the leading,
    // optionally signed, decimal number (saturated to 32 bits), or 0 when the
    // value does not start with one.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

    // Replaces the key's value, or adds the key at the end of its section, or
    // adds the section at the end of the file.
    void SetString(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, std::int32_t value);

    std::string ToText() const;
    // Writes the whole file through a temporary file, so a failed write leaves the old one.
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    struct SectionSpan {
        std::size_t header;    // line of "[name]"
        std::size_t lastBody;  // last non-blank line of its body (the header when none)
    };
    void Reindex();
    static std::string IndexKey(std::string_view section, std::string_view key);

    std::vector<std::string> lines_;  // without their line ends
    std::string lineEnd_ = "\r\n";
    bool endsWithLineEnd_ = true;
    std::unordered_map<std::string, std::size_t> keys_;        // "section\nkey" lower-cased -> line
    std::unordered_map<std::string, SectionSpan> sections_;    // lower-cased name -> its first occurrence
};

// One-shot helpers over a file.
std::int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, std::int32_t fallback);
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t maxChars = 0);
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                        std::string* error = nullptr);

// Parsed profiles by path, parsed again only when the file's size or time changes.
class ProfileCache {
public:
    const Profile& Get(const std::string& path);
    void Forget(const std::string& path);

private:
    struct Entry {
        Profile profile;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool existed = false;
    };
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace fmt
