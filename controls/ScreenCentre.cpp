/*
 * Centres a window by its outer frame; without a screen nothing moves.
 */
#include "ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    // For a top-level window, move() takes the frame's corner, so the title bar needs no
    // correction.
    window->move(frame.topLeft());
}
