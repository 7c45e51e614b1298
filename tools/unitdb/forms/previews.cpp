/*
 * Turns decoded 8-bit images into Qt images and shows one in a label. Both converters look up each
 * pixel's colour number in a table of three bytes per colour. The label scales an image to its
 * fixed box, or to double size without one, and reports left clicks.
 */
#include "tools/unitdb/forms/previews.h"

#include <QMouseEvent>
#include <QPixmap>

#include "formats/shp.h"

namespace unitdb {

QImage ShapeImage(const fmt::Shape8& shape, int transparentColour)
{
    if (shape.width <= 0 || shape.height <= 0) return {};
    const auto& pal = fmt::ShpPalette();
    QImage img(shape.width, shape.height, QImage::Format_ARGB32);
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            std::size_t i = std::size_t(y) * std::size_t(shape.width) + std::size_t(x);
            std::uint8_t c = shape.pixels[i];
            // Pixels lie row by row: x 3, y 2 in a shape 10 wide is index 23. Colour 5 has its
            // red, green and blue at 15, 16 and 17.
            std::size_t p = std::size_t(c) * 3;
            img.setPixel(x, y, c == transparentColour ? qRgba(0, 0, 0, 0) : qRgb(pal[p], pal[p + 1], pal[p + 2]));
        }
    return img;
}

QImage PictureImage(const fmt::Picture8& picture)
{
    if (picture.width <= 0 || picture.height <= 0) return {};
    QImage img(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::size_t p = std::size_t(picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)]) * 3;
            img.setPixel(x, y, qRgb(picture.palette[p], picture.palette[p + 1], picture.palette[p + 2]));
        }
    return img;
}

IconPreview::IconPreview(QWidget* parent, QSize box) : QLabel(parent), box_(box)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    if (box_.isValid()) setFixedSize(box_);
}

void IconPreview::SetImage(const QImage& image)
{
    image_ = image;
    // A default QSize is invalid and selects the doubling branch. In a box of 100 by 100, a 64 by
    // 32 image becomes 100 by 50; image_ keeps the unscaled one.
    if (box_.isValid()) setPixmap(QPixmap::fromImage(image.scaled(box_, Qt::KeepAspectRatio)));
    else {
        // Icons are a few dozen pixels: shown twice their size to be seen.
        setPixmap(QPixmap::fromImage(image.scaled(image.size() * 2)));
        setFixedSize(image.size() * 2);
    }
}

void IconPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

} // namespace unitdb
