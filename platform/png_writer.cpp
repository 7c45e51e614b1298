/*
 * Encodes 8-bit palette pixels as a PNG in memory and optionally writes it to a file.
 * EncodePalettePng wraps the pixels in an SDL surface, gives it the palette and lets SDL_image
 * write into a vector through a custom stream. An empty vector is its only sign of failure, which
 * WritePalettePng turns into a message before any file is touched.
 */
#include "platform/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <memory>

#include "formats/file_io.h"

namespace plat {

namespace {

// An SDL stream that appends everything written to a byte vector, so the
// encoder's output can go through our atomic file replacement.
SDL_RWops* OpenVectorStream(std::vector<std::uint8_t>& out)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream holds a bare pointer to the vector, which therefore has to outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // The encoder only asks where it is; the stream is append-only.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        // Writes only append, so the current position and the end are the same number.
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        // Reports every item as written; SDL would take a smaller count as an error.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

std::vector<std::uint8_t> EncodePalettePng(int width, int height, std::span<const std::uint8_t> pixels,
                                           const Palette& palette)
{
    std::vector<std::uint8_t> png;
    // Checked before the surface is made, because SDL trusts the given size and would read past a
    // short span.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return png;
    // The surface only borrows the pixels; the encoder does not change them.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 8, width, SDL_PIXELFORMAT_INDEX8));
    if (!surface) return png;
    SDL_Color colours[256];
    for (std::size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b, 255};
    if (SDL_SetPaletteColors(surface->format->palette, colours, 0, 256) != 0) return png;
    SDL_RWops* out = OpenVectorStream(png);
    if (!out) return png;
    // The 1 makes SDL_image close the stream, which runs the close function above and frees it. A
    // failed encode may have left partial bytes, so they are cleared to keep "empty" meaning
    // failure.
    if (IMG_SavePNG_RW(surface.get(), out, 1) != 0) png.clear();
    return png;
}

bool WritePalettePng(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                     const Palette& palette, std::string* error)
{
    const std::vector<std::uint8_t> png = EncodePalettePng(width, height, pixels, palette);
    if (png.empty()) {
        if (error) *error = "picture size does not match its pixels, or it could not be encoded";
        return false;
    }
    return fmt::WriteFileAtomic(path, png, error);
}

} // namespace plat
