#include "game/view/sound/sound_output.h"

#include "platform/audio_channels.h"

#include "game/core/shell/main_window.h"

namespace {

class MixerSoundOutput final : public SoundOutput {
public:
    bool Play(int channel, const std::string& path, bool isSoundtrack, int volumeCentibels) override
    {
        Open();
        return audio_.Play(channel, path, isSoundtrack ? plat::SoundKind::Soundtrack : plat::SoundKind::Effect,
                           volumeCentibels);
    }
    void Stop(int channel) override { audio_.Stop(channel); }
    void SetVolume(int channel, int volumeCentibels) override { audio_.SetVolume(channel, volumeCentibels); }
    // Closes the device before the window layer shuts SDL down; the next
    // sound opens it again.
    void Release() override
    {
        if (!opened_) return;
        GameWindowLayer().RemoveMessageSource(&audio_);
        audio_.Close();
        opened_ = false;
    }

private:
    // The device opens with the first sound, not at start-up, so a game that
    // never plays one never holds the audio device.
    void Open()
    {
        if (opened_) return;
        opened_ = true;
        audio_.Open();  // without a device the channels still run, silently
        GameWindowLayer().AddMessageSource(&audio_);
    }

    plat::AudioChannels audio_;
    bool opened_ = false;
};

SoundOutput* gInstalledOutput = nullptr;

} // namespace

SoundOutput& GameSoundOutput()
{
    static MixerSoundOutput output;
    return output;
}

SoundOutput& CurrentSoundOutput() { return gInstalledOutput ? *gInstalledOutput : GameSoundOutput(); }

void SetSoundOutput(SoundOutput* output) { gInstalledOutput = output; }
