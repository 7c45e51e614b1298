/*
 * Runs sprite animations from a fixed table of slots with two sorted lists over it: a timer queue
 * that says which slot changes frame next, and a draw list that says which slot is painted first.
 * Starting an animation enters its slot in both lists. Each tick moves the due slots to their next
 * frame, paints the active ones over the saved background, then queues the due slots again or
 * frees them. Freeing a slot takes it out of both lists and gives up what it holds: a loaded
 * sheet, a script marked for it, an icon bank.
 */
#include "game/view/map/animation_player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "formats/shp.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/state_resets.h"

#include "game/data/shell/settings.h"

#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"

namespace {

// Kept in ascending order of remaining ticks; a slot leaves the queue when it is due and is
// entered again with its new frame's duration.
struct TimerEntry {
    std::uint32_t remaining;
    std::int16_t slot;
};
// Kept in ascending order of depth, so a greater depth is painted later and covers a smaller one.
struct DrawEntry {
    std::int16_t depth;
    std::int16_t slot;
};

std::array<AnimationSlot, kAnimationSlots> gSlots;
std::array<TimerEntry, kAnimationSlots> gTimer;
int gTimerCount = 0;
std::array<DrawEntry, kAnimationSlots> gDrawList;
int gDrawCount = 0;
std::int16_t gActiveCount = 0;
// Tick counts both up and nothing else but the reset touches them, so the elapsed time it works
// out is 1 on each tick.
std::int32_t gTicksSeen = 0;
std::int32_t gTicksConsumed = 0;
// How many slots hold each icon bank; the bank is locked in the cache while its count is above 0.
std::array<std::int16_t, kIconBanks> gBankHolds{};
AnimationTickObserver gObserver = nullptr;

// The map pane as it was before the first tick: every frame starts from it.
plat::Buffer gBackground;
bool gBackgroundSaved = false;

void InsertTimer(std::uint32_t remaining, std::int16_t slot)
{
    if (gTimerCount >= kAnimationSlots) return;
    // Goes in front of entries with an equal count: 2 entered into 1, 2, 5 lands at index 1.
    int at = 0;
    while (at < gTimerCount && gTimer[std::size_t(at)].remaining < remaining) ++at;
    std::copy_backward(gTimer.begin() + at, gTimer.begin() + gTimerCount, gTimer.begin() + gTimerCount + 1);
    gTimer[std::size_t(at)] = {remaining, slot};
    ++gTimerCount;
}

void InsertDraw(std::int16_t depth, std::int16_t slot)
{
    if (gDrawCount >= kAnimationSlots) return;
    // Of two slots with the same depth the one queued later is painted first and so lies
    // underneath.
    int at = 0;
    while (at < gDrawCount && gDrawList[std::size_t(at)].depth < depth) ++at;
    std::copy_backward(gDrawList.begin() + at, gDrawList.begin() + gDrawCount, gDrawList.begin() + gDrawCount + 1);
    gDrawList[std::size_t(at)] = {depth, slot};
    ++gDrawCount;
}

template <typename Entry, std::size_t N>
void RemoveFirstOf(std::array<Entry, N>& list, int& count, std::int16_t slot)
{
    for (int i = 0; i < count; ++i)
        if (list[std::size_t(i)].slot == slot) {
            std::copy(list.begin() + i + 1, list.begin() + count, list.begin() + i);
            --count;
            return;
        }
}

void ReleaseHeldBank(AnimationSlot& s)
{
    const int b = s.HeldIconBank;
    s.HeldIconBank = -1;
    if (b < 0 || b >= kIconBanks || gBankHolds[std::size_t(b)] <= 0) return;
    if (--gBankHolds[std::size_t(b)] == 0) UnlockBlock(gIconGroup, b);
}

void FreeAnimationSlot(std::int16_t n)
{
    AnimationSlot& s = gSlots[std::size_t(n)];
    // Lets StopAllAnimations pass every slot, used or not, without lowering the active count for
    // idle ones.
    if (!s.Active) return;
    if (s.OwnsShapes) s.LoadedShapes.clear();
    // Without this mark the script still belongs to the caller.
    if (s.FreesScript) s.Script = static_cast<AnimationFrame*>(PoolFree(s.Script));
    ReleaseHeldBank(s);
    s.Shapes = nullptr;
    s.Active = 0;
    --gActiveCount;
    RemoveFirstOf(gTimer, gTimerCount, n);
    RemoveFirstOf(gDrawList, gDrawCount, n);
}

const plat::Pane& MapPane() { return gPanes[kPaneMapView]; }

void SaveBackground()
{
    const plat::Pane& map = MapPane();
    if (gBackground.Width() != map.Width() || gBackground.Height() != map.Height())
        gBackground = plat::Buffer(map.Width(), map.Height());
    plat::CopyPane(map, 0, 0, plat::WholePane(gBackground), 0, 0, plat::kNoTransparency);
    gBackgroundSaved = true;
}

void RestoreBackground()
{
    plat::CopyPane(plat::WholePane(gBackground), 0, 0, MapPane(), 0, 0, plat::kNoTransparency);
}

// The frame a slot moves on to; a `Next` outside the script ends the animation
// instead of reading past the script's block.
std::int16_t FollowingFrame(const AnimationSlot& s)
{
    // The not-started value is no index into the script, so it must be caught before Script is
    // read.
    std::int16_t f = s.CurrentFrame == kFrameNotStarted ? 0 : s.Script[s.CurrentFrame].Next;
    if (f >= s.FrameCount || f < -1) f = -1;
    return f;
}

void TakeFrame(AnimationSlot& s)
{
    const AnimationFrame& f = s.Script[s.CurrentFrame];
    s.CachedShape = f.Shape;
    // A blank frame paints nothing but does not end the animation.
    if (f.Shape >= kEndShape) return;
    // A frame naming no shape of the sheet is not drawn and ends the animation.
    if (f.Shape < 0 || s.Shapes == nullptr || f.Shape >= plat::ShapeCount(*s.Shapes)) {
        s.CachedShape = kEndShape;
        // Tick frees the slot after drawing when it finds this -1.
        s.CurrentFrame = -1;
        return;
    }
    s.DrawX = static_cast<std::int16_t>(s.X + f.OffsetX);
    s.DrawY = static_cast<std::int16_t>(s.Y + f.OffsetY);
    s.DrawScaleX = f.ScaleX;
    s.DrawScaleY = f.ScaleY;
    s.DrawAngle = f.Angle;
}

void DrawAnimations()
{
    // Only slots whose cached shape Tick has cleared read their script here; the others are
    // painted again from the values stored earlier.
    for (int i = 0; i < gDrawCount; ++i) {
        AnimationSlot& s = gSlots[std::size_t(gDrawList[std::size_t(i)].slot)];
        if (s.Active && s.CurrentFrame >= 0 && s.CachedShape < 0) TakeFrame(s);
    }
    for (int i = 0; i < gDrawCount; ++i) {
        const AnimationSlot& s = gSlots[std::size_t(gDrawList[std::size_t(i)].slot)];
        if (!s.Active || s.CurrentFrame < 0 || s.CachedShape >= kEndShape || s.Shapes == nullptr) continue;
        if (s.Pane < 0 || s.Pane >= kPaneCount) continue;
        const plat::ShapeOrigin o = plat::GetShapeOrigin(*s.Shapes, s.CachedShape);
        // The shape's origin is subtracted, so DrawX 100 with an origin of 12 is passed on as 88.
        plat::DrawShapeTransformed(gPanes[std::size_t(s.Pane)], *s.Shapes, s.CachedShape, s.DrawX - o.x, s.DrawY - o.y,
                                   nullptr, s.DrawAngle, s.DrawScaleX, s.DrawScaleY);
    }
}

void Tick()
{
    ++gTicksSeen;
    const std::uint32_t elapsed = static_cast<std::uint32_t>(gTicksSeen - gTicksConsumed);
    // The head of the queue is due on every tick whatever its count; the others
    // once their own count has run out.
    int due = gTimerCount > 0 ? 1 : 0;
    for (int i = 1; i < gTimerCount; ++i) {
        TimerEntry& e = gTimer[std::size_t(i)];
        // The queue is sorted, so the due entries are a run at its front: counts 1, 1, 4 make two
        // due and leave 3 on the third.
        if (e.remaining <= elapsed) due = i + 1;
        else e.remaining -= elapsed;
    }
    RestoreBackground();
    std::array<std::int16_t, kAnimationSlots> dueSlots{};
    for (int i = 0; i < due; ++i) {
        const std::int16_t n = gTimer[std::size_t(i)].slot;
        // Remembered apart because closing up the queue and entering slots again overwrites these
        // places.
        dueSlots[std::size_t(i)] = n;
        AnimationSlot& s = gSlots[std::size_t(n)];
        if (s.CurrentFrame == kFrameNotStarted || s.CurrentFrame >= 0) s.CurrentFrame = FollowingFrame(s);
        s.CachedShape = -1;
    }
    // Drawing comes before requeuing because TakeFrame may end an animation, which the loop below
    // must see.
    DrawAnimations();
    std::copy(gTimer.begin() + due, gTimer.begin() + gTimerCount, gTimer.begin());
    // The due entries leave first; InsertTimer drops an entry without notice when the queue is
    // full.
    gTimerCount -= due;
    for (int i = 0; i < due; ++i) {
        const std::int16_t n = dueSlots[std::size_t(i)];
        AnimationSlot& s = gSlots[std::size_t(n)];
        if (s.CurrentFrame < 0) {
            FreeAnimationSlot(n);
            continue;
        }
        // A negative duration would wait four billion ticks as an unsigned count.
        const std::int16_t duration = s.Script[s.CurrentFrame].Duration;  // a copy: frames are packed
        const std::int16_t d = duration < 0 ? std::int16_t{0} : duration;
        InsertTimer(static_cast<std::uint32_t>(d), n);
    }
    gTicksConsumed += static_cast<std::int32_t>(elapsed);
    PresentScreen();
    if (gObserver) gObserver(gTicksSeen);
}

void ResetPlayer()
{
    // Must run before the holds are zeroed, or the banks still held would stay locked.
    StopAllAnimations();
    gTimerCount = gDrawCount = 0;
    gActiveCount = 0;
    gBankHolds.fill(0);
    ResetAnimationClock();
}

const battle_reset::Registrar kReset(ResetPlayer);

} // namespace

