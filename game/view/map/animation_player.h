// The animation player: short sprite animations (shells and missiles in
// flight, tracer fire, explosions) played over the tactical map. Callers
// queue animations, each a frame script over a shape sheet, then play them:
// every tick restores the map pane from a saved copy, draws the current frame
// of every animation in depth order, presents the screen and advances the
// animations whose time has come, until none is left.
//
// Ticks come from the platform clock (tests install a manual one) every
// Graphdelay milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/picture.h"

#pragma pack(push, 1)
struct AnimationFrame {
    std::int16_t Shape;     // frame of the shape sheet; 9999 or more: nothing drawn
    std::int16_t Duration;  // ticks before the next frame is due
    std::int16_t OffsetX;
    std::int16_t OffsetY;
    std::int16_t Next;      // index of the next frame; -1: the animation ends
    std::int32_t ScaleX;    // 16.16
    std::int32_t ScaleY;
    std::int32_t Angle;     // tenths of a degree
};
#pragma pack(pop)
static_assert(sizeof(AnimationFrame) == 22);
static_assert(offsetof(AnimationFrame, Next) == 8 && offsetof(AnimationFrame, ScaleX) == 10 &&
              offsetof(AnimationFrame, Angle) == 18);

inline constexpr int kAnimationSlots = 50;
inline constexpr std::int16_t kEndShape = 9999;
inline constexpr std::int16_t kFrameNotStarted = -9999;

struct AnimationSlot {
    std::int16_t Number = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    AnimationFrame* Script = nullptr;
    std::int16_t FrameCount = 0;  // frames in Script
    std::int16_t CurrentFrame = kFrameNotStarted;
    std::int16_t CachedShape = -1;
    std::int16_t DrawX = 0;
    std::int16_t DrawY = 0;
    std::int32_t DrawScaleX = 0;
    std::int32_t DrawScaleY = 0;
    std::int32_t DrawAngle = 0;
    std::int32_t Pane = 0;
    std::uint8_t Active = 0;
    const fmt::ShapeSheet* Shapes = nullptr;
    std::uint8_t FreesScript = 0;
    std::uint8_t OwnsShapes = 0;
    std::int16_t HeldIconBank = -1;  // icon bank kept resident until the slot is freed
    fmt::ShapeSheet LoadedShapes;    // the sheet when the player loaded the file itself
};

// Read access for tests.
const AnimationSlot& AnimationSlotAt(int slot);
std::int16_t ActiveAnimationCount();
std::int32_t AnimationTicksSeen();

// A zeroed pool block of count frames: frame i shows first + i for `duration`
// ticks and leads to i + 1 (the last to -1); null when the pool is short.
AnimationFrame* BuildFrameScript(std::int16_t first, std::int16_t duration, std::int16_t count, std::int32_t scaleX,
                                 std::int32_t scaleY);

// Queues an animation: slot number, or -1 (screen updates off, no free slot,
// no script, or the shape file is missing). Without `shapes` the file is
// loaded: fileName, or "game data/Graphics/anim%4.4d.shp" with the number.
std::int16_t StartAnimation(std::int32_t pane, std::int16_t x, std::int16_t y, std::int16_t number,
                            AnimationFrame* script, std::int16_t frameCount, std::int32_t startDelay,
                            std::int16_t depth, const char* fileName, const fmt::ShapeSheet* shapes);
// Keeps icon bank b resident (locked in the block cache) until the slot is freed.
void HoldIconBankForSlot(std::int16_t slot, std::int16_t bank);
// True while the animation player keeps icon bank b locked for a queued animation.
bool IconBankHeld(std::int16_t bank);

// True while an animation is queued or running.
bool AnyAnimationActive();
// Plays until no animation is active.
void PlayAnimations();
// One tick of the player (what PlayAnimations does each Graphdelay): restores
// pane `background` was saved from, advances, draws. Exposed for timing.
void AnimationTick();
// Marks the slot's script (negative: every active slot's) to be freed with it.
void EndAnimations(std::int16_t slot);
void StopAllAnimations();
void ResetAnimationClock();
// Called after each tick has been drawn (tests watch the frames with it).
using AnimationTickObserver = void (*)(std::int32_t tick);
void SetAnimationTickObserver(AnimationTickObserver observer);
