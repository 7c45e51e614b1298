/*
 * Turns picture numbers into file names and back, and loads a picture by its number. A file that
 * is not found is an ordinary false result, while one that is found but cannot be read or decoded
 * throws.
 */
#include "tools/unitdb/model/unit_pictures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "formats/file_io.h"
#include "formats/lbm.h"

#include "tools/unitdb/model/editor_settings.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

std::string PictureFileName(int picture)
{
    char name[32];
    std::snprintf(name, sizeof name, "Pm%.5d.lbm", picture);
    return name;
}

bool LoadUnitPicture(const std::string& picturesFolder, int picture, fmt::Picture8& out)
{
    std::string path = FindFileIn(picturesFolder, PictureFileName(picture));
    if (path.empty()) return false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Decoding into a local leaves out untouched when the throw below happens.
    fmt::Picture8 decoded;
    if (!fmt::ReadWholeFile(path, bytes, &error) || !fmt::DecodeLbm(bytes, decoded, error))
        throw PictureError(PictureFileName(picture) + ": " + error);
    out = std::move(decoded);
    return true;
}

std::array<int, 9> BrowserNumbers(int n)
{
    std::array<int, 9> v{};
    // Near zero the numbers repeat: n = 2 gives 0, 0, 0, 1, 2, 3, 4, 5, 6.
    for (int k = 0; k < 9; ++k) v[std::size_t(k)] = std::max(n - 4 + k, 0);
    return v;
}

int PictureNumberOfFile(const std::string& fileName, bool& ok)
{
    ok = true;
    try {
        return std::stoi(ClampNumberText(0, kLastPicture, fileName));
    } catch (const std::exception&) {
        // Callers must test ok, since 0 is also a valid number.
        ok = false;
        return 0;
    }
}

} // namespace unitdb
