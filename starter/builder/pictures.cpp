#include "starter/builder/pictures.h"

#include "formats/game_palette.h"
#include "formats/lbm.h"
#include "starter/builder/text_source.h"

namespace starter {

static constexpr const char* kInterface = "/game data/pictures/interface/";

// The palette picture: its colour table is the game palette; the picture
// shows the 256 colours as a 16 x 16 grid of swatches.
fmt::Picture8 PalettePicture()
{
    fmt::Picture8 pic;
    pic.width = 128;
    pic.height = 128;
    pic.hasPalette = true;
    pic.palette = fmt::GamePalette();
    pic.pixels.resize(128 * 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) pic.pixels[std::size_t(y * 128 + x)] = std::uint8_t((y / 8) * 16 + x / 8);
    return pic;
}

bool BuildPictures(const std::string& outDir, std::string& error)
{
    const std::string dir = outDir + kInterface;
    return WriteGameFile(dir + "palette.lbm", fmt::EncodeLbm(PalettePicture(), fmt::LbmForm::Pbm, true), error);
}

} // namespace starter
