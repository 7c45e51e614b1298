#include "platform/draw_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace plat {

namespace {

TranslationTable& SelectedTable()
{
    static TranslationTable table = IdentityTranslation();
    return table;
}

const fmt::Shape8* ShapeAt(const fmt::ShapeSheet& sheet, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= sheet.size()) return nullptr;
    const fmt::Shape8& s = sheet[static_cast<std::size_t>(n)];
    const std::size_t area = static_cast<std::size_t>(std::max(s.width, 0)) * static_cast<std::size_t>(std::max(s.height, 0));
    // A shape whose arrays do not match its size is treated as empty.
    if (area == 0 || s.pixels.size() < area || s.mask.size() < area) return nullptr;
    return &s;
}

template <class Colour> void Blit(const Pane& pane, const fmt::Shape8& s, int x, int y, Colour colour)
{
    const Rect dst = Intersect(Rect{x, y, x + s.width, y + s.height}, pane.Local());
    const std::size_t n = static_cast<std::size_t>(dst.Width());
    for (int py = dst.y0; py < dst.y1; ++py) {
        const std::size_t first = static_cast<std::size_t>(py - y) * static_cast<std::size_t>(s.width) +
                                  static_cast<std::size_t>(dst.x0 - x);
        const std::uint8_t* pixels = s.pixels.data() + first;
        const std::uint8_t* mask = s.mask.data() + first;
        std::uint8_t* out = pane.buffer->Row(pane.rect.y0 + py) + pane.rect.x0 + dst.x0;
        // Branch-free so the compiler can do many pixels a step.
        for (std::size_t i = 0; i < n; ++i) out[i] = mask[i] ? colour(pixels[i]) : out[i];
    }
}

// Eight bytes as one word: 0xFF in each byte whose mask byte is not zero.
std::uint64_t ByteSelect(std::uint64_t mask)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
    // Bit 7 of a byte is set when any of its bits is; no carry leaves a byte.
    const std::uint64_t any = (((mask & kLow7) + kLow7) | mask) & kHigh;
    return (any >> 7) * 0xFF;
}

std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// One row of the plain copy: the pixels under the mask, eight a step. The
// map's tiles at the wide zooms are a few pixels wide, too short for the
// compiler's vector loop to start, and a word at a time keeps the zoomed-out
// map as quick to draw as the close one.
// The word with the masked pixels put over `out`.
std::uint64_t MaskedWord(const std::uint8_t* pixels, const std::uint8_t* mask, const std::uint8_t* out)
{
    const std::uint64_t m = Load8(mask);
    const std::uint64_t o = Load8(out);
    // No test for an empty word: the tiles' edges make it as likely as not.
    const std::uint64_t select = ByteSelect(m);
    return (Load8(pixels) & select) | (o & ~select);
}

// Sixteen pixels a step for the tiles of the close zooms, whose rows are
// tens of pixels long.
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));

Pixels16 Load16(const std::uint8_t* p)
{
    Pixels16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Pixels16 MaskedPixels16(const std::uint8_t* pixels, const std::uint8_t* mask, const std::uint8_t* out)
{
    // 0xFF in each byte whose mask byte is not zero.
    const auto select = reinterpret_cast<Pixels16>(Load16(mask) != 0);
    return (Load16(pixels) & select) | (Load16(out) & ~select);
}

// As CopyMaskedRow, for rows of 16 pixels or more.
void CopyMaskedLongRow(const std::uint8_t* pixels, const std::uint8_t* mask, std::uint8_t* out, std::size_t n)
{
    const Pixels16 last = MaskedPixels16(pixels + n - 16, mask + n - 16, out + n - 16);
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
        const Pixels16 v = MaskedPixels16(pixels + i, mask + i, out + i);
        std::memcpy(out + i, &v, sizeof v);
    }
    std::memcpy(out + n - 16, &last, sizeof last);
}

