/*
 * Shows a shot in two stages, a projectile moving along a pixel line and an explosion at its end,
 * both queued as frame scripts with the animation player. AnimateShot queues the flight, records
 * the shot, plays the flight out and only then starts the impact, so the explosion follows the
 * landing. Pixel positions are worked out from ViewState when a stage is queued, so they fit only
 * the view origin and zoom of that moment. A script belongs to this code until StartAnimation
 * accepts it.
 */
#include "game/view/map/shot_animation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/core/files/block_cache.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/combat/impact_sound.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/map/line_trace.h"

#include "game/view/map/animation_player.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/toolkit/drawing_surfaces.h"

namespace {

constexpr int kMaxTrails = 3;
constexpr int kMaxTracePoints = 639;
constexpr std::int16_t kBurstCap = 9;

bool AnimationsOn() { return gPref[PREF_ANIMATION] != 0; }

AnimationFrame* FreeScript(AnimationFrame* script) { return static_cast<AnimationFrame*>(PoolFree(script)); }

// Weapon slots outside the cache count as none.
const WeaponRecord* WeaponOf(std::int16_t weapon)
{
    return weapon >= 0 && weapon < kWeaponSlots ? &WeaponCache[weapon] : nullptr;
}

// trails is how many scripts with the same path are started for one shot, step how many traced
// points are passed from one frame to the next.
struct FlightKind {
    std::int16_t frame = 0;
    int trails = 1;
    std::int16_t step;
    std::int16_t ticks;
};

FlightKind KindOf(std::int16_t code, const WeaponRecord* w)
{
    FlightKind k{0, 1, gSettings.Defaultspeed, gSettings.DefaultshotDelay};
    const int c = w ? w->WeaponClass : -1;
    if (IsMissileClass(c)) {
        k.frame = 2;
        k.step = gSettings.MissilesSpeed;
        // The additions stack: classes 12 and 16 gain 3 and then 4, class 17 gains only 3. With
        // MissilesSpeed at 5 the steps are 12, 12 and 8.
        if (c == 12 || c == 16 || c == 17) k.step = static_cast<std::int16_t>(k.step + 3);
        if (c == 12 || c == 16) k.step = static_cast<std::int16_t>(k.step + 4);
    } else if (code == kMachineGunImpact) {
        k = {1, 3, gSettings.MGspeed, gSettings.MGshotDelay};
    }
    if (k.step < 1) k.step = 1;  // a zero speed from the settings would never leave the muzzle
    return k;
}

// The pixel point of a unit: its map object's cell, placed down the hex by its stack position.
bool UnitPoint(std::int32_t unit, std::int16_t& x, std::int16_t& y)
{
    // Unit numbers are tested as ints: the magnitude of -32768 does not fit 16 bits.
    if (unit < 0 || unit >= UnitCount) return false;
    const MapObjectRecord& o = gLoc[unit];
    const std::int16_t w = CurrentZoomGeometry().W;
    HexToScreen(static_cast<std::int16_t>(o.X - ViewState.ViewOriginX), static_cast<std::int16_t>(o.Y - ViewState.ViewOriginY),
                x, y);
    x = static_cast<std::int16_t>(x + (w + 1) / 2);
    // With W at 47 and two units in the stack, index 0 stands 48 * 1 / 3 = 16 pixels below the
    // cell's corner and index 1 stands 32 below it.
    y = static_cast<std::int16_t>(y + (w + 1) * (o.StackIndex + 1) / (o.StackCount + 1));
    return true;
}

bool HexPoint(std::int16_t c, std::int16_t r, std::int16_t& x, std::int16_t& y)
{
    HexToScreen(static_cast<std::int16_t>(c - ViewState.ViewOriginX), static_cast<std::int16_t>(r - ViewState.ViewOriginY), x,
                y);
    const std::int16_t h = static_cast<std::int16_t>((CurrentZoomGeometry().W + 1) / 2);
    x = static_cast<std::int16_t>(x + h);
    y = static_cast<std::int16_t>(y + h);
    return true;
}

bool ShotEnds(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& sx, std::int16_t& sy,
              std::int16_t& ex, std::int16_t& ey)
{
    if (x0 >= 0 && y0 >= 0) {
        // Read as unsigned, -1 becomes 65535, so the one comparison rejects negative coordinates
        // as well as those past the map's edge.
        const auto below = [](std::int16_t v, std::int32_t limit) { return static_cast<std::uint16_t>(v) < limit; };
        if (!(x0 < MapWidth && below(y0, MapHeight) && below(x1, MapWidth) && below(y1, MapHeight))) return false;
        return HexPoint(x0, y0, sx, sy) && HexPoint(x1, y1, ex, ey);
    }
    // One negative number is enough to mean units: x0 = 0 with y0 = -5 runs from unit 0 to unit 5.
    // The arguments x1 and y1 are not used here.
    return UnitPoint(std::abs(static_cast<std::int32_t>(x0)), sx, sy) &&
           UnitPoint(std::abs(static_cast<std::int32_t>(y0)), ex, ey);
}

bool InsideMapPane(const TracePoint& p)
{
    const plat::Pane& pane = gPanes[kPaneMapView];
    return p.x >= 0 && p.x < pane.Width() && p.y >= 0 && p.y < pane.Height();
}

} // namespace

