/*
 * Turns window messages into the shared gInputState: arrow key counts, the last key code, the
 * pointer position and the mouse buttons. GameWindowProc returns true for key, character and timer
 * messages and false for the rest. Sound and palette timer messages pass on to their own handlers
 * once their id is checked.
 */
#include "game/view/shell/input_state.h"

#include "game/view/shell/palette_cycle.h"
#include "game/view/sound/sound_channels.h"

InputState gInputState;

namespace {

void CountArrow(int key)
{
    switch (key) {
    case plat::vk::kLeft: ++gInputState.arrowLeft; break;
    case plat::vk::kUp: ++gInputState.arrowUp; break;
    case plat::vk::kRight: ++gInputState.arrowRight; break;
    case plat::vk::kDown: ++gInputState.arrowDown; break;
    default: break;
    }
}

void StorePointer(const plat::WindowMessage& m)
{
    // The message parameter carries each coordinate as an unsigned 16-bit half.
    gInputState.mouseX = static_cast<std::uint16_t>(m.x);
    gInputState.mouseY = static_cast<std::uint16_t>(m.y);
}

} // namespace

bool GameWindowProc(const plat::WindowMessage& m)
{
    using plat::MessageKind;
    switch (m.kind) {
    case MessageKind::KeyDown:
        CountArrow(m.key);
        gInputState.lastKey = static_cast<std::int16_t>(m.key & 0xFF);
        return true;
    case MessageKind::Character:
        // A character that follows its key-down replaces the key code, so lastKey holds whichever
        // message came last.
        gInputState.lastKey = static_cast<std::int16_t>(m.key & 0xFF);
        return true;
    case MessageKind::MouseMove:
        StorePointer(m);
        return false;
    case MessageKind::LeftButtonDown:
        // The position is stored first because SetMouseButtons copies it into the latch.
        StorePointer(m);
        SetMouseButtons(1, 0, 0);
        return false;
    case MessageKind::RightButtonDown:
        StorePointer(m);
        SetMouseButtons(0, 1, 0);
        return false;
    case MessageKind::MiddleButtonDown:
        StorePointer(m);
        SetMouseButtons(0, 0, 1);
        return false;
    case MessageKind::SoundChannelDone:
        if (m.id >= 0 && m.id < kSoundChannelCount) OnSoundChannelEvent(m.id);
        return false;
    case MessageKind::Timer:
        if (m.id == kPaletteTimerId) PaletteTimerProc();
        return true;
    default:
        return false;
    }
}

// The three flags are replaced as a set, so a right press clears an earlier left one. The first
// left click latches its position, and later clicks leave latchX and latchY alone until
// clickLatched is cleared.
void SetMouseButtons(int left, int right, int middle)
{
    gInputState.left = gInputState.right = gInputState.middle = 0;
    if (left) {
        gInputState.left = 1;
        if (!gInputState.clickLatched) {
            gInputState.clickLatched = 1;
            gInputState.latchX = gInputState.mouseX;
            gInputState.latchY = gInputState.mouseY;
        }
    }
    if (right) gInputState.right = 1;
    if (middle) gInputState.middle = 1;
    if (left || right || middle) gInputState.inputActivity = 1;
}

void ResetPointer() { gInputState.left = gInputState.right = gInputState.middle = 0; }
