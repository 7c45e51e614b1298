#include "game/data/replay/replay.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/core/shell/screen_layout.h"

#include "game/data/combat/impact_sound.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/display.h"

namespace {

// Reads the fields of one event. A field reaching past what was written ends
// the replay instead of leaving its destination as it was.
class EventReader {
public:
    explicit EventReader(std::int16_t ch) : c_(gRecChannel[ch]), buffer_(gRecorderBuffer[ch]) {}
    bool Read(void* out, std::int32_t n)
    {
        const std::int64_t limit = std::min<std::int64_t>(
            {static_cast<std::int64_t>(c_.WritePosition), static_cast<std::int64_t>(c_.Capacity),
             static_cast<std::int64_t>(buffer_.size())});
        if (c_.ReadPosition < 0 || c_.ReadPosition + static_cast<std::int64_t>(n) > limit) return false;
        std::memcpy(out, buffer_.data() + c_.ReadPosition, static_cast<std::size_t>(n));
        c_.ReadPosition += n;
        return true;
    }
    bool I16(std::int16_t& v) { return Read(&v, 2); }
    bool I32(std::int32_t& v) { return Read(&v, 4); }
    bool U8(std::uint8_t& v) { return Read(&v, 1); }

private:
    RecorderChannel& c_;
    const std::vector<std::uint8_t>& buffer_;
};

// Record numbers from a stream are tested before they index a table.
template <typename Record>
bool ReadIntoTable(EventReader& r, Record* table, int count, std::int16_t& n)
{
    Record rec;
    if (!r.I16(n) || n < 0 || n >= count || !r.Read(&rec, sizeof rec)) return false;
    table[n] = rec;
    return true;
}

bool ReplayText(EventReader& r)
{
    std::int16_t pane = 0, x = 0, y = 0, colour = 0, length = 0;
    if (!r.I16(pane) || !r.I16(x) || !r.I16(y) || !r.I16(colour) || !r.I16(length)) return false;
    // Only the fixed panes 1 to 9 are recorded; a length beyond the print buffer is no text of ours.
    if (pane < 1 || pane >= kFixedPaneCount || length < 0 || length > kLongestRecordedText) return false;
    char text[kLongestRecordedText + 1] = {};
    if (!r.Read(text, length)) return false;
    CurrentDisplay().ReplayText(pane, x, y, colour, text);
    return true;
}

bool ReplayShot(EventReader& r)
{
    std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, a = 0, b = 0, hit = 0;
    std::uint8_t kind = 0;
    if (!r.I16(x0) || !r.I16(y0) || !r.I16(x1) || !r.I16(y1) || !r.U8(kind) || !r.I16(a) || !r.I16(b) || !r.I16(hit))
        return false;
    ImpactSound = static_cast<std::uint8_t>(hit);  // the effect byte the shot was fired with
    std::int16_t tx = x1, ty = y1;
    if (x0 < 0 || y0 < 0) {
        const std::int32_t object = std::abs(static_cast<std::int32_t>(y0));
        if (object >= kMapObjects) return false;  // a map object number outside the table
        tx = gLoc[object].X;
        ty = gLoc[object].Y;
    }
    // The view is centred on the target for the watching side, then the shot is shown.
    CurrentDisplay().CentreMapOnHex(tx, ty, 1, -1);
    CurrentDisplay().AnimateShot(x0, y0, x1, y1, kind, a, b);
    return true;
}

bool ReplayOne(EventReader& r, std::int32_t code)
{
    std::int16_t n = 0, m = 0;
    switch (code) {
    case kEventText: return ReplayText(r);
    case kEventShot: return ReplayShot(r);
    case kEventUnit:
        if (!ReadIntoTable(r, gUnit, kMaxUnits, n)) return false;
        RecountUnits(-1);
        LoadUnitWeapons(n);
        return true;
    case kEventPlacement: return ReadIntoTable(r, gLoc, kMapObjects, n);
    case kEventLeader: return ReadIntoTable(r, gLeader, kMaxUnits, n);
    case kEventRefresh: return r.I16(n);
    case kEventMapRedraw:
        if (!r.I16(n) || !r.I16(m)) return false;
        CurrentDisplay().RedrawMapAt(n, m);
        return true;
    case kEventFill:
        if (!r.I16(n) || !r.I16(m) || n < 0 || n >= kFixedPaneCount) return false;
        CurrentDisplay().FillPane(n, m);
        return true;
    case kEventPause: {
        std::int32_t ms = 0;
        if (!r.I32(ms)) return false;
        // A stream's wait is kept short: a bad number would freeze the screen for weeks.
        const std::uint32_t wait = ms <= 0 ? 0u : std::min<std::uint32_t>(static_cast<std::uint32_t>(ms), kLongestReplayWaitMs);
        CurrentDisplay().Wait(wait);
        return true;
    }
    case kEventWreckMarker:
        if (!r.I16(n) || n < 0 || n >= kMapObjects) return false;
        if (gLoc[n].X >= 0) CurrentDisplay().CentreMapOnHex(gLoc[n].X, gLoc[n].Y, 1, -1);
        return true;
    case kEventSound:
        if (!r.I16(n)) return false;
        CurrentDisplay().PlaySound(n);
        return true;
    default: return false;
    }
}

} // namespace

