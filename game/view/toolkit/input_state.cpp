/*
 * Window messages become state that other code can poll. GameWindowProc sorts each message: key
 * messages pass through the ring buffer in gPendingKeys on their way to gInputState.lastKey, while
 * mouse messages write the pointer, the button bytes and the click latch directly. A reader takes
 * a key by setting lastKey to 0, which lets DeliverPendingKey move the oldest waiting key in.
 * InstallGameWindowProc has to run first, since it connects both the procedure and the per-pump
 * delivery step to the window layer.
 */
#include "game/view/toolkit/input_state.h"

#include "game/core/shell/main_window.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/palette_cycle.h"

InputState gInputState;
PendingKeys gPendingKeys;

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

bool IsArrow(int key)
{
    return key == plat::vk::kLeft || key == plat::vk::kUp || key == plat::vk::kRight || key == plat::vk::kDown;
}

// The write position wraps: with first at 60 and count at 5, the key lands in slot 65 % 64 = 1.
void PushKey(std::int16_t key)
{
    PendingKeys& q = gPendingKeys;
    if (q.count == kKeyQueueSize) return;  // a full buffer drops the newest, as a keyboard buffer does
    q.keys[(q.first + q.count) % kKeyQueueSize] = key;
    ++q.count;
}

// Needs count above 0; DeliverPendingKey, its one caller, returns early on an empty queue.
std::int16_t PopKey()
{
    PendingKeys& q = gPendingKeys;
    const std::int16_t key = q.keys[q.first];
    q.first = (q.first + 1) % kKeyQueueSize;
    --q.count;
    return key;
}

// A key-down: queued as one keystroke; the character it types may replace it.
void TakeKeyDown(int key)
{
    CountArrow(key);
    const auto code = static_cast<std::int16_t>(key & 0xFF);
    // Reset before the arrow branch returns, so a character arriving after an arrow is not taken
    // for the text of an earlier key.
    gPendingKeys.charFollows = false;
    // Arrows are counted for the map view; one stands in the last key only when that is free.
    if (IsArrow(key)) {
        // The empty-queue test keeps an arrow from overtaking keys that are still waiting.
        if (gInputState.lastKey == 0 && gPendingKeys.count == 0) gInputState.lastKey = code;
        return;
    }
    PushKey(code);
    gPendingKeys.charFollows = true;
    // Pushing first and delivering second keeps the typing order. The test for a free lastKey also
    // matters for the stale count: DeliverPendingKey would otherwise count this message as a pump.
    if (gInputState.lastKey == 0) DeliverPendingKey();
}

// A character: the one its key-down typed replaces that keystroke, where it
// waits or as the last key; any other is a keystroke of its own.
void TakeCharacter(int c)
{
    const auto code = static_cast<std::int16_t>(c & 0xFF);
    PendingKeys& q = gPendingKeys;
    if (q.charFollows) {
        q.charFollows = false;
        // The keystroke is the newest in the queue, or has already moved on to lastKey. Key-down
        // 65 followed by character 97 with lastKey free: 65 goes straight through to lastKey, the
        // queue is empty, and 97 overwrites it there.
        if (q.count > 0) q.keys[(q.first + q.count - 1) % kKeyQueueSize] = code;
        else gInputState.lastKey = code;
        return;
    }
    PushKey(code);
    if (gInputState.lastKey == 0) DeliverPendingKey();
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
        TakeKeyDown(m.key);
        return true;
    case MessageKind::Character:
        TakeCharacter(m.key);
        return true;
    case MessageKind::MouseMove:
        StorePointer(m);
        return false;
    case MessageKind::LeftButtonDown:
        // The pointer is stored before the button because SetMouseButtons copies mouseX and mouseY
        // into the latch.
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

void SetMouseButtons(int left, int right, int middle)
{
    gInputState.left = gInputState.right = gInputState.middle = 0;
    if (left) {
        gInputState.left = 1;
        // A second left press before the latch is taken moves the pointer but not the latch:
        // presses at (10, 20) and then (300, 40) leave the latch at (10, 20).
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

void ClearPendingKeys()
{
    // A fresh struct also resets charFollows and unreadPumps, so the next character counts as a
    // new keystroke.
    gPendingKeys = PendingKeys{};
    gInputState.lastKey = 0;
}

void DeliverPendingKey()
{
    PendingKeys& q = gPendingKeys;
    if (q.count == 0) {
        q.unreadPumps = 0;
        return;
    }
    // The counter rises only while lastKey is unread and another key waits. Eight such calls
    // return here with counts 1 to 8; the ninth replaces the unread key.
    if (gInputState.lastKey != 0 && ++q.unreadPumps <= kStaleKeyPumps) return;
    q.unreadPumps = 0;
    gInputState.lastKey = PopKey();
}

namespace {

// Adds no messages of its own; the layer's collecting step serves as the hook that runs
// DeliverPendingKey.
class KeyDelivery final : public plat::MessageSource {
public:
    void CollectMessages(std::vector<plat::WindowMessage>&) override { DeliverPendingKey(); }
};
KeyDelivery gKeyDelivery;

} // namespace

void InstallGameWindowProc()
{
    ClearPendingKeys();
    plat::WindowLayer& layer = GameWindowLayer();
    layer.SetWindowProcedure(GameWindowProc);
    // The layer is handed an address, so the object has file scope and lasts for the whole run.
    layer.AddMessageSource(&gKeyDelivery);
}

void ResetPointer() { gInputState.left = gInputState.right = gInputState.middle = 0; }
