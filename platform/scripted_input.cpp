/*
 * Replays window messages at set frame numbers. ParseInputScript cuts a text into lines, and
 * ParseScriptLine turns each into a call of a ScriptedInput builder; those that add events go
 * through Add, which puts them in frame order among the events still to come. TakeDue then moves
 * next_ along events_ as frames pass, leaving delivered entries in place. Once the events are used
 * up, closeAfterEnd_ may call for one last close request, and closeSent_ keeps it from going out
 * twice.
 */
#include "platform/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "formats/file_io.h"

namespace plat {

namespace {

// The character a key-down types without shift, 0 for keys that type none.
int CharacterOfKey(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 'a';
    if (virtualKey >= '0' && virtualKey <= '9') return virtualKey;
    switch (virtualKey) {
    case vk::kSpace:
    case vk::kReturn:
    case vk::kEscape:
    case vk::kBack:
    case vk::kTab: return virtualKey;
    default: return 0;
    }
}

// The key that types a character, for Type().
int KeyOfCharacter(unsigned char c)
{
    // Both cases of a letter come from the same key: 'a' and 'A' both give 65.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    switch (c) {
    case ' ': return vk::kSpace;
    case '\r':
    case '\n': return vk::kReturn;
    case '\b': return vk::kBack;
    case '\t': return vk::kTab;
    case '.': return vk::kPeriod;
    case ',': return vk::kComma;
    case '-': return vk::kMinus;
    // Characters with no key here are still typed: Type then sends the character message alone.
    default: return 0;
    }
}

bool ParseNumber(std::string_view word, long long& out)
{
    // from_chars accepts a minus sign but no plus or leading blank, and fails on an empty word or
    // a number too large. The end check refuses trailing text such as "12x".
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

// The virtual key a script names.
int NamedKey(std::string_view word)
{
    long long n = 0;
    // Only words of two or more characters are read as codes. "5" is therefore the digit key, code
    // 53, and "53" names the same key by number. Codes outside 1 to 255 give 0, which
    // ParseScriptLine refuses.
    if (word.size() > 1 && ParseNumber(word, n)) return n > 0 && n < 256 ? static_cast<int>(n) : 0;
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return std::toupper(static_cast<unsigned char>(word[0]));
    static const struct {
        const char* name;
        int key;
    } names[] = {{"esc", vk::kEscape}, {"enter", vk::kReturn}, {"space", vk::kSpace}, {"tab", vk::kTab},
                 {"back", vk::kBack},  {"left", vk::kLeft},    {"right", vk::kRight}, {"up", vk::kUp},
                 {"down", vk::kDown},  {"shift", vk::kShift},  {"home", vk::kHome},   {"end", vk::kEnd}};
    for (const auto& entry : names)
        if (word == entry.name) return entry.key;
    // "f5" gives kF1 + 4, while a lone "f" was already taken as the letter above.
    if (word.size() >= 2 && word[0] == 'f' && ParseNumber(word.substr(1), n) && n >= 1 && n <= 12)
        return vk::kF1 + static_cast<int>(n) - 1;
    return 0;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest)
{
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t') ++n;
    const std::string_view word = rest.substr(0, n);
    // The blank after the word stays in rest, which the "type" command depends on. An empty word
    // means the line is used up.
    rest.remove_prefix(n);
    return word;
}

bool ParseScriptLine(std::string_view line, ScriptedInput& out)
{
    std::string_view rest = line;
    const std::string_view first = NextWord(rest);
    long long frame = 0, x = 0, y = 0;
    if (first == "close-after") {
        // The upper limit keeps the value within an int for the cast below.
        if (!ParseNumber(NextWord(rest), frame) || frame < 0 || frame > 1'000'000'000) return false;
        out.CloseAfterEnd(static_cast<int>(frame));
        return true;
    }
    if (!ParseNumber(first, frame) || frame < 0) return false;
    const auto f = static_cast<std::uint64_t>(frame);
    const std::string_view what = NextWord(rest);
    if (what == "key") {
        const int key = NamedKey(NextWord(rest));
        if (key == 0) return false;
        out.Key(f, key);
    } else if (what == "char") {
        if (!ParseNumber(NextWord(rest), x) || x <= 0 || x > 255) return false;
        out.Add(f, WindowMessage::Char(static_cast<int>(x)));
    } else if (what == "type") {
        // Drops only the blank that separates the command from its text. With two blanks, "10 type
        // ab" types a blank at frame 10, a at 11 and b at 12.
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) return false;
        out.Type(f, rest);
    } else if (what == "close") {
        out.Add(f, WindowMessage::CloseRequest());
    } else if (what == "move" || what == "click" || what == "rclick") {
        if (!ParseNumber(NextWord(rest), x) || !ParseNumber(NextWord(rest), y)) return false;
        if (x < 0 || y < 0 || x > 65535 || y > 65535) return false;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (what == "move") out.MoveMouse(f, px, py);
        else if (what == "click") out.Click(f, px, py);
        else out.RightClick(f, px, py);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool ParseInputScript(std::string_view text, ScriptedInput& out, std::string& error)
{
    int number = 0;
    while (!text.empty()) {
        // A last line without a newline makes find return npos, which min turns into the rest of
        // the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Steps over the newline too, capped at the text's size for the last line.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view probe = line;
        const std::string_view first = NextWord(probe);
        if (first.empty() || first.front() == '#') continue;
        // Events from the lines before a bad one stay in out.
        if (!ParseScriptLine(line, out)) {
            error = "input script line " + std::to_string(number) + ": cannot read \"" + std::string(line) + "\"";
            return false;
        }
    }
    return true;
}

bool LoadInputScriptFile(const std::string& path, ScriptedInput& out, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path, bytes, &error)) return false;
    return ParseInputScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out, error);
}

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events))
{
    // Stable, so events of one frame keep their given order, such as a key-down before its
    // character.
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

ScriptedInput& ScriptedInput::Add(std::uint64_t frame, const WindowMessage& message)
{
    // The search starts at next_, so a new event cannot land among those already delivered; one
    // with a frame already past is put first in line. upper_bound places it after events of the
    // same frame, which lets Key rely on the order of its two calls.
    const auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), frame,
                                     [](std::uint64_t f, const ScriptedEvent& e) { return f < e.frame; });
    events_.insert(at, ScriptedEvent{frame, message});
    return *this;
}

