// Writes every terrain bank of a built game folder at every zoom level, by
// the routines the game itself builds a missing level with, so that a player
// never waits for a zoom level the first time he visits it.
#include <chrono>
#include <cstdio>
#include <string>

#include "formats/game_path.h"

#include "game/view/map/zoom_level_banks.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    fmt::SetGameBaseFolder(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    int written = 0;
    std::string error;
    if (!WriteAllZoomLevelFiles(written, error)) {
        std::fprintf(stderr, "zoom levels: %s\n", error.c_str());
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("zoom levels: %d files in %lld ms\n", written, static_cast<long long>(ms));
    return 0;
}
