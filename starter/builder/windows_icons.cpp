/*
 * Builds a one-image Windows icon or cursor file in memory, in file order: directory, entry,
 * bitmap header, colour rows, mask rows. The sizes and the offset are written before the data they
 * describe, so a change to the layout must change them too.
 */
#include "starter/builder/windows_icons.h"

namespace starter {

namespace {

constexpr int kSize = 32;

void Put16(std::vector<std::uint8_t>& v, unsigned x)
{
    // Low byte first, as the format requires; higher bits of x are dropped.
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16(v, x & 0xffff);
    Put16(v, x >> 16);
}

bool Opaque(const fmt::Shape8& s, int x, int y)
{
    // Pixels beyond the shape count as transparent, so a smaller shape is padded and a larger one
    // cropped to 32 x 32. Only the upper bounds are tested: x and y must not be negative.
    return x < s.width && y < s.height && s.mask[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] != 0;
}

} // namespace

std::vector<std::uint8_t> EncodeWindowsIcon(const fmt::Shape8& shape, const std::array<std::uint8_t, 768>& palette,
                                            IconKind kind)
{
    const std::uint32_t xorBytes = kSize * kSize * 4;
    const std::uint32_t andBytes = kSize * 4;  // one bit a pixel, rows of 4 bytes
    // 40 + 4096 + 128 = 4264 bytes.
    const std::uint32_t dibBytes = 40 + xorBytes + andBytes;

    std::vector<std::uint8_t> v;
    Put16(v, 0);
    Put16(v, unsigned(kind));
    Put16(v, 1);
    v.push_back(kSize);
    v.push_back(kSize);
    v.push_back(0);  // colour count: not a paletted image
    v.push_back(0);
    // A cursor entry holds the hot spot in the two fields where an icon entry has planes and bit
    // depth.
    if (kind == IconKind::Cursor) {
        Put16(v, unsigned(shape.originX));
        Put16(v, unsigned(shape.originY));
    } else {
        Put16(v, 1);   // planes
        Put16(v, 32);  // bits a pixel
    }
    Put32(v, dibBytes);
    // Offset of the bitmap: 6 bytes of directory and 16 of entry come before it.
    Put32(v, 22);

    Put32(v, 40);
    Put32(v, kSize);
    Put32(v, kSize * 2);  // the XOR image and the AND mask stacked
    Put16(v, 1);
    Put16(v, 32);
    Put32(v, 0);
    Put32(v, xorBytes + andBytes);
    for (int i = 0; i < 4; ++i) Put32(v, 0);

    // Rows bottom-up, as BMP stores them.
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x) {
            if (!Opaque(shape, x, y)) {
                Put32(v, 0);
                continue;
            }
            const std::size_t c = shape.pixels[std::size_t(y) * std::size_t(shape.width) + std::size_t(x)] * 3u;
            // Blue, green, red, then full alpha; the palette stores red first.
            v.push_back(palette[c + 2]);
            v.push_back(palette[c + 1]);
            v.push_back(palette[c]);
            v.push_back(255);
        }
    for (int y = kSize - 1; y >= 0; --y)
        for (int byte = 0; byte < 4; ++byte) {
            std::uint8_t bits = 0;
            // A set bit marks a transparent pixel, the leftmost in the highest bit: x = 10 is byte
            // 1, bit 0x20.
            for (int b = 0; b < 8; ++b)
                if (!Opaque(shape, byte * 8 + b, y)) bits |= std::uint8_t(0x80 >> b);
            v.push_back(bits);
        }
    return v;
}

} // namespace starter
