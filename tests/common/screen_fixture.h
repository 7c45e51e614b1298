// A headless screen for the tests of the button toolkit and the screens: the
// drawing surfaces at 640 x 480, fonts (a made-up one or the starter
// folder's), the text colour tables, the game's window procedure on the
// window layer, and a clock that moves whenever it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/scripted_input.h"

namespace screen_test {

// Every printable character 6 pixels wide, "W" 8, "i" 2, lines 10 high, ink all
// over; and a made-up palette to look at them in.
void InstallMadeUpFonts();

// A clock that advances by stepMs at every reading, so timed waits end.
class SteppingClock final : public plat::ClockSource {
public:
    explicit SteppingClock(std::uint32_t stepMs = 20) : step_(stepMs) {}
    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>((now_ += step_ * 1000) / 1000); }
    std::uint64_t Microseconds() override { return now_ += step_ * 1000; }
    void Sleep(std::uint32_t ms) override { now_ += static_cast<std::uint64_t>(ms) * 1000; }

private:
    std::uint64_t step_;
    std::uint64_t now_ = 0;
};

class HeadlessScreen {
public:
    HeadlessScreen();
    ~HeadlessScreen();
    // Feeds the script through the window layer's pump from the next pump on.
    void Script(plat::ScriptedInput& script);
    // Writes the composition buffer in the game palette to KRV_TEST_OUTPUT/name.
    void WritePng(const std::string& name) const;

private:
    SteppingClock clock_;
};

// A copy of the starter game folder as the working directory, with its
// fonts, palette and a memory pool loaded; everything is put back after.
class StarterFolder {
public:
    explicit StarterFolder(const std::string& tag);
    ~StarterFolder();
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

} // namespace screen_test
