// The base fixture of the game-core tests: each case starts from the whole
// state as start-up leaves it (ResetAllStartUpState), and the working folder and the game base folder are
// put back afterwards, so no case leans on another having run first.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/game_path.h"
#include "game/data/save/battle_reset.h"
#include "game/data/flow/battle_state.h"
#include "game/view/toolkit/input_state.h"
#include "game/rules/computer/computer_turn.h"

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder_ = std::filesystem::current_path();
        savedBase_ = fmt::GameBaseFolderSetting();
        ResetAllStartUpState();
        InstallComputerHooks();  // as start-up installs them
        gInputState = InputState{};  // no key, click or pointer left by an earlier case
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::current_path(savedFolder_, ec);
        fmt::SetGameBaseFolder(savedBase_);
    }

private:
    std::filesystem::path savedFolder_;
    std::string savedBase_;
};
