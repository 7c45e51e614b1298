/*
 * Plays files on numbered SDL_mixer channels and turns the end of a sound into a window message.
 * The mixer's callbacks find the open set through gOpenChannels and only queue a notice;
 * CollectMessages later empties the queue, frees the channel and emits the message. A notice
 * carries its channel's generation and counts only while that number is current. The mutex guards
 * the notice queue alone, so playing_, chunks_ and music_ must be used from one thread, not from
 * the callbacks.
 */
#include "platform/audio_channels.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace plat {

namespace {

// The mixer's finish callbacks carry no context; one set of channels is open at a time.
std::atomic<AudioChannels*> gOpenChannels{nullptr};

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannels; }

// Tests only that a regular file exists. The error_code form reports a failed lookup as false
// instead of throwing.
bool IsReadableFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// Every 2000 hundredths of a decibel is a factor of ten in amplitude: -600 gives 128 * 0.501,
// rounded to 64, and -2000 gives 13. Values above 0 do not amplify, and below about -4816 the
// rounding already gives 0.
int MixerVolumeFromCentibels(int centibels)
{
    if (centibels >= 0) return MIX_MAX_VOLUME;
    if (centibels <= -10000) return 0;
    const double v = MIX_MAX_VOLUME * std::pow(10.0, centibels / 2000.0);
    return std::clamp(static_cast<int>(std::lround(v)), 0, MIX_MAX_VOLUME);
}

AudioChannels::AudioChannels() = default;

AudioChannels::~AudioChannels() { Close(); }

bool AudioChannels::Open()
{
    if (open_) return audible_;
    // Set before anything can fail, so a failed open leaves the set open but silent, and later
    // calls return false without trying the device again until Close.
    open_ = true;
    audible_ = false;
    AudioChannels* expected = nullptr;
    if (!gOpenChannels.compare_exchange_strong(expected, this)) return false;  // another set owns the device
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer starts with 8 channels, fewer than the numbers used here.
    Mix_AllocateChannels(kAudioChannels);
    Mix_ChannelFinished(&AudioChannels::OnChannelFinished);
    Mix_HookMusicFinished(&AudioChannels::OnMusicFinished);
    audible_ = true;
    return true;
}

void AudioChannels::Close()
{
    if (!open_) return;
    // Sounds are halted and freed while the mixer is still open; the callbacks are detached next,
    // and only then is the device closed.
    StopAll();
    if (audible_) {
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioChannels* self = this;
    // Clears the pointer only if it names this set, so closing a silent second set leaves the
    // owner of the device registered.
    gOpenChannels.compare_exchange_strong(self, nullptr);
    open_ = audible_ = false;
    std::lock_guard lock(noticesMutex_);
    notices_.clear();
}

void AudioChannels::OnChannelFinished(int channel)
{
    if (AudioChannels* c = gOpenChannels.load()) c->Notify(channel);
}

// The mixer names no channel for music, so musicChannel_ supplies it; if that is -1, the range
// check in Notify drops the call.
void AudioChannels::OnMusicFinished()
{
    if (AudioChannels* c = gOpenChannels.load()) c->Notify(c->musicChannel_.load());
}

// Runs on the mixer's thread: only records the notice.
void AudioChannels::Notify(int channel)
{
    if (!ValidChannel(channel)) return;
    std::lock_guard lock(noticesMutex_);
    notices_.push_back(Notice{channel, generation_[static_cast<std::size_t>(channel)].load()});
}

// Frees whatever the channel holds, effect or soundtrack, and marks it idle. It neither queues a
// notice nor changes the generation; callers do that where it is needed.
void AudioChannels::Release(int channel)
{
    const auto i = static_cast<std::size_t>(channel);
    if (chunks_[i]) {
        Mix_FreeChunk(chunks_[i]);
        chunks_[i] = nullptr;
    }
    if (musicChannel_.load() == channel) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicChannel_ = -1;
    }
    playing_[i] = false;
}

