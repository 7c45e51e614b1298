// Drives a run of nested game screens by what they show rather than by fixed
// frame numbers: each step waits until its screen is up (a predicate over the
// active panels, the printed texts and the battle tables), then types or
// clicks into it through the window layer's pump. A whole battle can then be
// scripted without knowing how many frames each screen takes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

namespace battle_test {

// The input of one step, queued from the frame the step's screen was seen on.
class StepInput {
public:
    explicit StepInput(std::uint64_t frame) : frame_(frame) {}
    StepInput& Click(int x, int y)
    {
        script_.Click(frame_, x, y);
        frame_ += kGap;
        return *this;
    }
    StepInput& RightClick(int x, int y)
    {
        script_.RightClick(frame_, x, y);
        frame_ += kGap;
        return *this;
    }
    // A click on the active button with the id; a failure when none is shown.
    StepInput& Button(std::int16_t id)
    {
        int x = 0, y = 0;
        if (!FindButton(id, x, y)) {
            ADD_FAILURE() << "no active button " << id;
            return *this;
        }
        return Click(x, y);
    }
    StepInput& Key(int virtualKey)
    {
        script_.Key(frame_, virtualKey);
        frame_ += kGap;
        return *this;
    }
    // Characters as typed, a few frames apart (hot keys such as '-' or '+').
    StepInput& Type(const std::string& text)
    {
        for (char c : text) {
            script_.Type(frame_, std::string(1, c));
            frame_ += kGap;
        }
        return *this;
    }
    // A line editor reads one key a pass: a character every few frames, then Enter.
    StepInput& Line(const std::string& text)
    {
        for (char c : text) {
            script_.Type(frame_, std::string(1, c));
            frame_ += 3;
        }
        return Key(plat::vk::kReturn);
    }
    StepInput& Keys(int virtualKey, int times)
    {
        for (int i = 0; i < times; ++i, frame_ += 3) script_.Key(frame_, virtualKey);
        return *this;
    }
    StepInput& Wait(int frames)
    {
        frame_ += static_cast<std::uint64_t>(frames);
        return *this;
    }
    plat::ScriptedInput& Script() { return script_; }
    std::uint64_t EndFrame() const { return frame_; }

    // The screen point of the first pressable button with the id.
    static bool FindButton(std::int16_t id, int& x, int& y)
    {
        for (int sy = 0; sy < 480; sy += 2)
            for (int sx = 0; sx < 640; sx += 2) {
                const ButtonRecord* b = PressableButtonAt(sx, sy);
                if (b != nullptr && b->Id == id) {
                    x = sx + 2;
                    y = sy + 2;
                    return true;
                }
            }
        return false;
    }

private:
    static constexpr std::uint64_t kGap = 12;
    std::uint64_t frame_;
    plat::ScriptedInput script_;
};

class ScreenDriver final : public plat::MessageSource {
public:
    using Ready = std::function<bool()>;
    using Act = std::function<void(StepInput&)>;