bool ReplayEvent(std::int16_t channel)
{
    if (!IsRecorderChannel(channel) || !gRecChannel[channel].Active) return false;
    EventReader r(channel);
    std::int32_t code = 0;
    const bool done = r.I32(code) && ReplayOne(r, code);
    // An unknown code, a short field or a bad number ends the channel's replay.
    if (!done) gRecChannel[channel].ReadPosition = gRecChannel[channel].WritePosition;
    return done;
}

std::int32_t ReplayChannel(std::int16_t channel, std::int32_t most)
{
    if (!IsRecorderChannel(channel) || !gRecChannel[channel].Active) return 0;
    const RecorderChannel& c = gRecChannel[channel];
    Playing = 1;
    std::int32_t count = 0;
    while (count < most && c.ReadPosition < c.WritePosition) {
        if (!ReplayEvent(channel)) break;
        ++count;
    }
    Playing = 0;
    return count;
}

bool WatchRecordedTurn(std::int16_t channel)
{
    if (!IsRecorderChannel(channel) || channel == kScratchChannel || !gRecChannel[channel].Active) return false;
    std::uint8_t recording[kRecorderChannels] = {};
    for (std::int16_t ch = 0; ch < kRecorderChannels; ++ch) {
        recording[ch] = gRecChannel[ch].Recording;
        PauseRecorderChannel(ch);
    }
    const auto putBack = [&] {
        for (std::int16_t ch = 0; ch < kRecorderChannels; ++ch)
            if (gRecChannel[ch].Active) gRecChannel[ch].Recording = recording[ch];
    };
    FreeRecorderChannel(kScratchChannel);
    if (!OpenRecorderChannel(kRecorderCapacity, kScratchChannel, true)) {
        putBack();
        return false;
    }
    RecordSnapshot();
    // The present state is only cleared once the scratch channel holds all of it.
    if (gRecChannel[kScratchChannel].WritePosition != RecordedSnapshotBytes()) {
        FreeRecorderChannel(kScratchChannel);
        putBack();
        return false;
    }
    PauseRecorderChannel(kScratchChannel);
    ClearUnitTables();
    SetRecorderPositions(channel, -1, 0);
    ReplayChannel(channel, INT32_MAX);
    // What the watched turn made must not outlive it: clear before restoring.
    ClearUnitTables();
    SetRecorderPositions(kScratchChannel, -1, 0);
    ReplayChannel(kScratchChannel, INT32_MAX);
    RecountUnits(-1);
    FreeRecorderChannel(kScratchChannel);
    putBack();
    return true;
}
