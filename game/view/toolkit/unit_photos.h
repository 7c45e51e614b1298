// Unit photographs: the pictures "game data/pictures/pm%5.5d.lbm" by photo
// number, drawn into the picture pane (pane 6) where the screens ask.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kPhotoWidth = 160;
inline constexpr int kPhotoHeight = 80;

// Where ShowUnitPhotoAtCursor puts the photo (a hover preview setting).
struct UnitPhotoPlace {
    std::int16_t X = 240;
    std::int16_t Y = 40;
};
extern UnitPhotoPlace gUnitPhotoPlace;

// The picture file of a photo number; numbers below 1 have none (empty).
std::string UnitPhotoFileName(std::int32_t photo);

// The photo in the rectangle of the 640 x 480 layout, moved by the centring
// offsets, framed in colour 14 when the picture loaded; a negative x0 takes
// the rectangle (300, 160) to (460, 240).
void ShowUnitPhoto(std::int32_t photo, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// 160 x 80 at the remembered photo position, unframed (the hover help).
void ShowUnitPhotoAtCursor(std::int32_t photo);
// 160 x 80 with its top-left corner at (x, y) of the screen.
void ShowUnitPhotoAt(std::int32_t photo, std::int16_t x, std::int16_t y);
// The same at (x, y) of the 640 x 480 layout, moved by the screen origin.
void ShowUnitPhotoInLayout(std::int32_t photo, int x, int y);
// 180 x 100 with its top-left corner at (x, y) of the screen.
void ShowMissionPicture(std::int32_t photo, std::int16_t x, std::int16_t y);
