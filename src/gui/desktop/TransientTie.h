#pragma once
// Ties a window, each time it is shown, to the window it belongs to, so that the window system keeps it
// above that one (a Wayland compositor otherwise lets a click on the owner cover its modal dialog). Only for
// the window system: a child widget would be owned, and released, by its owner.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class TransientTie : public QObject {
public:
    explicit TransientTie(QWidget* owner)
        : m_opener(owner) {}
    // Installed as an event filter of the windows to tie.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !m_opener) return false;
        if (QWindow* shown = static_cast<QWidget*>(watched)->windowHandle())
            shown->setTransientParent(m_opener->windowHandle());
        return false;
    }

private:
    QPointer<QWidget> m_opener;
};