const AnimationSlot& AnimationSlotAt(int slot) { return gSlots[std::size_t(std::clamp(slot, 0, kAnimationSlots - 1))]; }
std::int16_t ActiveAnimationCount() { return gActiveCount; }
std::int32_t AnimationTicksSeen() { return gTicksSeen; }

AnimationFrame* BuildFrameScript(std::int16_t first, std::int16_t duration, std::int16_t count, std::int32_t scaleX,
                                 std::int32_t scaleY)
{
    if (count <= 0) return nullptr;
    auto* script = static_cast<AnimationFrame*>(PoolAllocZeroed(count, sizeof(AnimationFrame)));
    if (script == nullptr) return nullptr;
    for (std::int16_t i = 0; i < count; ++i) {
        AnimationFrame& f = script[i];
        f.Shape = static_cast<std::int16_t>(first + i);
        f.Duration = duration;
        f.Next = i + 1 < count ? static_cast<std::int16_t>(i + 1) : std::int16_t{-1};
        f.ScaleX = scaleX;
        f.ScaleY = scaleY;
    }
    return script;
}

std::int16_t StartAnimation(std::int32_t pane, std::int16_t x, std::int16_t y, std::int16_t number,
                            AnimationFrame* script, std::int16_t frameCount, std::int32_t startDelay,
                            std::int16_t depth, const char* fileName, const fmt::ShapeSheet* shapes)
{
    if (ScreenUpdatesOn == 0) return -1;
    std::int16_t n = 0;
    while (n < kAnimationSlots && gSlots[std::size_t(n)].Active) ++n;
    // On every -1 result the script is left untouched and stays with the caller.
    if (n == kAnimationSlots || script == nullptr || frameCount <= 0) return -1;
    AnimationSlot& s = gSlots[std::size_t(n)];
    s.Number = number;
    s.X = x;
    s.Y = y;
    s.Script = script;
    s.FrameCount = frameCount;
    s.CurrentFrame = kFrameNotStarted;
    s.CachedShape = -1;
    s.Pane = pane;
    s.FreesScript = 0;
    s.HeldIconBank = -1;
    if (shapes != nullptr) {
        s.Shapes = shapes;
        s.OwnsShapes = 0;
    } else {
        char path[64];
        if (fileName == nullptr) std::snprintf(path, sizeof path, "game data/Graphics/anim%4.4d.shp", number);
        const std::string name = fileName != nullptr ? fileName : path;
        std::int64_t bytes = 0;
        void* raw = ReadFileToPool(name.c_str(), nullptr, &bytes);
        s.LoadedShapes.clear();
        std::string error;
        const bool ok = raw != nullptr &&
                        fmt::DecodeShpSheet({static_cast<const std::uint8_t*>(raw), static_cast<std::size_t>(bytes)},
                                            s.LoadedShapes, error);
        PoolFree(raw);
        // Points into the slot itself, which works because slots are not moved within the table.
        s.Shapes = ok ? &s.LoadedShapes : nullptr;
        s.OwnsShapes = 1;
    }
    // Active is still 0 here, so a slot whose sheet failed to load stays free for the next call.
    if (s.Shapes == nullptr) return -1;
    s.Active = 1;
    ++gActiveCount;
    InsertTimer(static_cast<std::uint32_t>(std::max(0, startDelay)), n);
    InsertDraw(depth, n);
    return n;
}

