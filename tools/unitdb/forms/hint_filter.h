// The settings file's Hints switch: with hints off no control of the
// program shows a tooltip (the pick list and the about box included).
#pragma once

#include <QEvent>
#include <QObject>
#include <QProxyStyle>
#include <functional>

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

// Runs a handler each time the watched control gets the focus (the form's "enter" events).
class FocusInFilter : public QObject {
public:
    FocusInFilter(std::function<void()> handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// The settings file's hint pause (HintDelay x 500 ms) as the style's tooltip delay.
class HintPauseStyle : public QProxyStyle {
public:
    explicit HintPauseStyle(int pauseMs) : pauseMs_(pauseMs) {}
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return pauseMs_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int pauseMs_;
};

} // namespace unitdb