std::uint8_t DefaultImpactSound(std::int16_t code)
{
    if (code == kMachineGunImpact) return 9;
    if (code == 1526) return 4;
    return 2;
}

int AnimateProjectileFlight(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                            std::int16_t code, std::int16_t weapon, std::int16_t& impactX, std::int16_t& impactY)
{
    if (!AnimationsOn()) return 0;
    const FlightKind kind = KindOf(code, WeaponOf(weapon));
    std::int16_t sx = 0, sy = 0, ex = 0, ey = 0;
    if (!ShotEnds(x0, y0, x1, y1, sx, sy, ex, ey)) return 0;
    const std::int16_t w = CurrentZoomGeometry().W;
    if (exact == 0) {
        // The scattered point is also the one handed back as the impact, so the explosion sits
        // where the flight ends.
        ex = static_cast<std::int16_t>(ex + w / 2 - Random(w));
        ey = static_cast<std::int16_t>(ey + w / 2 - Random(w));
    }
    impactX = ex;
    impactY = ey;
    if (x0 == x1 && y0 == y1) return 1;
    // The line is traced from the target back to the firer, so the flight reads TracePoints from
    // the high end down. Points outside the pane are dropped from the firer's end only, and a line
    // with no point inside shows nothing.
    const int n = std::min<int>(TraceLinePoints(ex, ey, sx, sy, 0), kMaxTracePoints);
    int last = n - 1;
    while (last >= 0 && !InsideMapPane(TracePoints[last])) --last;
    if (last < 0) return 0;
    const std::int32_t angle = static_cast<std::int32_t>(BearingBetweenHexes(sx, sy, ex, ey)) * 10;
    // With last at 100 and a step of 8 there are 13 frames: twelve positions from point 100 down
    // to point 12, then the end marker.
    const std::int16_t frames = static_cast<std::int16_t>(last / kind.step + 1);
    std::array<AnimationFrame*, kMaxTrails> scripts{};
    const std::int32_t scale = ViewState.ShapeScale;
    for (int t = 0; t < kind.trails; ++t) {
        scripts[std::size_t(t)] = BuildFrameScript(0, kind.ticks, frames, scale, scale);
        if (scripts[std::size_t(t)] == nullptr) {
            // When one script cannot be had the whole flight is given up, and the result 1 still
            // lets the impact be shown.
            for (auto*& s : scripts) s = FreeScript(s);
            return 1;
        }
        AnimationFrame* script = scripts[std::size_t(t)];
        int k = 0;
        for (int i = last; i > 0 && k < frames - 1; i -= kind.step, ++k) {
            script[k].Shape = kind.frame;
            script[k].Angle = angle;
            script[k].OffsetX = static_cast<std::int16_t>(TracePoints[i].x - sx);
            script[k].OffsetY = static_cast<std::int16_t>(TracePoints[i].y - sy);
        }
        script[frames - 1].Shape = kEndShape;
    }
    while (AnyAnimationActive()) PlayAnimations();
    StopAllAnimations();
    for (int t = 0; t < kind.trails; ++t) {
        // A trail that cannot start (no shapes, screen updates off) is still the player's to free.
        if (StartAnimation(kPaneMapView, sx, sy, 0, scripts[std::size_t(t)], frames, 0, 0, nullptr, nullptr) < 0)
            FreeScript(scripts[std::size_t(t)]);
    }
    EndAnimations(-1);
    return 2;
}