void HoldIconBankForSlot(std::int16_t slot, std::int16_t bank)
{
    if (slot < 0 || slot >= kAnimationSlots || bank < 0 || bank >= kIconBanks) return;
    AnimationSlot& s = gSlots[std::size_t(slot)];
    // A slot holds at most one bank; a second request is ignored rather than replacing the first.
    if (!s.Active || s.HeldIconBank >= 0) return;
    s.HeldIconBank = bank;
    if (gBankHolds[std::size_t(bank)]++ == 0) LockBlock(gIconGroup, bank);
}

bool IconBankHeld(std::int16_t bank) { return bank >= 0 && bank < kIconBanks && gBankHolds[std::size_t(bank)] > 0; }

bool AnyAnimationActive() { return gActiveCount > 0; }

void AnimationTick()
{
    // Calls one after another share one saved copy until PlayAnimations or StopAllAnimations drops
    // it.
    if (!gBackgroundSaved) SaveBackground();
    Tick();
}

void PlayAnimations()
{
    if (!AnyAnimationActive()) return;
    // Saved anew on each run because the map may have changed since the last one.
    SaveBackground();
    ResetAnimationClock();
    // Clock units per millisecond times the delay: a clock of 10,000,000 per second and a delay of
    // 20 give 200,000. A delay below 1 counts as 1.
    const std::uint64_t period =
        plat::HighResolutionFrequency() / 1000 * static_cast<std::uint64_t>(std::max<std::int32_t>(1, gSettings.Graphdelay));
    std::uint64_t next = plat::HighResolutionTicks();
    while (AnyAnimationActive()) {
        const std::uint64_t now = plat::HighResolutionTicks();
        if (now <= next) {
            plat::SleepMs(1);  // the shared machine gets the time back; a tick is 20 ms
            continue;
        }
        Tick();
        next += period;
        if (next < now) next = now + period;  // ticks are dropped rather than caught up
    }
    gBackgroundSaved = false;
}

void EndAnimations(std::int16_t slot)
{
    if (slot >= kAnimationSlots) return;
    if (slot >= 0) {
        // Call it after queuing, since StartAnimation clears the mark; nothing is stopped here.
        gSlots[std::size_t(slot)].FreesScript = 1;
        return;
    }
    for (auto& s : gSlots)
        if (s.Active) s.FreesScript = 1;
}

void StopAllAnimations()
{
    for (std::int16_t n = 0; n < kAnimationSlots; ++n) FreeAnimationSlot(n);
    gBackgroundSaved = false;
}

// Both go back together so that the next tick again measures 1.
void ResetAnimationClock() { gTicksSeen = gTicksConsumed = 0; }

void SetAnimationTickObserver(AnimationTickObserver observer) { gObserver = observer; }
