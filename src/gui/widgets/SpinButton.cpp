#include "gui/widgets/SpinButton.h"

#include "core/text/DialogTexts.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace {
QToolButton* makeArrow(QWidget* owner, Qt::ArrowType arrow) {
    auto* button = new QToolButton(owner);
    button->setArrowType(arrow);
    // The arrows never take the focus: the control as a whole is the tab stop.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(SpinButton::RepeatDelay);
    button->setAutoRepeatInterval(SpinButton::RepeatInterval);
    return button;
}

// Drawn above the arrows, which cover the whole control, while the control has the focus.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* owner)
        : QWidget(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), SpinButton::FocusMarkWidth, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = SpinButton::FocusMarkWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};
} // namespace

SpinButton::SpinButton(QWidget* owner)
    : QWidget(owner)
    , m_up(makeArrow(this, Qt::UpArrow))
    , m_down(makeArrow(this, Qt::DownArrow))
    , m_mark(new FocusMark(this)) {
    // Reached by Tab only; a click on an arrow leaves the focus where the click handler puts it.
    setFocusPolicy(Qt::TabFocus);
    // A held arrow steps at once, then repeats: the repeat timer emits pressed again on every tick.
    // Named as the help text names them.
    m_up->setAccessibleName(Texts::SpinUpName);
    m_down->setAccessibleName(Texts::SpinDownName);
    connect(m_up, &QToolButton::pressed, this, &SpinButton::upClick);
    connect(m_down, &QToolButton::pressed, this, &SpinButton::downClick);
    resize(DefaultSize);
    placeArrows();
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit upClick();
        break;
    case Qt::Key_Down:
        emit downClick();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SpinButton::focusInEvent(QFocusEvent* event) {
    m_mark->show();
    m_mark->raise();
    QWidget::focusInEvent(event);
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    m_mark->hide();
    QWidget::focusOutEvent(event);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
    placeArrows();
    QWidget::resizeEvent(event);
}

void SpinButton::placeArrows() {
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
    m_mark->setGeometry(rect());
}
