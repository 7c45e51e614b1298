/*
 * Turns battle changes into byte events for the recorder channels, each a 4-byte code followed by
 * the fields of its kind. The recording calls return at once unless a channel is active and
 * recording and no replay is playing; otherwise they build the event in an EventBytes and hand it
 * over in a single RecordBytes call. StartRecording readies a channel and first writes a snapshot
 * of units, pictured map objects and active leaders, so that later events have a starting state to
 * build on.
 */
#include "game/data/recorder/recorder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/core/shell/screen_layout.h"
#include "game/core/shell/state_resets.h"

#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"

namespace {


// One event put together before it is appended, so that a channel takes it
// whole or not at all.
class EventBytes {
public:
    explicit EventBytes(std::int32_t code) { Put(&code, 4); }
    // A piece that does not fit is left out whole, while the pieces before it stay.
    void Put(const void* data, std::size_t n)
    {
        if (size_ + n > bytes_.size()) return;
        std::memcpy(bytes_.data() + size_, data, n);
        size_ += n;
    }
    // Keeps the low 16 bits, so values must lie in -32768..32767 to come back unchanged.
    void I16(std::int32_t v)
    {
        const auto w = static_cast<std::int16_t>(v);
        Put(&w, 2);
    }
    void U8(std::int32_t v)
    {
        const auto w = static_cast<std::uint8_t>(v);
        Put(&w, 1);
    }
    void I32(std::int32_t v) { Put(&v, 4); }
    void Append() const { RecordBytes(bytes_.data(), static_cast<std::int32_t>(size_)); }

private:
    // Sized for the longest text event: the code, five 16-bit fields (written as 2 * 4 and 2) and
    // the text. A new field in RecordText needs two more bytes here.
    std::array<std::uint8_t, 4 + 2 * 4 + kLongestRecordedText + 2> bytes_{};
    std::size_t size_ = 0;
};

// Replaying blocks recording, so that events shown by a replay are not recorded a second time.
bool AnyChannelRecording()
{
    if (Playing) return false;
    for (const RecorderChannel& c : gRecChannel)
        if (c.Active && c.Recording) return true;
    return false;
}

template <typename Record>
void NumberAndRecord(EventBytes& e, std::int32_t n, const Record* table, int count)
{
    // The number is written in any case; the record follows only when the number lies in the
    // table.
    e.I16(n);
    if (n >= 0 && n < count) e.Put(&table[n], sizeof(Record));
}

void AppendValueEvent(std::int32_t code, std::int32_t value)
{
    EventBytes e(code);
    switch (code) {
    case kEventUnit: NumberAndRecord(e, value, gUnit, kMaxUnits); break;
    case kEventPlacement: NumberAndRecord(e, value, gLoc, kMapObjects); break;
    case kEventLeader: NumberAndRecord(e, value, gLeader, kMaxUnits); break;
    case kEventPause: e.I32(value); break;
    case kEventRefresh:
    case kEventWreckMarker:
    case kEventSound: e.I16(value); break;
    default: return;  // a code no replay knows would end the replay there
    }
    e.Append();
}

// These sizes mirror what NumberAndRecord writes: code, 16-bit number, record. They must change
// together with it.
constexpr std::int64_t kUnitEventBytes = 4 + 2 + sizeof(UnitRecord);
constexpr std::int64_t kObjectEventBytes = 4 + 2 + sizeof(MapObjectRecord);
constexpr std::int64_t kLeaderEventBytes = 4 + 2 + sizeof(LeaderRecord);

// A picture number of 0 is valid; an object counts as soon as either number is not negative.
bool Pictured(const MapObjectRecord& o) { return o.HullPicture >= 0 || o.TurretPicture >= 0; }

void ResetRecorder()
{
    // Channels are freed before the table is zeroed, because zeroing wipes the fields that
    // describe them.
    for (std::int16_t ch = 0; ch < kRecorderChannels; ++ch) FreeRecorderChannel(ch);
    std::memset(gRecChannel, 0, sizeof gRecChannel);
    Playing = 0;
}

const battle_reset::Registrar kReset(ResetRecorder);

} // namespace

