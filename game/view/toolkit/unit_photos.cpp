/*
 * Turns photo numbers into picture files and draws them into the picture pane, which is moved to
 * the wanted rectangle for each picture and stays there. The Show functions all end in
 * DrawPhotoInPicturePane and differ in where the rectangle comes from and whether the screen
 * origin is added. ShowUnitPhoto alone adds a frame, drawn through the whole-screen pane because
 * it lies around the picture.
 */
#include "game/view/toolkit/unit_photos.h"

#include <cstdio>
#include <span>

#include "formats/lbm.h"

#include "platform/draw_pictures.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

#include "game/view/toolkit/drawing_surfaces.h"

UnitPhotoPlace gUnitPhotoPlace;

namespace {

constexpr std::uint8_t kFrameColour = 14;
constexpr int kMissionWidth = 180, kMissionHeight = 100;

// Pane 6 on the rectangle and the picture drawn into it; false when the
// picture is missing or does not decode (nothing is drawn then).
bool DrawPhotoInPicturePane(std::int32_t photo, int x0, int y0, int x1, int y1)
{
    const std::string name = UnitPhotoFileName(photo);
    if (name.empty()) return false;
    std::int64_t size = 0;
    void* block = ReadFileToPool(name.c_str(), nullptr, &size);
    if (block == nullptr) return false;
    fmt::Picture8 picture;
    std::string error;
    const bool decoded =
        fmt::DecodeLbm(std::span(static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(size)), picture, error);
    // The file block goes back to the pool before the result is tested, so both outcomes free it;
    // the drawing below works from the decoded picture alone.
    PoolFree(block);
    if (!decoded) return false;
    // The pane is moved only after a successful decode, so a failure leaves it where it was.
    DefinePane(kPanePicture, x0, y0, x1, y1);
    plat::DrawPicture(gPanes[kPanePicture], picture);
    return true;
}

// The left and top lines lie one pixel outside the rectangle, the right and bottom ones on x1 and
// y1. For (300, 160) to (460, 240) they run at x 299 and 460 and y 159 and 240, leaving 160 x 80
// pixels inside.
void FrameRectangle(int x0, int y0, int x1, int y1)
{
    const plat::Pane& pane = gPanes[kPaneWholeScreen];
    plat::DrawLine(pane, x0 - 1, y0 - 1, x1, y0 - 1, kFrameColour);
    plat::DrawLine(pane, x0 - 1, y1, x1, y1, kFrameColour);
    plat::DrawLine(pane, x0 - 1, y0 - 1, x0 - 1, y1, kFrameColour);
    plat::DrawLine(pane, x1, y0 - 1, x1, y1, kFrameColour);
}

} // namespace

std::string UnitPhotoFileName(std::int32_t photo)
{
    // The upper limit keeps the number to the five digits of the name: 42 gives "pm00042.lbm".
    if (photo < 1 || photo > 99999) return {};
    char name[48];
    std::snprintf(name, sizeof name, "game data/pictures/pm%5.5d.lbm", static_cast<int>(photo));
    return name;
}

void ShowUnitPhoto(std::int32_t photo, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    if (photo < 1) return;
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    int r[4] = {x0, y0, x1, y1};
    // Only x0 selects the default rectangle; the other three arguments are then ignored. The
    // origin is added to it as to any other.
    if (x0 < 0) r[0] = 300, r[1] = 160, r[2] = 460, r[3] = 240;
    const int left = r[0] + ox, top = r[1] + oy, right = r[2] + ox, bottom = r[3] + oy;
    if (DrawPhotoInPicturePane(photo, left, top, right, bottom)) FrameRectangle(left, top, right, bottom);
}

void ShowUnitPhotoAtCursor(std::int32_t photo)
{
    DrawPhotoInPicturePane(photo, gUnitPhotoPlace.X, gUnitPhotoPlace.Y, gUnitPhotoPlace.X + kPhotoWidth, gUnitPhotoPlace.Y + kPhotoHeight);
}

void ShowUnitPhotoAt(std::int32_t photo, std::int16_t x, std::int16_t y)
{
    DrawPhotoInPicturePane(photo, x, y, x + kPhotoWidth, y + kPhotoHeight);
}

void ShowUnitPhotoInLayout(std::int32_t photo, int x, int y)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    // The sums are cut to 16 bits, so layout position plus origin must stay within that range.
    ShowUnitPhotoAt(photo, static_cast<std::int16_t>(x + ox), static_cast<std::int16_t>(y + oy));
}

void ShowMissionPicture(std::int32_t photo, std::int16_t x, std::int16_t y)
{
    if (photo < 1) return;
    DrawPhotoInPicturePane(photo, x, y, x + kMissionWidth, y + kMissionHeight);
}
