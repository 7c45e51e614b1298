#include "game/data/recorder/recorder_channels.h"

RecorderChannel gRecChannel[kRecorderChannels];
std::vector<std::uint8_t> RecorderBuffer[kRecorderChannels];
std::uint8_t RecorderOn = 0;

namespace {
bool ValidChannel(std::int16_t channel)
{
    return channel >= 0 && channel < kRecorderChannels;
}
}

bool OpenRecorderChannel(std::int32_t capacity, std::int16_t channel, bool recording)
{
    if (!ValidChannel(channel)) return false;
    RecorderChannel& c = gRecChannel[channel];
    if (c.Active) return true;
    if (capacity <= 0) return false;
    RecorderBuffer[channel].assign(static_cast<std::size_t>(capacity), 0);
    c = RecorderChannel{capacity, 0, 0, 0, 1, static_cast<std::uint8_t>(recording ? 1 : 0)};
    return true;
}

void FreeRecorderChannel(std::int16_t channel)
{
    if (!ValidChannel(channel) || !gRecChannel[channel].Active) return;
    RecorderBuffer[channel].clear();
    RecorderBuffer[channel].shrink_to_fit();
    gRecChannel[channel].Active = 0;
}
