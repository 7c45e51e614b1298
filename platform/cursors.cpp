/*
 * Wraps SDL cursors in a movable owner and makes them from system shapes or from files. FromFile
 * reads the hot spot from the file header itself, lets SDL_image decode the picture and joins the
 * two. Both factories need SDL video running and otherwise give an empty Cursor.
 */
#include "platform/cursors.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vector>

#include "formats/byte_reader.h"
#include "formats/file_io.h"

namespace plat {

Cursor::~Cursor()
{
    if (cursor_) SDL_FreeCursor(cursor_);
}

// Emptying the source leaves one owner, so the handle is freed once.
Cursor::Cursor(Cursor&& other) noexcept : cursor_(other.cursor_) { other.cursor_ = nullptr; }

Cursor& Cursor::operator=(Cursor&& other) noexcept
{
    if (this != &other) {
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = other.cursor_;
        other.cursor_ = nullptr;
    }
    return *this;
}

Cursor Cursor::System(SystemCursorKind kind)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    const SDL_SystemCursor id = kind == SystemCursorKind::Wait        ? SDL_SYSTEM_CURSOR_WAIT
                                : kind == SystemCursorKind::Crosshair ? SDL_SYSTEM_CURSOR_CROSSHAIR
                                                                      : SDL_SYSTEM_CURSOR_ARROW;
    return Cursor(SDL_CreateSystemCursor(id));
}

bool ReadCursorHotSpot(const std::string& path, CursorHotSpot& out)
{
    std::vector<std::uint8_t> file;
    if (!fmt::ReadWholeFile(path, file)) return false;
    // Directory header: reserved 0, type 1 (icon) or 2 (cursor), image count;
    // then 16-byte entries whose words 4 and 6 are the cursor's hot spot.
    fmt::ByteReader r(file);
    const std::uint16_t reserved = r.U16(), type = r.U16(), count = r.U16();
    // Skips width, height, colour count and a reserved byte, which brings the reader from byte 6
    // to the hot spot at byte 10.
    r.Skip(4);
    const std::uint16_t hotX = r.U16(), hotY = r.U16();
    if (r.Failed() || reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
    // In an icon entry these words hold colour planes and bit depth, so they are not used as a
    // position.
    out = type == 2 ? CursorHotSpot{hotX, hotY} : CursorHotSpot{};
    return true;
}

Cursor Cursor::FromFile(const std::string& path)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
    CursorHotSpot hot;
    if (!ReadCursorHotSpot(path, hot)) return {};
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return {};
    // SDL refuses a hot spot outside the image; for a 32 pixel wide image, an x of 32 is already
    // outside and falls back to (0, 0).
    if (hot.x >= image->w || hot.y >= image->h) hot = {};
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, hot.x, hot.y);
    SDL_FreeSurface(image);
    return Cursor(cursor);
}

} // namespace plat
