// A scripted input source: messages tied to frame numbers, fed through the
// window layer's pump in place of the input devices, so a test can drive any
// screen loop and capture what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_messages.h"

namespace plat {

struct ScriptedEvent {
    std::uint64_t frame = 0;  // the pump call (counted from 0) that delivers it
    WindowMessage message;
};

class ScriptedInput {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<ScriptedEvent> events);

    // Builders; each returns *this so scripts read as one expression.
    ScriptedInput& Add(std::uint64_t frame, const WindowMessage& message);
    // A key press as the keyboard gives it: the key-down, then for keys that
    // type a character (letters lower-case, digits, blank, Enter, Esc,
    // backspace, tab) the character message.
    ScriptedInput& Key(std::uint64_t frame, int virtualKey);
    // Each character typed as its key-down and character messages.
    ScriptedInput& Type(std::uint64_t frame, std::string_view text);
    ScriptedInput& MoveMouse(std::uint64_t frame, int x, int y);
    // A left click: move, press and release at (x, y).
    ScriptedInput& Click(std::uint64_t frame, int x, int y);
    ScriptedInput& RightClick(std::uint64_t frame, int x, int y);
    // After the last event, a close request this many frames later (so a
    // screen loop that ignored its input cannot run forever). -1: never.
    ScriptedInput& CloseAfterEnd(int frames);

    // Moves every event due at or before `frame` into out; true while events
    // (or the final close request) remain.
    bool TakeDue(std::uint64_t frame, std::vector<WindowMessage>& out);
    bool Finished() const;
    // True once the final close request has gone out: the script sends nothing more.
    bool CloseSent() const { return closeSent_; }

private:
    std::vector<ScriptedEvent> events_;  // kept sorted by frame, stable
    std::size_t next_ = 0;
    int closeAfterEnd_ = -1;
    bool closeSent_ = false;
};

// A script as text, so a test can drive the game program from outside (a
// file handed to it). One event a line; lines starting with '#' are comments:
//   <frame> key <code>      virtual-key code as a number, a letter or digit,
//                           or esc, enter, space, tab, back, left, right, up, down, f1..f12
//   <frame> char <number>
//   <frame> type <text>     the rest of the line, one character a frame
//   <frame> move|click|rclick <x> <y>
//   <frame> close
//   close-after <frames>
// False with the line's number and a message for a line it cannot read.
bool ParseInputScript(std::string_view text, ScriptedInput& out, std::string& error);
bool LoadInputScriptFile(const std::string& path, ScriptedInput& out, std::string& error);

} // namespace plat
