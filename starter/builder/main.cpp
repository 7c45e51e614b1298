// krv_build_gamefolder CONTENT_DIR OUTPUT_DIR
// Writes the starter game folder from the text sources in CONTENT_DIR.
#include <cstdio>

#include "starter/builder/gamefolder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!starter::BuildGameFolder(argv[1], argv[2], error)) {
        std::fprintf(stderr, "krv_build_gamefolder: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
