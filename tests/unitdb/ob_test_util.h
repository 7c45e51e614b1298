// Small fixtures shared by the OB document tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/ob_layout.h"

namespace obtest {

namespace fs = std::filesystem;

// A fresh, empty folder for one test, removed with everything in it afterwards.
struct TempDir {
    // The process id keeps test programs running side by side apart; within one program each test
    // must pass its own name.
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / ("krv_unitdb_" + std::to_string(::getpid()) + "_" + name))
    {
        // An earlier run with the same process id may have left files here.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir()
    {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    // The standard does not allow an 8-bit type for this distribution, so it draws ints.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(byte(gen));
    return v;
}

inline std::vector<std::uint8_t> ReadFile(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    // ASSERT needs a void function, so a failed read is recorded and the caller still gets the
    // vector.
    EXPECT_TRUE(fmt::ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

inline void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    ASSERT_TRUE(fmt::WriteFileAtomic(path.string(), bytes)) << path;
}

} // namespace obtest
