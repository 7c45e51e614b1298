// Small files the platform tests make for themselves under the test output folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"

namespace plat_test {

inline std::string TestFolder(const std::string& folder)
{
    const auto dir = std::filesystem::path(KRV_TEST_OUTPUT) / folder;
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline std::string WriteTestFile(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = (std::filesystem::path(TestFolder(folder)) / name).string();
    EXPECT_TRUE(fmt::WriteFileAtomic(path, bytes));
    return path;
}

} // namespace plat_test
