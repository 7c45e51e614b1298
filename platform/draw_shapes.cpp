#include "platform/draw_shapes.h"

#include <algorithm>
#include <cmath>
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
    Blit(pane, *s, x, y, [](std::uint8_t p) { return p; });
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
