// A tool button that also reports a press of the right mouse button (the
// stepping buttons jump by ten, the formation slot buttons pick formations).
#pragma once

#include <QMouseEvent>
#include <QToolButton>

namespace unitdb {

class RightClickButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

signals:
    void rightPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) emit rightPressed();
        QToolButton::mousePressEvent(event);
    }
};

} // namespace unitdb