    ScreenDriver()
    {
        Current() = this;
        // The screens answer only when input can come; the input itself comes from here.
        GameWindowLayer().SetScriptedInput(&idle_);
        GameWindowLayer().AddMessageSource(this);
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr && Current() != nullptr) Current()->printed_.emplace_back(t);
        });
    }
    ~ScreenDriver() override
    {
        SetTextHook(nullptr);
        GameWindowLayer().RemoveMessageSource(this);
        GameWindowLayer().SetScriptedInput(nullptr);
        Current() = nullptr;
    }
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Appends a step: once `ready` holds (checked every frame after the
    // previous step's input has been delivered and the screen settled), its
    // input is queued.
    ScreenDriver& When(std::string name, Ready ready, Act act)
    {
        steps_.push_back({std::move(name), std::move(ready), std::move(act), nullptr});
        return *this;
    }
    // A step that is taken again (ready, then its input) until `done` holds
    // once its input has been delivered: for input a busy screen may miss.
    ScreenDriver& WhenUntil(std::string name, Ready ready, Act act, Ready done)
    {
        steps_.push_back({std::move(name), std::move(ready), std::move(act), std::move(done)});
        return *this;
    }
    // Drops the steps (done or not) for a new script; the printed texts stay.
    void Clear()
    {
        steps_.clear();
        next_ = 0;
        retrying_ = false;
        tries_ = 0;
        input_.reset();
        waitingSince_ = GameWindowLayer().FrameCount();
    }
    // Frames a step may wait for its screen before the run is given up.
    void SetPatience(std::uint64_t frames) { patience_ = frames; }

    void CollectMessages(std::vector<plat::WindowMessage>& out) override
    {
        const std::uint64_t now = GameWindowLayer().FrameCount();
        if (input_ != nullptr) {
            input_->Script().TakeDue(now, out);
            if (now < input_->EndFrame() + kSettle) return;
            input_.reset();
            waitingSince_ = now;
            if (retrying_) {
                Step& step = steps_[next_];
                if (step.done()) {
                    retrying_ = false;
                    tries_ = 0;
                    ++next_;
                } else if (++tries_ > kMaxTries) {
                    GiveUp(step.name + " (never done)");
                }
            }
        }
        if (next_ >= steps_.size()) {
            if (!steps_.empty() && now - waitingSince_ > patience_) GiveUp("(the game still asks for input after the last step)");
            return;
        }
        Step& step = steps_[next_];
        if (step.ready()) {
            done_.push_back(step.name);
            if (step.done) retrying_ = true;
            else ++next_;
            input_ = std::make_unique<StepInput>(now + 2);
            step.act(*input_);
            return;
        }
        if (now - waitingSince_ > patience_) GiveUp(step.name);
    }

    bool AllDone() const { return next_ >= steps_.size(); }
    const std::vector<std::string>& Done() const { return done_; }
    std::string Pending() const { return next_ < steps_.size() ? steps_[next_].name : std::string(); }

    // Texts printed since the driver started (or since ForgetPrinted).
    const std::vector<std::string>& Printed() const { return printed_; }
    bool WasPrinted(const std::string& text) const
    {
        for (const std::string& t : printed_)
            if (t == text) return true;
        return false;
    }
    bool PrintedContaining(const std::string& part) const
    {
        for (const std::string& t : printed_)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    int CountPrinted(const std::string& text) const
    {
        int n = 0;
        for (const std::string& t : printed_) n += t == text ? 1 : 0;
        return n;
    }
    void ForgetPrinted() { printed_.clear(); }

    // An active button shows the label.
    static bool Shows(const char* label)
    {
        for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
            for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
                if (b->Id > 0 && std::string(b->Label) == label) return true;
        return false;
    }
    static bool ShowsButton(std::int16_t id)
    {
        for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
            for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
                if (b->Id == id) return true;
        return false;
    }

private:
    struct Step {
        std::string name;
        Ready ready;
        Act act;
        Ready done;  // null: taken once
    };
    static constexpr std::uint64_t kSettle = 8;
    static constexpr int kMaxTries = 30;

    static ScreenDriver*& Current()
    {
        static ScreenDriver* current = nullptr;
        return current;
    }

    // A screen that never came up would leave the game's loop spinning for
    // ever: the run stops here with what it had reached.
    [[noreturn]] void GiveUp(const std::string& step) const
    {
        std::fprintf(stderr, "screen driver: gave up waiting for step \"%s\" after:", step.c_str());
        for (const std::string& d : done_) std::fprintf(stderr, " [%s]", d.c_str());
        std::fprintf(stderr, "\nlast texts:");
        const std::size_t from = printed_.size() > 12 ? printed_.size() - 12 : 0;
        for (std::size_t i = from; i < printed_.size(); ++i) std::fprintf(stderr, " \"%s\"", printed_[i].c_str());
        std::fprintf(stderr, "\n");
        std::fflush(stderr);
        std::_Exit(3);
    }

    plat::ScriptedInput idle_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool retrying_ = false;  // the current step waits for its done test
    int tries_ = 0;
    std::unique_ptr<StepInput> input_;
    std::uint64_t waitingSince_ = GameWindowLayer().FrameCount();
    std::uint64_t patience_ = 4000;
    std::vector<std::string> done_;
    std::vector<std::string> printed_;
};

} // namespace battle_test
