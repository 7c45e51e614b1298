// Sound channels on SDL2_mixer: 21 channels, each playing one file, an effect
// (decoded whole) or a soundtrack (streamed; one at a time), with its volume
// in hundredths of a decibel. When a channel's sound ends by itself the layer
// posts a completion notice that the window layer's pump hands to the window
// procedure (SoundChannelDone with the channel); stopping a channel posts none.
//
// Without an audio device the layer runs silently: a play request for a
// readable file succeeds and its notice follows at the next pump.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window_messages.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

inline constexpr int kAudioChannels = 21;

// Hundredths of a decibel (0 full, -10000 silent) to the mixer's 0..128.
int MixerVolumeFromCentibels(int centibels);

enum class SoundKind { Effect, Soundtrack };

class AudioChannels final : public MessageSource {
public:
    AudioChannels();
    ~AudioChannels() override;
    AudioChannels(const AudioChannels&) = delete;
    AudioChannels& operator=(const AudioChannels&) = delete;

    // Opens the audio device; false (and silent from then on) when there is none.
    bool Open();
    void Close();
    bool Audible() const { return audible_; }

    // Plays the file on the channel (stopping what it played). False, with
    // the channel idle, for a channel outside 0..20 or a missing or
    // undecodable file.
    bool Play(int channel, const std::string& path, SoundKind kind, int volumeCentibels);
    void Stop(int channel);
    void StopAll();
    void Pause(int channel);
    void Resume(int channel);
    void SetVolume(int channel, int volumeCentibels);
    bool IsPlaying(int channel) const;

    // The completion notices of channels whose sound ended (MessageSource).
    void CollectMessages(std::vector<WindowMessage>& out) override;

private:
    struct Notice {
        int channel;
        std::uint32_t generation;
    };
    static void OnChannelFinished(int channel);
    static void OnMusicFinished();
    void Notify(int channel);
    void Release(int channel);

    bool open_ = false;
    bool audible_ = false;
    std::array<Mix_Chunk*, kAudioChannels> chunks_{};
    Mix_Music* music_ = nullptr;
    std::atomic<int> musicChannel_{-1};
    std::array<bool, kAudioChannels> playing_{};
    std::array<std::atomic<std::uint32_t>, kAudioChannels> generation_{};
    std::mutex noticesMutex_;
    std::vector<Notice> notices_;
};

} // namespace plat
