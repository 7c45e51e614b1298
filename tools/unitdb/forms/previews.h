// Image boxes of the editor's previews and the conversion of decoded
// sprites and pictures into Qt images.
#pragma once

#include <QImage>
#include <QLabel>

#include "formats/picture.h"

namespace unitdb {

// A sprite in the sprite colour table; the transparent colour becomes see-through.
QImage ShapeImage(const fmt::Shape8& shape, int transparentColour);
// A picture in its own colour table (entries it lacks are black).
QImage PictureImage(const fmt::Picture8& picture);

// A box that shows one image, sized to it (or to a fixed box when given).
class IconPreview : public QLabel {
    Q_OBJECT
public:
    explicit IconPreview(QWidget* parent = nullptr, QSize box = {});
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QSize box_;
};

} // namespace unitdb
