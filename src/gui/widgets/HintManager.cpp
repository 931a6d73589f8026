#include "gui/widgets/HintManager.h"

#include "core/text/Fonts.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFont>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace {
HintManager* current = nullptr;

constexpr const char* HintProperty = "velantroHint";
constexpr const char* ShowProperty = "velantroShowHint";
constexpr int PointerHeight = 20;
// Without a hint font of its own a hint is 8 pt on a 96 dpi screen.
constexpr int DefaultHintPixels = 11;

QFont hintFont;
bool hasHintFont = false;

QString rawHint(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QString hint = w->property(HintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

// The deepest widget at a point of the receiver; a parent seeing an event bubble up still finds the child.
QWidget* widgetUnder(QWidget* receiver, const QPointF& pos) {
    QWidget* child = receiver->childAt(pos.toPoint());
    return child != nullptr ? child : receiver;
}
} // namespace

HintManager::HintManager(QObject* parent)
    : QObject(parent) {
    current = this;
    if (qApp != nullptr) qApp->installEventFilter(this);
}
HintManager::~HintManager() {
    if (current == this) current = nullptr;
}
HintManager* HintManager::instance() {
    return current;
}

QString HintManager::multiLine(const QString& hint) {
    QString out = hint;
    return out.replace(QLatin1Char('@'), QLatin1Char('\n'));
}

void HintManager::setHint(QWidget* control, const QString& hint, bool showHint) {
    control->setProperty(HintProperty, hint);
    control->setProperty(ShowProperty, showHint);
    // What a hint window shows, a screen reader reads; hints that never show are not read either.
    if (showHint) control->setAccessibleDescription(windowText(hint));
    if (current != nullptr) current->refresh();
}

QString HintManager::hintOf(const QWidget* control) {
    const QString hint = rawHint(control);
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

bool HintManager::showsHint(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QVariant show = w->property(ShowProperty);
        if (show.isValid()) return show.toBool();
    }
    return false;
}

QString HintManager::windowText(const QString& hint) {
    return multiLine(hint.left(hint.indexOf(QLatin1Char('|'))));
}

void HintManager::setHintColour(const QColor& colour) {
    // Kept in the application's tool-tip palette, so whichever way the colour is set, the window follows.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, colour);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}
QColor HintManager::hintColour() {
    return QToolTip::palette().color(QPalette::ToolTipBase);
}
void HintManager::setHintFont(const QFont& font) {
    hintFont = font;
    hasHintFont = true;
}

QString HintManager::currentHint() const {
    return m_currentHint;
}
QWidget* HintManager::currentControl() const {
    return m_current;
}

void HintManager::pointAt(QWidget* control) {
    m_current = control;
    refresh();
}

void HintManager::refresh() {
    QWidget* control = m_current;
    const QString hint = control != nullptr ? hintOf(control) : QString();
    const QString text = control != nullptr && showsHint(control) ? windowText(rawHint(control)) : QString();
    if (m_window != nullptr && m_window->isVisible() && text != m_window->text()) hideHint();
    if (hint != m_currentHint) {
        m_currentHint = hint;
        emit hintChanged(m_currentHint);
    }
}

bool HintManager::rest(QWidget* control, const QPoint& pos) {
    pointAt(control);
    const QString text = showsHint(control) ? windowText(rawHint(control)) : QString();
    if (text.isEmpty()) {
        hideHint();
        return false;
    }
    if (m_window == nullptr) {
        // Our own window rather than QToolTip: that one guesses markup from the text and would swallow
        // "<0.5 ml/min" and runs of spaces.
        m_window = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_window->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window->setTextFormat(Qt::PlainText);
        m_window->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_window->setMargin(2);
        m_window->setAutoFillBackground(true);
    }
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, hintColour());
    palette.setColor(QPalette::WindowText, Qt::black);
    m_window->setPalette(palette);
    m_window->setFont(hasHintFont ? hintFont : Fonts::sansPixels(DefaultHintPixels));
    m_window->setText(text);
    m_window->adjustSize();

    // Just below the pointer, kept on the screen.
    QPoint at = control->mapToGlobal(pos) + QPoint(0, PointerHeight);
    if (const QScreen* screen = QGuiApplication::screenAt(control->mapToGlobal(pos))) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - m_window->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - m_window->height())));
    }
    m_window->move(at);
    m_window->show();
    return true;
}

void HintManager::hideHint() {
    if (m_window != nullptr) m_window->hide();
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || watched == m_window.get()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        hideHint();
        break;
    case QEvent::MouseMove:
        pointAt(widgetUnder(widget, static_cast<QMouseEvent*>(event)->position()));
        break;
    case QEvent::Enter:
        pointAt(widgetUnder(widget, static_cast<QEnterEvent*>(event)->position()));
        break;
    case QEvent::Leave:
        // Leaving a child for its parent is followed by a move over the parent; only leaving a window
        // leaves the pointer over nothing of ours.
        if (widget->isWindow() && m_current != nullptr && m_current->window() == widget) pointAt(nullptr);
        break;
    case QEvent::ToolTip: {
        // Every hint window of the program is ours, so no other tool tip ever shows.
        auto* help = static_cast<QHelpEvent*>(event);
        QWidget* under = widgetUnder(widget, help->pos());
        rest(under, under->mapFrom(widget, help->pos()));
        help->accept();
        return true;
    }
    default:
        break;
    }
    return false;
}
