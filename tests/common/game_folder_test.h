// A battle fixture whose cases each run in their own copy of the starter game
// folder (named by the tag, the process and the case), removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>

#include "tests/common/battle_test.h"
#include "tests/common/starter_copy.h"

class GameFolderTest : public BattleTest {
protected:
    explicit GameFolderTest(std::string tag) : tag_(std::move(tag)) {}

    void SetUp() override
    {
        BattleTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        folder = std::filesystem::temp_directory_path() /
                 ("krv_" + tag_ + "_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        krv_test::CopyStarterFolder(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        BattleTest::TearDown();
    }

    std::filesystem::path folder;

private:
    std::string tag_;
};
