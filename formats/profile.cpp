/*
 * Reads and edits INI text while keeping the lines it does not touch. FromText splits the text
 * into lines_, Reindex maps sections and keys to line numbers, Find looks up through that map, and
 * ToText joins the lines again. The maps hold positions in lines_, so a change that moves lines
 * must be followed by Reindex. The free functions load the file anew on each call, while
 * ProfileCache keeps the parsed profile until the file's presence, size or time changes.
 */
#include "formats/profile.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

#include "formats/file_io.h"

namespace fmt {

namespace {

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line)
{
    line = Trim(line);
    return line.empty() || line.front() == ';';
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    if (IsComment(line)) return std::nullopt;
    // The first '=' splits the line, so a value may hold further ones: a=b=c gives key a and value
    // b=c.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, Trim(line.substr(eq + 1))};
}

std::string Unquote(std::string_view v)
{
    // Only one matching pair comes off; the size test keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Reads an optional sign and the digits after it, then stops: "12abc" gives 12, "abc" gives 0.
std::int32_t LeadingNumber(std::string_view v)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    std::int64_t n = 0;
    for (; i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])); ++i) {
        n = n * 10 + (v[i] - '0');
        // The cap keeps n * 10 within 64 bits however many digits follow, and the clamp below
        // brings the result to the 32-bit limits.
        if (n > std::int64_t{1} << 32) n = std::int64_t{1} << 32;  // far enough past either limit
    }
    if (negative) n = -n;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::string Profile::IndexKey(std::string_view section, std::string_view key)
{
    // Lines are split at '\n', so no name read from a file contains it and the joined key cannot
    // be mistaken for another pair.
    return Lower(Trim(section)) + '\n' + Lower(Trim(key));
}

Profile Profile::FromText(std::string_view text)
{
    Profile p;
    const std::size_t firstEnd = text.find('\n');
    // The first line end decides for the whole text; a text without one gets \r\n.
    p.lineEnd_ = firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r' ? "\r\n"
                 : firstEnd != std::string_view::npos                                          ? "\n"
                                                                                               : "\r\n";
    p.endsWithLineEnd_ = text.empty() || text.back() == '\n';
    std::size_t pos = 0;
    // A final '\n' adds no empty line here; endsWithLineEnd_ remembers it for ToText.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        p.lines_.emplace_back(line);
        pos = end + 1;
    }
    p.Reindex();
    return p;
}

Profile Profile::FromFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return Profile{};
    return FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Profile::Reindex()
{
    keys_.clear();
    sections_.clear();
    std::string current;  // lower-cased; lines before the first section belong to none
    bool inSection = false;
    bool firstOccurrence = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionName(lines_[i])) {
            current = Lower(*name);
            inSection = true;
            // second is false when the section name was seen before, and the body of that repeat
            // is then skipped.
            firstOccurrence = sections_.emplace(current, SectionSpan{i, i}).second;
            continue;
        }
        // Only a section's first occurrence is read and written, as Windows does.
        if (!inSection || !firstOccurrence) continue;
        // Comments count as body but blank lines do not, so SetString adds a key ahead of the
        // blank lines that close a section.
        if (!Trim(lines_[i]).empty()) sections_[current].lastBody = i;
        // emplace leaves an existing entry alone, so the first of duplicate keys counts.
        if (const auto kl = ParseKeyLine(lines_[i])) keys_.emplace(current + '\n' + Lower(kl->key), i);
    }
}

std::optional<std::string> Profile::Find(std::string_view section, std::string_view key) const
{
    const auto it = keys_.find(IndexKey(section, key));
    if (it == keys_.end()) return std::nullopt;
    // keys_ holds only lines that ParseKeyLine accepted, so its result is used without a test.
    return Unquote(ParseKeyLine(lines_[it->second])->value);
}

std::string Profile::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                               std::size_t maxChars) const
{
    std::string v = Find(section, key).value_or(std::string(fallback));
    // The limit applies to the fallback too; 0 means no limit.
    if (maxChars > 0 && v.size() > maxChars) v.resize(maxChars);
    return v;
}

std::int32_t Profile::GetInt(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    const auto v = Find(section, key);
    // An empty value gives the fallback, but text without a number gives 0.
    if (!v || v->empty()) return fallback;
    return LeadingNumber(*v);
}

void Profile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string trimmedKey(Trim(key));
    const auto it = keys_.find(IndexKey(section, key));
    if (it != keys_.end()) {
        // Keep the key as the file spells it.
        std::string& line = lines_[it->second];
        // The line keeps its place and key, so the index stays right without Reindex.
        line = std::string(Trim(line.substr(0, line.find('=')))) + "=" + std::string(value);
        return;
    }
    const std::string newLine = trimmedKey + "=" + std::string(value);
    const auto sec = sections_.find(Lower(Trim(section)));
    if (sec != sections_.end()) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sec->second.lastBody + 1), newLine);
    } else {
        lines_.push_back("[" + std::string(Trim(section)) + "]");
        lines_.push_back(newLine);
        endsWithLineEnd_ = true;
    }
    Reindex();
}

void Profile::SetInt(std::string_view section, std::string_view key, std::int32_t value)
{
    SetString(section, key, std::to_string(value));
}

std::string Profile::ToText() const
{
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || endsWithLineEnd_) out += lineEnd_;
    }
    return out;
}

bool Profile::Save(const std::string& path, std::string* error) const { return WriteFileAtomic(path, ToText(), error); }

std::int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, std::int32_t fallback)
{
    return Profile::FromFile(path).GetInt(section, key, fallback);
}

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t maxChars)
{
    return Profile::FromFile(path).GetString(section, key, fallback, maxChars);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                        std::string* error)
{
    // A file that cannot be read starts as an empty profile, and the saved text then holds just
    // this section and key.
    Profile p = Profile::FromFile(path);
    p.SetString(section, key, value);
    return p.Save(path, error);
}

const Profile& ProfileCache::Get(const std::string& path)
{
    // With an error code an absent file is an ordinary state rather than an exception, recorded as
    // size 0 and the default time.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const bool exists = !ec;
    const auto time = exists ? std::filesystem::last_write_time(path, ec) : std::filesystem::file_time_type{};
    Entry& e = entries_[path];
    if (e.existed != exists || e.size != (exists ? size : 0) || e.time != time) {
        e.profile = Profile::FromFile(path);
        e.existed = exists;
        e.size = exists ? size : 0;
        e.time = time;
    }
    // The reference points into the cache entry, so a later Get of the same path may change what
    // it shows and Forget ends its life.
    return e.profile;
}

void ProfileCache::Forget(const std::string& path) { entries_.erase(path); }

} // namespace fmt
