// The messages the window layer hands to the game's window procedure, and the
// key codes they carry.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

enum class MessageKind : std::uint8_t {
    KeyDown,           // key: virtual-key code (below)
    Character,         // key: character code of a typed character (Latin-1)
    MouseMove,         // x, y: position in screen pixels
    LeftButtonDown,    // x, y
    RightButtonDown,   // x, y
    MiddleButtonDown,  // x, y
    LeftButtonUp,      // x, y
    RightButtonUp,     // x, y
    MiddleButtonUp,    // x, y
    Timer,             // id: the timer's number
    SoundChannelDone,  // id: the channel that finished, 0..20
    Close,             // the user asked to close the window
};

struct WindowMessage {
    MessageKind kind = MessageKind::KeyDown;
    int key = 0;
    int x = 0;
    int y = 0;
    int id = 0;
    bool operator==(const WindowMessage&) const = default;

    static WindowMessage Key(int virtualKey) { return {MessageKind::KeyDown, virtualKey, 0, 0, 0}; }
    static WindowMessage Char(int character) { return {MessageKind::Character, character, 0, 0, 0}; }
    static WindowMessage Mouse(MessageKind kind, int x, int y) { return {kind, 0, x, y, 0}; }
    static WindowMessage TimerTick(int timer) { return {MessageKind::Timer, 0, 0, 0, timer}; }
    static WindowMessage SoundDone(int channel) { return {MessageKind::SoundChannelDone, 0, 0, 0, channel}; }
    static WindowMessage CloseRequest() { return {MessageKind::Close, 0, 0, 0, 0}; }
};

// The procedure returns true when it handled the message; false leaves it to
// the layer's default handling (a close request then ends the game through
// the exit callback).
using WindowProcedure = std::function<bool(const WindowMessage&)>;

// Something besides the input devices that produces messages (the sound
// channels' completion notices). The pump collects from every source.
class MessageSource {
public:
    virtual ~MessageSource() = default;
    virtual void CollectMessages(std::vector<WindowMessage>& out) = 0;
};

// Virtual-key codes, the values the game's key handling compares with.
// Letters are their capitals 'A'..'Z', digits '0'..'9'.
namespace vk {
inline constexpr int kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kAlt = 18, kPause = 19,
                     kCapital = 20, kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
                     kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46, kNumpad0 = 96,
                     kMultiply = 106, kAdd = 107, kSubtract = 109, kDecimal = 110, kDivide = 111, kF1 = 112,
                     kNumLock = 144, kScroll = 145, kSemicolon = 186, kPlus = 187, kComma = 188, kMinus = 189,
                     kPeriod = 190, kSlash = 191, kBackquote = 192, kOpenBracket = 219, kBackslash = 220,
                     kCloseBracket = 221, kQuote = 222;
}

} // namespace plat
