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
HintManager* instance = nullptr;

constexpr const char* HintProperty = "velantroHint";
constexpr const char* ShowProperty = "velantroShowHint";
constexpr int PointerHeight = 20;

QFont hintFont;
bool hasHintFont = false;

QString RawHint(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QString hint = w->property(HintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

// The deepest widget at a point of the receiver; a parent seeing an event bubble up still finds the child.
QWidget* Under(QWidget* receiver, const QPointF& pos) {
    QWidget* child = receiver->childAt(pos.toPoint());
    return child != nullptr ? child : receiver;
}
} // namespace

HintManager::HintManager(QObject* parent)
    : QObject(parent) {
    instance = this;
    if (qApp != nullptr) qApp->installEventFilter(this);
}
HintManager::~HintManager() {
    if (instance == this) instance = nullptr;
}
HintManager* HintManager::Instance() {
    return instance;
}

QString HintManager::MultiLine(const QString& hint) {
    QString out = hint;
    return out.replace(QLatin1Char('@'), QLatin1Char('\n'));
}

void HintManager::SetHint(QWidget* control, const QString& hint, bool showHint) {
    control->setProperty(HintProperty, hint);
    control->setProperty(ShowProperty, showHint);
    // What a hint window shows, a screen reader reads; hints that never show are not read either.
    if (showHint) control->setAccessibleDescription(WindowText(hint));
    if (instance != nullptr) instance->Refresh();
}

QString HintManager::HintOf(const QWidget* control) {
    const QString hint = RawHint(control);
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

bool HintManager::ShowsHint(const QWidget* control) {
    for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        const QVariant show = w->property(ShowProperty);
        if (show.isValid()) return show.toBool();
    }
    return false;
}

QString HintManager::WindowText(const QString& hint) {
    return MultiLine(hint.left(hint.indexOf(QLatin1Char('|'))));
}

void HintManager::SetHintColour(const QColor& colour) {
    // Kept in the application's tool-tip palette, so whichever way the colour is set, the window follows.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, colour);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}
QColor HintManager::HintColour() {
    return QToolTip::palette().color(QPalette::ToolTipBase);
}
void HintManager::SetHintFont(const QFont& font) {
    hintFont = font;
    hasHintFont = true;
}

QString HintManager::CurrentHint() const {
    return currentHint_;
}
QWidget* HintManager::CurrentControl() const {
    return current_;
}

void HintManager::PointAt(QWidget* control) {
    current_ = control;
    Refresh();
}

void HintManager::Refresh() {
    QWidget* control = current_;
    const QString hint = control != nullptr ? HintOf(control) : QString();
    const QString text = control != nullptr && ShowsHint(control) ? WindowText(RawHint(control)) : QString();
    if (window_ != nullptr && window_->isVisible() && text != window_->text()) HideHint();
    if (hint != currentHint_) {
        currentHint_ = hint;
        emit HintChanged(currentHint_);
    }
}

bool HintManager::Rest(QWidget* control, const QPoint& pos) {
    PointAt(control);
    const QString text = ShowsHint(control) ? WindowText(RawHint(control)) : QString();
    if (text.isEmpty()) {
        HideHint();
        return false;
    }
    if (window_ == nullptr) {
        // Our own window rather than QToolTip: that one guesses markup from the text and would swallow
        // "<0.5 ml/min" and runs of spaces.
        window_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        window_->setAttribute(Qt::WA_TransparentForMouseEvents);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setTextFormat(Qt::PlainText);
        window_->setFrameStyle(QFrame::Box | QFrame::Plain);
        window_->setMargin(2);
        window_->setAutoFillBackground(true);
    }
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, HintColour());
    palette.setColor(QPalette::WindowText, Qt::black);
    window_->setPalette(palette);
    // The platform's hint font: MS Sans Serif 8 pt, 11 pixels on a 96 dpi screen.
    window_->setFont(hasHintFont ? hintFont : Fonts::SansPixels(11));
    window_->setText(text);
    window_->adjustSize();

    // Just below the pointer, kept on the screen.
    QPoint at = control->mapToGlobal(pos) + QPoint(0, PointerHeight);
    if (const QScreen* screen = QGuiApplication::screenAt(control->mapToGlobal(pos))) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - window_->width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - window_->height())));
    }
    window_->move(at);
    window_->show();
    return true;
}

void HintManager::HideHint() {
    if (window_ != nullptr) window_->hide();
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || watched == window_.get()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        HideHint();
        break;
    case QEvent::MouseMove:
        PointAt(Under(widget, static_cast<QMouseEvent*>(event)->position()));
        break;
    case QEvent::Enter:
        PointAt(Under(widget, static_cast<QEnterEvent*>(event)->position()));
        break;
    case QEvent::Leave:
        // Leaving a child for its parent is followed by a move over the parent; only leaving a window
        // leaves the pointer over nothing of ours.
        if (widget->isWindow() && current_ != nullptr && current_->window() == widget) PointAt(nullptr);
        break;
    case QEvent::ToolTip: {
        // Every hint window of the program is ours, so no other tool tip ever shows.
        auto* help = static_cast<QHelpEvent*>(event);
        QWidget* under = Under(widget, help->pos());
        Rest(under, under->mapFrom(widget, help->pos()));
        help->accept();
        return true;
    }
    default:
        break;
    }
    return false;
}
