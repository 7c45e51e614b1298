// A copy of the starter game folder for a test to play in. The unit text
// pages ("game data/text", some twenty thousand files the game only reads)
// are linked rather than copied: copying them was most of a whole-game
// test's set-up. A test that changes a text page takes its own copy first.
#pragma once

#include <filesystem>

namespace krv_test {

inline void CopyStarterFolder(const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    const fs::path from = KRV_GAMEFOLDER;
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        if (e.path().filename() != "game data") {
            fs::copy(e.path(), to / e.path().filename(), fs::copy_options::recursive);
            continue;
        }
        fs::create_directories(to / "game data");
        for (const fs::directory_entry& d : fs::directory_iterator(e.path())) {
            const fs::path target = to / "game data" / d.path().filename();
            if (d.path().filename() == "text")
                fs::create_directory_symlink(d.path(), target);
            else
                fs::copy(d.path(), target, fs::copy_options::recursive);
        }
    }
}

// The folder's text pages as files of its own, so that writing or removing
// one leaves the starter folder alone.
inline void OwnTextPages(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path text = folder / "game data" / "text";
    if (!fs::is_symlink(text)) return;
    const fs::path from = fs::read_symlink(text);
    fs::remove(text);
    fs::copy(from, text, fs::copy_options::recursive);
}

} // namespace krv_test
