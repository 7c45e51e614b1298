// Scratch folders of tests under the temp directory. A death test's child
// process runs the fixture's SetUp but leaves by exit, never reaching its
// TearDown, so a folder it made in SetUp would stay behind on every run (a
// copied game folder is about 100 MB): the child removes it as it exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace krv_test {

inline std::vector<std::filesystem::path>& FoldersToRemoveAtExit()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Call after making a fixture's folder: in a death test's child the folder
// goes when the child exits; in the test's own process TearDown removes it.
inline void RemoveIfADeathTestChildExits(const std::filesystem::path& folder)
{
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) return;
    // The list is made before the handler is registered, so that it is
    // destroyed after the handler has run.
    auto& folders = FoldersToRemoveAtExit();
    static const bool registered = [] {
        std::atexit([] {
            std::error_code ec;
            for (const auto& f : FoldersToRemoveAtExit()) std::filesystem::remove_all(f, ec);
        });
        return true;
    }();
    (void)registered;
    folders.push_back(folder);
}

}  // namespace krv_test