void RecordEvent(std::int32_t code, std::int32_t value)
{
    if (!AnyChannelRecording()) return;
    if (code == kEventShot || code == kEventMapRedraw || code == kEventFill) {
        // The braces pick the list overload; a plain value would call this function again without
        // end. Fields not given become 0, so a fill event recorded this way has 0 as its second
        // field.
        RecordEvent(code, {value});
        return;
    }
    AppendValueEvent(code, value);
}

void RecordEvent(std::int32_t code, std::initializer_list<std::int32_t> fields)
{
    if (!AnyChannelRecording()) return;
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields.begin()[i] : 0; };
    EventBytes e(code);
    switch (code) {
    case kEventShot:
        // A shot takes 19 bytes: the code, four 16-bit fields, one byte and three more 16-bit
        // fields. The fifth field keeps only its low 8 bits.
        for (std::size_t i = 0; i < 4; ++i) e.I16(field(i));
        e.U8(field(4));
        for (std::size_t i = 5; i < 8; ++i) e.I16(field(i));
        break;
    case kEventMapRedraw:
    case kEventFill:
        e.I16(field(0));
        e.I16(field(1));
        break;
    default: AppendValueEvent(code, field(0)); return;
    }
    e.Append();
}

void RecordText(std::int16_t pane, std::int16_t x, std::int16_t y, std::uint8_t colour, const char* text)
{
    if (!AnyChannelRecording() || pane < 1 || pane >= kFixedPaneCount || text == nullptr) return;
    // Longer text is cut, not refused. The length goes ahead of the text, which is stored without
    // a closing zero.
    const std::size_t length = std::min<std::size_t>(std::strlen(text), kLongestRecordedText);
    EventBytes e(kEventText);
    e.I16(pane);
    e.I16(x);
    e.I16(y);
    e.I16(colour);
    e.I16(static_cast<std::int32_t>(length));
    e.Put(text, length);
    e.Append();
}

// Units are looked for only below UnitCount, but leaders over the whole table, whether or not
// their unit is in use.
void RecordSnapshot()
{
    if (!AnyChannelRecording()) return;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse) AppendValueEvent(kEventUnit, i);
    for (int i = 0; i < kMapObjects; ++i)
        if (Pictured(gLoc[i])) AppendValueEvent(kEventPlacement, i);
    for (int i = 0; i < kMaxUnits; ++i)
        if (gLeader[i].Active) AppendValueEvent(kEventLeader, i);
}

// Uses the same tests as RecordSnapshot so that the sum matches what it writes; change both
// together. It counts even when no channel is recording.
std::int64_t RecordedSnapshotBytes()
{
    std::int64_t n = 0;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) n += gUnit[i].InUse ? kUnitEventBytes : 0;
    for (const MapObjectRecord& o : gLoc) n += Pictured(o) ? kObjectEventBytes : 0;
    for (const LeaderRecord& l : gLeader) n += l.Active ? kLeaderEventBytes : 0;
    return n;
}

void StartRecording(std::int16_t channel)
{
    if (RecorderOn != 1 || !IsRecorderChannel(channel) || ScenarioState.RecordingChannel == channel) return;
    // A channel filled by a load holds only its chunk's bytes: a new turn gets the full buffer.
    if (gRecChannel[channel].Active && gRecChannel[channel].Capacity < kRecorderCapacity) FreeRecorderChannel(channel);
    // A failed open leaves RecordingChannel as it was, so a later call for this channel tries
    // again instead of returning early.
    if (!OpenRecorderChannel(kRecorderCapacity, channel, false)) return;
    SetRecorderPositions(channel, 0, 0);
    ResumeRecorderChannel(channel);
    // Comes after the channel is resumed, since RecordSnapshot writes nothing while no channel
    // records.
    RecordSnapshot();
    ScenarioState.RecordingChannel = channel;
}

bool SendTurnOverLink() { return false; }
bool ReceiveTurnOverLink(std::int16_t) { return false; }
bool SendReplyOverLink() { return false; }
