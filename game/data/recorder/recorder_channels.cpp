/*
 * Keeps four recording channels, each a small saved state in gRecChannel beside a byte buffer in
 * gRecorderBuffer at the same index. Opening a channel allocates its zeroed buffer and marks it
 * active; until then pausing, resuming, positioning and appending leave it alone. RecordBytes
 * copies one block into every channel that is active, recording and roomy enough, at that
 * channel's own write position, so the channels can hold different lengths.
 */
#include "game/data/recorder/recorder_channels.h"

#include <algorithm>
#include <cstring>

#include "game/core/shell/state_resets.h"

RecorderChannel gRecChannel[kRecorderChannels];
std::vector<std::uint8_t> gRecorderBuffer[kRecorderChannels];
std::uint8_t RecorderOn = 0;
std::uint8_t Playing = 0;

namespace {
bool ValidChannel(std::int16_t channel)
{
    return channel >= 0 && channel < kRecorderChannels;
}

// What the channel can really hold: its capacity, never past its buffer.
std::int32_t Room(int ch)
{
    const std::int32_t capacity = gRecChannel[ch].Capacity;  // a copy: the states are packed
    return std::min(capacity, static_cast<std::int32_t>(gRecorderBuffer[ch].size()));
}
}

bool OpenRecorderChannel(std::int32_t capacity, std::int16_t channel, bool recording)
{
    if (!ValidChannel(channel)) return false;
    RecorderChannel& c = gRecChannel[channel];
    // An open channel is kept as it is, so the capacity and recording flag passed here count only
    // for an inactive one.
    if (c.Active) return true;
    if (capacity <= 0) return false;
    gRecorderBuffer[channel].assign(static_cast<std::size_t>(capacity), 0);
    c = RecorderChannel{capacity, 0, 0, 0, 1, static_cast<std::uint8_t>(recording ? 1 : 0)};
    return true;
}

void FreeRecorderChannel(std::int16_t channel)
{
    if (!ValidChannel(channel) || !gRecChannel[channel].Active) return;
    gRecorderBuffer[channel].clear();
    gRecorderBuffer[channel].shrink_to_fit();
    gRecChannel[channel].Active = 0;
}

void ResumeRecorderChannel(std::int16_t channel)
{
    if (ValidChannel(channel) && gRecChannel[channel].Active) gRecChannel[channel].Recording = 1;
}

void PauseRecorderChannel(std::int16_t channel)
{
    if (ValidChannel(channel) && gRecChannel[channel].Active) gRecChannel[channel].Recording = 0;
}

void SetRecorderPositions(std::int16_t channel, std::int32_t writePosition, std::int32_t readPosition)
{
    if (!ValidChannel(channel) || !gRecChannel[channel].Active) return;
    RecorderChannel& c = gRecChannel[channel];
    const std::int32_t room = Room(channel);
    if (writePosition >= 0) c.WritePosition = std::min(writePosition, room);
    if (readPosition >= 0) c.ReadPosition = std::min(readPosition, room);
}

void RecordBytes(const void* data, std::int32_t length)
{
    if (length <= 0) return;
    for (int ch = 0; ch < kRecorderChannels; ++ch) {
        RecorderChannel& c = gRecChannel[ch];
        if (!c.Active || !c.Recording || c.WritePosition < 0) continue;
        // A block goes in whole or not at all, and must end below the room: with 100 bytes and
        // position 90, 9 bytes fit and 10 are skipped. The 64-bit sum cannot overflow.
        if (static_cast<std::int64_t>(c.WritePosition) + length >= Room(ch)) continue;
        std::memcpy(gRecorderBuffer[ch].data() + c.WritePosition, data, static_cast<std::size_t>(length));
        c.WritePosition += length;
    }
}

namespace {
KRV_BATTLE_TABLE(RecorderOn);
} // namespace