bool AudioChannels::Play(int channel, const std::string& path, SoundKind kind, int volumeCentibels)
{
    if (!ValidChannel(channel)) return false;
    // Runs before the file is checked, so a failed request also ends what the channel was playing.
    Stop(channel);
    const auto i = static_cast<std::size_t>(channel);
    if (!IsReadableFile(path)) return false;
    const std::uint32_t generation = generation_[i].load();
    // Without a device the sound counts as playing until the next CollectMessages, which finds
    // this notice and reports it done.
    if (!audible_) {
        playing_[i] = true;
        std::lock_guard lock(noticesMutex_);
        notices_.push_back(Notice{channel, generation});
        return true;
    }
    const int volume = MixerVolumeFromCentibels(volumeCentibels);
    if (kind == SoundKind::Soundtrack) {
        // One soundtrack streams at a time: the one it replaces counts as
        // finished, so its channel is freed like after a normal end.
        if (const int old = musicChannel_.load(); old >= 0) {
            ++generation_[static_cast<std::size_t>(old)];
            Mix_HaltMusic();
            Release(old);
            // Release has just marked the old channel idle, and CollectMessages skips idle
            // channels. Setting it again lets the notice through: a soundtrack on 3 replaced by
            // one on 5 reports 3 as done.
            playing_[static_cast<std::size_t>(old)] = true;
            std::lock_guard lock(noticesMutex_);
            notices_.push_back(Notice{old, generation_[static_cast<std::size_t>(old)].load()});
        }
        // The old soundtrack is already gone here, so a file that does not load leaves no music
        // playing.
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) return false;
        musicChannel_ = channel;
        playing_[i] = true;
        Mix_VolumeMusic(volume);
        // The 1 is the number of plays, while the 0 for effects below counts repeats; both play
        // the file once.
        if (Mix_PlayMusic(music_, 1) != 0) {
            Release(channel);
            return false;
        }
        return true;
    }
    chunks_[i] = Mix_LoadWAV(path.c_str());
    if (!chunks_[i]) return false;
    playing_[i] = true;
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunks_[i], 0) < 0) {
        Release(channel);
        return false;
    }
    return true;
}

void AudioChannels::Stop(int channel)
{
    if (!ValidChannel(channel)) return;
    const auto i = static_cast<std::size_t>(channel);
    ++generation_[i];  // whatever the halt reports is no completion
    if (audible_) {
        if (musicChannel_.load() == channel) Mix_HaltMusic();
        if (chunks_[i]) Mix_HaltChannel(channel);
    }
    Release(channel);
}

void AudioChannels::StopAll()
{
    for (int ch = 0; ch < kAudioChannels; ++ch) Stop(ch);
}

// Music has its own controls in the mixer, so musicChannel_ decides which call applies. A paused
// channel still counts as playing.
void AudioChannels::Pause(int channel)
{
    if (!ValidChannel(channel) || !audible_ || !playing_[static_cast<std::size_t>(channel)]) return;
    if (musicChannel_.load() == channel) Mix_PauseMusic();
    else Mix_Pause(channel);
}

void AudioChannels::Resume(int channel)
{
    if (!ValidChannel(channel) || !audible_ || !playing_[static_cast<std::size_t>(channel)]) return;
    if (musicChannel_.load() == channel) Mix_ResumeMusic();
    else Mix_Resume(channel);
}

// Affects only the sound now playing; it is not kept for the next Play, which brings its own
// volume.
void AudioChannels::SetVolume(int channel, int volumeCentibels)
{
    if (!ValidChannel(channel) || !audible_ || !playing_[static_cast<std::size_t>(channel)]) return;
    const int volume = MixerVolumeFromCentibels(volumeCentibels);
    if (musicChannel_.load() == channel) Mix_VolumeMusic(volume);
    else Mix_Volume(channel, volume);
}

bool AudioChannels::IsPlaying(int channel) const
{
    return ValidChannel(channel) && playing_[static_cast<std::size_t>(channel)];
}

void AudioChannels::CollectMessages(std::vector<WindowMessage>& out)
{
    std::vector<Notice> due;
    {
        std::lock_guard lock(noticesMutex_);
        // Swapping keeps the lock short. Release below calls into the mixer, whose own lock may be
        // held by a callback waiting for this mutex, so the two must not be held together.
        due.swap(notices_);
    }
    for (const Notice& n : due) {
        const auto i = static_cast<std::size_t>(n.channel);
        if (n.generation != generation_[i].load() || !playing_[i]) continue;  // stopped or replayed since
        Release(n.channel);
        // Makes further notices for the same sound stale: of two with generation 7, the first is
        // delivered and raises it to 8, and the second is skipped.
        ++generation_[i];
        out.push_back(WindowMessage::SoundDone(n.channel));
    }
}

} // namespace plat