ScriptedInput& ScriptedInput::Key(std::uint64_t frame, int virtualKey)
{
    Add(frame, WindowMessage::Key(virtualKey));
    if (const int c = CharacterOfKey(virtualKey)) Add(frame, WindowMessage::Char(c));
    return *this;
}

ScriptedInput& ScriptedInput::Type(std::uint64_t frame, std::string_view text)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (const int key = KeyOfCharacter(c)) Add(frame, WindowMessage::Key(key));
        // A newline is sent as the carriage return that the Enter key types.
        Add(frame, WindowMessage::Char(c == '\n' ? '\r' : c));
        // One character a frame: Type(10, "ab") puts a at frame 10 and b at 11.
        ++frame;
    }
    return *this;
}

ScriptedInput& ScriptedInput::MoveMouse(std::uint64_t frame, int x, int y)
{
    return Add(frame, WindowMessage::Mouse(MessageKind::MouseMove, x, y));
}

ScriptedInput& ScriptedInput::Click(std::uint64_t frame, int x, int y)
{
    MoveMouse(frame, x, y);
    Add(frame, WindowMessage::Mouse(MessageKind::LeftButtonDown, x, y));
    // The release is due one frame after the press, so a loop can see the button down in between.
    return Add(frame + 1, WindowMessage::Mouse(MessageKind::LeftButtonUp, x, y));
}

ScriptedInput& ScriptedInput::RightClick(std::uint64_t frame, int x, int y)
{
    MoveMouse(frame, x, y);
    Add(frame, WindowMessage::Mouse(MessageKind::RightButtonDown, x, y));
    return Add(frame + 1, WindowMessage::Mouse(MessageKind::RightButtonUp, x, y));
}

ScriptedInput& ScriptedInput::CloseAfterEnd(int frames)
{
    closeAfterEnd_ = frames;
    return *this;
}

bool ScriptedInput::TakeDue(std::uint64_t frame, std::vector<WindowMessage>& out)
{
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].message);
    // Waits until every event is out, then counts from the frame of the last one, or from 0 for an
    // empty script. With the last event at frame 20 and closeAfterEnd_ at 30, the close goes out
    // at the first call for frame 50 or later.
    if (next_ == events_.size() && closeAfterEnd_ >= 0 && !closeSent_) {
        const std::uint64_t last = events_.empty() ? 0 : events_.back().frame;
        if (frame >= last + static_cast<std::uint64_t>(closeAfterEnd_)) {
            out.push_back(WindowMessage::CloseRequest());
            closeSent_ = true;
        }
    }
    return !Finished();
}

bool ScriptedInput::Finished() const
{
    // Without a closing request the script is finished as soon as its events are delivered.
    return next_ == events_.size() && (closeAfterEnd_ < 0 || closeSent_);
}

} // namespace plat
