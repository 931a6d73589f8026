#include "gui/desktop/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The client area, not the frame: an X window manager makes the frame known only after the first
    // showing, so centring the frame would set later openings apart from the first. setGeometry places the
    // client area whether the frame is known yet or not.
    QRect client(QPoint(), window->size());
    client.moveCenter(screen->geometry().center());
    const bool sized = window->testAttribute(Qt::WA_Resized);
    window->setGeometry(client);
    // Placing it is not sizing it: a window that was never sized still takes its own size when shown.
    if (!sized) window->setAttribute(Qt::WA_Resized, false);
}
