#include "SpinButton.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {
QToolButton* MakeArrow(QWidget* owner, Qt::ArrowType arrow) {
    auto* button = new QToolButton(owner);
    button->setArrowType(arrow);
    // The arrows never take the focus: the control as a whole is the tab stop.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(TSpinButton::RepeatDelay);
    button->setAutoRepeatInterval(TSpinButton::RepeatInterval);
    return button;
}
} // namespace

TSpinButton::TSpinButton(QWidget* owner)
    : QWidget(owner)
    , Up(MakeArrow(this, Qt::UpArrow))
    , Down(MakeArrow(this, Qt::DownArrow)) {
    // Reached by Tab only; a click on an arrow leaves the focus where the click handler puts it.
    setFocusPolicy(Qt::TabFocus);
    connect(Up, &QToolButton::clicked, this, &TSpinButton::UpClick);
    connect(Down, &QToolButton::clicked, this, &TSpinButton::DownClick);
    resize(25, 37);
    PlaceArrows();
}

void TSpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit UpClick();
        break;
    case Qt::Key_Down:
        emit DownClick();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
    PlaceArrows();
    QWidget::resizeEvent(event);
}

void TSpinButton::PlaceArrows() {
    const int upHeight = height() / 2;
    Up->setGeometry(0, 0, width(), upHeight);
    Down->setGeometry(0, upHeight, width(), height() - upHeight);
}
