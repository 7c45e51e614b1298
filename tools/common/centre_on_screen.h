// Puts a top-level window in the middle of the screen it is on (the primary
// screen before it is shown), as the companion programs open their windows.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    window.move(area.center() - window.rect().center());
}