void CopyMaskedRow(const std::uint8_t* pixels, const std::uint8_t* mask, std::uint8_t* out, std::size_t n)
{
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (mask[i]) out[i] = pixels[i];
        return;
    }
    if (n >= 16) {
        CopyMaskedLongRow(pixels, mask, out, n);
        return;
    }
    // The last word overlaps the one before it. It is made from the row as it
    // was, before the words before it are stored (a load of bytes just stored
    // in part stalls): where the two overlap they hold the same pixels.
    const std::uint64_t last = MaskedWord(pixels + n - 8, mask + n - 8, out + n - 8);
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        const std::uint64_t v = MaskedWord(pixels + i, mask + i, out + i);
        std::memcpy(out + i, &v, 8);
    }
    std::memcpy(out + n - 8, &last, 8);
}

void BlitPlain(const Pane& pane, const fmt::Shape8& s, int x, int y)
{
    const Rect dst = Intersect(Rect{x, y, x + s.width, y + s.height}, pane.Local());
    if (dst.x1 <= dst.x0 || dst.y1 <= dst.y0) return;
    const std::size_t n = static_cast<std::size_t>(dst.Width());
    const std::size_t first = static_cast<std::size_t>(dst.y0 - y) * static_cast<std::size_t>(s.width) +
                              static_cast<std::size_t>(dst.x0 - x);
    const std::uint8_t* pixels = s.pixels.data() + first;
    const std::uint8_t* mask = s.mask.data() + first;
    std::uint8_t* out = pane.buffer->Row(pane.rect.y0 + dst.y0) + pane.rect.x0 + dst.x0;
    const auto shapeStride = static_cast<std::size_t>(s.width);
    const auto outStride = static_cast<std::size_t>(pane.buffer->Width());
    const auto rows = static_cast<std::size_t>(dst.Height());
    for (std::size_t r = 0; r < rows; ++r)
        CopyMaskedRow(pixels + r * shapeStride, mask + r * shapeStride, out + r * outStride, n);
}

// Sine and cosine with the quarter turns exact, so that rotating by them
// moves whole pixels.
void SinCos(int angleTenths, double& sine, double& cosine)
{
    const int a = ((angleTenths % 3600) + 3600) % 3600;
    switch (a) {
    case 0: sine = 0; cosine = 1; return;
    case 900: sine = 1; cosine = 0; return;
    case 1800: sine = 0; cosine = -1; return;
    case 2700: sine = -1; cosine = 0; return;
    default: break;
    }
    const double rad = a * std::numbers::pi / 1800.0;
    sine = std::sin(rad);
    cosine = std::cos(rad);
}

} // namespace

TranslationTable IdentityTranslation()
{
    TranslationTable t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return t;
}

void SelectTranslationTable(const TranslationTable& table) { SelectedTable() = table; }
const TranslationTable& SelectedTranslationTable() { return SelectedTable(); }

int ShapeCount(const fmt::ShapeSheet& sheet) { return static_cast<int>(sheet.size()); }

ShapeSize GetShapeSize(const fmt::ShapeSheet& sheet, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= sheet.size()) return {};
    const fmt::Shape8& s = sheet[static_cast<std::size_t>(n)];
    return {std::max(s.width, 0), std::max(s.height, 0)};
}

ShapeOrigin GetShapeOrigin(const fmt::ShapeSheet& sheet, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= sheet.size()) return {};
    const fmt::Shape8& s = sheet[static_cast<std::size_t>(n)];
    return {s.originX, s.originY};
}

std::uint32_t PackedShapeSize(const fmt::ShapeSheet& sheet, int n)
{
    const ShapeSize size = GetShapeSize(sheet, n);
    return (static_cast<std::uint32_t>(size.width & 0xFFFF) << 16) | static_cast<std::uint32_t>(size.height & 0xFFFF);
}

void DrawShape(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y)
{
    const fmt::Shape8* s = ShapeAt(sheet, n);
    if (pane.IsNull() || !s) return;
    BlitPlain(pane, *s, x, y);
}

