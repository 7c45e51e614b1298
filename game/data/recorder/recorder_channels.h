// The battle recorder's four channels: their saved states and their buffers.
// Channels 0 and 1 hold the current or last turn of side 0 and side 1,
// channel 2 keeps the present state while a turn is watched, channel 3 is the
// direct-link channel.
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct RecorderChannel {
    std::int32_t Capacity;
    std::int32_t WritePosition;
    std::int32_t ReadPosition;
    std::int32_t BufferReference;  // meaningless in a file; cleared after loading
    std::uint8_t Active;           // 1: the channel has a buffer
    std::uint8_t Recording;        // 1: events are appended
};
#pragma pack(pop)
static_assert(sizeof(RecorderChannel) == 18);

inline constexpr int kRecorderChannels = 4;
inline constexpr std::int32_t kRecorderCapacity = 6000000;
inline constexpr std::int16_t kScratchChannel = 2;

// Chunk gRecChannel.
inline bool IsRecorderChannel(std::int16_t ch) { return ch >= 0 && ch < kRecorderChannels; }

extern RecorderChannel gRecChannel[kRecorderChannels];
// The channels' buffers; a saved state cannot hold them, so they live beside it.
extern std::vector<std::uint8_t> gRecorderBuffer[kRecorderChannels];
// 1 when the recorder may hold channels (set at start-up).
extern std::uint8_t RecorderOn;
// 1 while a channel is replayed: nothing is recorded meanwhile.
extern std::uint8_t Playing;

// Gives an inactive channel a zeroed buffer; true when the channel is active afterwards.
bool OpenRecorderChannel(std::int32_t capacity, std::int16_t channel, bool recording);
// Frees an active channel's buffer and clears its active flag.
void FreeRecorderChannel(std::int16_t channel);
void ResumeRecorderChannel(std::int16_t channel);
void PauseRecorderChannel(std::int16_t channel);
// Sets either position of an active channel; a negative value keeps it.
void SetRecorderPositions(std::int16_t channel, std::int32_t writePosition, std::int32_t readPosition);
// Appends the bytes to every active, recording channel that has room for all of them.
void RecordBytes(const void* data, std::int32_t length);
