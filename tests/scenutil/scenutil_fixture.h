// The scenario utility's tests work in a copy of the starter game folder,
// from the whole battle state reset (the base fixture, which also puts the
// working folder and game base folder back), with the caches and the OB
// image forgotten before and after each test.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "formats/game_path.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "tests/common/battle_test.h"
#include "tests/common/scratch_folders.h"
#include "tests/common/starter_copy.h"

class ScenutilTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("krv_scenutil_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        krv_test::CopyStarterFolder(folder_);
        krv_test::RemoveIfADeathTestChildExits(folder_);
        std::filesystem::current_path(folder_);
        fmt::SetGameBaseFolder(folder_.string());
        ClearTables();
    }
    void TearDown() override
    {
        ClearTables();
        BattleTest::TearDown();
        std::error_code ec;
        std::filesystem::permissions(folder_ / "scenarios", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder_, ec);
        ResetAllStartUpState();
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
};
