/*
 * Nests two frames with one-pixel bevels to make the shared panel, and centres windows by their
 * outer frame.
 */
#include "BoxPanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TBoxPanel::TBoxPanel(QWidget* owner)
    : QFrame(owner)
    , Inner(new QFrame(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    Inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Inner->setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(Inner);
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (screen == nullptr) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    // move() places the frame's corner, title bar included, hence frameGeometry above.
    window->move(frame.topLeft());
}