void DrawShapeTranslated(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y,
                         const TranslationTable& table)
{
    const fmt::Shape8* s = ShapeAt(sheet, n);
    if (pane.IsNull() || !s) return;
    Blit(pane, *s, x, y, [&table](std::uint8_t p) { return table[p]; });
}

void DrawShapeTranslated(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y)
{
    DrawShapeTranslated(pane, sheet, n, x, y, SelectedTable());
}

void DrawShapeTransformed(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y,
                          const TranslationTable* table, int angleTenths, std::int32_t xScale, std::int32_t yScale)
{
    const fmt::Shape8* s = ShapeAt(sheet, n);
    if (pane.IsNull() || !s || xScale == 0 || yScale == 0) return;
    const double scaleX = xScale / 65536.0, scaleY = yScale / 65536.0;
    double sine = 0, cosine = 1;
    SinCos(angleTenths, sine, cosine);

    const double halfW = s->width / 2.0, halfH = s->height / 2.0;
    const double centreX = x + halfW, centreY = y + halfH;
    // Bounding box of the transformed corners.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const double cx : {-halfW, halfW})
        for (const double cy : {-halfH, halfH}) {
            const double ux = cx * scaleX, uy = cy * scaleY;
            const double px = ux * cosine - uy * sine + centreX, py = ux * sine + uy * cosine + centreY;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    const Rect box{static_cast<int>(std::max(std::floor(minX), -1e9)), static_cast<int>(std::max(std::floor(minY), -1e9)),
                   static_cast<int>(std::min(std::ceil(maxX), 1e9)), static_cast<int>(std::min(std::ceil(maxY), 1e9))};
    const Rect dst = Intersect(box, pane.Local());

    // Each target pixel centre mapped back into the shape (nearest pixel),
    // stepping along the row by the inverse transform's first column.
    const double stepU = cosine / scaleX, stepV = -sine / scaleY;
    for (int py = dst.y0; py < dst.y1; ++py) {
        std::uint8_t* out = pane.buffer->Row(pane.rect.y0 + py) + pane.rect.x0;
        const double dy = py + 0.5 - centreY;
        const double dx0 = dst.x0 + 0.5 - centreX;
        double u = (dx0 * cosine + dy * sine) / scaleX + halfW;
        double v = (-dx0 * sine + dy * cosine) / scaleY + halfH;
        for (int px = dst.x0; px < dst.x1; ++px, u += stepU, v += stepV) {
            if (u < 0 || v < 0 || u >= s->width || v >= s->height) continue;
            const std::size_t i = static_cast<std::size_t>(v) * static_cast<std::size_t>(s->width) + static_cast<std::size_t>(u);
            if (!s->mask[i]) continue;
            out[px] = table ? (*table)[s->pixels[i]] : s->pixels[i];
        }
    }
}

fmt::Shape8 ShapeFromPane(const Pane& pane, const Rect& region, std::uint8_t transparent)
{
    fmt::Shape8 shape;
    if (pane.IsNull()) return shape;
    const Rect r = Intersect(region, pane.Local());
    if (r.Empty()) return shape;
    shape.width = r.Width();
    shape.height = r.Height();
    shape.pixels.reserve(static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height));
    shape.mask.reserve(shape.pixels.capacity());
    for (int y = r.y0; y < r.y1; ++y) {
        const std::uint8_t* row = pane.buffer->Row(pane.rect.y0 + y) + pane.rect.x0;
        for (int x = r.x0; x < r.x1; ++x) {
            shape.pixels.push_back(row[x]);
            shape.mask.push_back(row[x] != transparent ? 1 : 0);
        }
    }
    return shape;
}

fmt::Shape8 ShapeFromPane(const Pane& pane, std::uint8_t transparent)
{
    return ShapeFromPane(pane, pane.Local(), transparent);
}

} // namespace plat
