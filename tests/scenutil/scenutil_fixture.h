// The scenario utility's tests work in a copy of the starter game folder,
// with the battle tables cleared before and after each test and the working
// folder and game base folder put back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "formats/game_path.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

class ScenutilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        previousBase_ = fmt::GameBaseFolder();
        folder_ = std::filesystem::temp_directory_path() /
                  ("krv_scenutil_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(KRV_GAMEFOLDER, folder_, std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_);
        fmt::SetGameBaseFolder(folder_.string());
        ClearTables();
    }
    void TearDown() override
    {
        ClearTables();
        std::filesystem::current_path(previous_);
        fmt::SetGameBaseFolder(previousBase_);
        std::error_code ec;
        std::filesystem::permissions(folder_ / "scenarios", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder_, ec);
    }

    static void ClearTables()
    {
        std::memset(gUnit, 0, sizeof gUnit);
        std::memset(gLeader, 0, sizeof gLeader);
        std::memset(gForm, 0, sizeof gForm);
        std::memset(&ScenarioState, 0, sizeof ScenarioState);
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        gSpent = 0;
        gMoney = 0;
        UnitCount = 0;
        ForgetObImage();
    }

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::string previousBase_;
};
