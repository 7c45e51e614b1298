// krv_contact_sheet GAME_FOLDER OUTPUT_DIR
// Renders every shape sheet and picture of the game folder into PNG files.
#include <cstdio>

#include "starter/builder/contact_sheet.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const starter::ContactResult r = starter::WriteContactSheets(argv[1], argv[2]);
    for (const auto& f : r.failed) std::fprintf(stderr, "krv_contact_sheet: %s\n", f.c_str());
    std::printf("%zu contact sheets written to %s\n", r.written.size(), argv[2]);
    return r.failed.empty() ? 0 : 1;
}