void AnimateImpact(std::int16_t x, std::int16_t y, std::int16_t code, std::int16_t bursts, std::int16_t spread,
                   std::uint8_t withSound)
{
    const std::int16_t frames = code == kClusterImpact ? 31 : 14;
    std::int16_t ticks = 1;
    if (!AnimationsOn() || code < 0) return;
    bursts = std::min(bursts, kBurstCap);
    // The code names bank and first frame together: kMachineGunImpact, 1561, is bank 15 from frame
    // 61.
    const std::int16_t bank = static_cast<std::int16_t>(code / 100);
    const std::int16_t first = static_cast<std::int16_t>(code % 100);
    const fmt::ShapeSheet* sheet = IconBankSheet(bank);
    if (sheet == nullptr) return;
    // The scripts below take pool memory, and the pool falls back on the block cache when short,
    // so the bank is locked before they are built.
    LockBlock(gIconGroup, bank);
    if (withSound) {
        PlaySoundEffect(ImpactSound > 0 ? ImpactSound : DefaultImpactSound(code));
        StopAllAnimations();
    } else if (ImpactSound == 0) {
        ImpactSound = DefaultImpactSound(code);
    }
    const std::int16_t w = CurrentZoomGeometry().W;
    for (std::int16_t k = 0; k < bursts; ++k) {
        AnimationFrame* script = BuildFrameScript(first, ticks, frames, ViewState.ShapeScale, ViewState.ShapeScale);
        if (script == nullptr) continue;
        script[frames - 1].Shape = kEndShape;
        // With w at 40, a spread of 1 gives half = 20 and a spread of 3 gives 2 * 40 + 20 = 100; a
        // spread of 0 leaves half at 0.
        const std::int16_t half = spread >= 1 ? static_cast<std::int16_t>((spread - 1) * w + w / 2) : std::int16_t{0};
        const std::int16_t span = static_cast<std::int16_t>(2 * half);
        std::int16_t px = x, py = y;
        std::int32_t delay = 0;
        if (bursts > 1) {
            px = static_cast<std::int16_t>(x - half + Random(span));
            py = static_cast<std::int16_t>(y - half + Random(span));
            delay = code == kClusterImpact ? 1 : gSettings.ShellExpDelayMulti;
            ticks = static_cast<std::int16_t>(delay);
        }
        const std::int16_t slot = StartAnimation(kPaneMapView, px, py, 0, script, frames, delay, 0, nullptr, sheet);
        if (slot < 0) {
            FreeScript(script);
            continue;
        }
        // Queued explosions draw from the bank after this call: it stays locked until they end.
        HoldIconBankForSlot(slot, bank);
    }
    EndAnimations(-1);
    if (withSound) {
        ResetAnimationClock();
        while (AnyAnimationActive()) PlayAnimations();
    }
    // If no burst could start, nothing holds the bank and the lock taken above has to be given
    // back here.
    if (!IconBankHeld(bank)) UnlockBlock(gIconGroup, bank);
}

void AnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                 std::int16_t code, std::int16_t weapon)
{
    if (!AnimationsOn()) return;
    std::int16_t ix = 0, iy = 0;
    const int r = AnimateProjectileFlight(x0, y0, x1, y1, exact, code, weapon, ix, iy);
    // The impact's effect byte goes with the shot, so the replay plays the same sound.
    RecordEvent(kEventShot, {x0, y0, x1, y1, exact, code, weapon, ImpactSound});
    if (r == 2) {
        ResetAnimationClock();
        while (AnyAnimationActive()) PlayAnimations();
    }
    // Without a weapon record these defaults fail the test below, as 1 is less than 3 * 5, and a
    // single burst is shown.
    int warhead = 5, kill = 1;
    const WeaponRecord* w = WeaponOf(weapon);
    if (w != nullptr) {
        warhead = w->Warhead;
        kill = w->Kill[0];
    }
    if (r < 1) return;
    // A warhead of 4 needs a kill value of 12 or more for four bursts; missile classes get a
    // single burst whatever their values.
    if (kill >= 3 * warhead && warhead > 1 && !(w != nullptr && IsMissileClass(w->WeaponClass)))
        AnimateImpact(ix, iy, code, 4, 1, 1);
    else
        AnimateImpact(ix, iy, code, 1, 0, 1);
}
