#include "platform/scripted_input.h"

#include <algorithm>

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
    default: return 0;
    }
}

} // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events))
{
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

ScriptedInput& ScriptedInput::Add(std::uint64_t frame, const WindowMessage& message)
{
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
        Add(frame, WindowMessage::Char(c == '\n' ? '\r' : c));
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
    return next_ == events_.size() && (closeAfterEnd_ < 0 || closeSent_);
}

} // namespace plat
