// The settings file's Hints switch: with hints off no control of the
// program shows a tooltip (the pick list and the about box included).
#pragma once

#include <QEvent>
#include <QObject>

namespace unitdb {

class HintFilter : public QObject {
    Q_OBJECT
public:
    HintFilter(bool hintsOn, QObject* parent) : QObject(parent), hintsOn_(hintsOn) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!hintsOn_ && event->type() == QEvent::ToolTip) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool hintsOn_;
};

} // namespace unitdb
