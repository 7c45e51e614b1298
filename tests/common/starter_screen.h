// A case on the headless screen over a copy of the starter folder, keeping
// every text the screens print, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/view/toolkit/text_output.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

class StarterScreenTest : public BattleTest {
protected:
    // `tag` names the case's copy of the starter folder.
    explicit StarterScreenTest(std::string tag) : tag_(std::move(tag)) {}

    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>(tag_);
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        Printed().clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) Printed().emplace_back(t);
        });
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }

    // The texts printed since the case began (the hook is a plain function).
    static std::vector<std::string>& Printed()
    {
        static std::vector<std::string> printed;
        return printed;
    }

    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;

private:
    std::string tag_;
};
