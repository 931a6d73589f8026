#include "gui/widgets/WidgetAccessible.h"

#include "core/text/Texts.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include <cmath>
#include <limits>
#include <mutex>

namespace {

const char* const SpinBoxProperty = "velantroSpinBox";
const char* const MaximumProperty = "velantroSpinMaximum";

// The factor box a spin box interface reads, whether it was asked for the box or its spin button.
QLineEdit* boxOf(QObject* object) {
    if (auto* box = qobject_cast<QLineEdit*>(object)) return box;
    return qobject_cast<QLineEdit*>(object->property(SpinBoxProperty).value<QObject*>());
}

// Read-only to typing; the value moves only by the arrows, and a reader hears it as it moves.
class SpinBoxInterface : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
public:
    explicit SpinBoxInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::SpinBox)
        , m_box(boxOf(widget)) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QVariant currentValue() const override { return WidgetAccessible::spinValue(m_box); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return maximum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // The text a reader says for the value: the score, or the blank word.
    QString spoken() const {
        if (!m_box) return {};
        return m_box->text().trimmed().isEmpty() ? Texts::EmptyScore : m_box->text();
    }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return spoken().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(spoken().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }
    using QAccessibleWidget::text;

private:
    int maximum() const { return widget()->property(MaximumProperty).toInt(); }
    QPointer<QLineEdit> m_box;
};

// Says its text when it appears; its title, often empty here, would say nothing. Readers read the box's
// label as the alert's text, so a description too would say the text twice.
class AlertInterface : public QAccessibleWidget {
public:
    explicit AlertInterface(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<QMessageBox*>(widget());
        const QString title = box->windowTitle().trimmed();
        if (t == QAccessible::Name) return title.isEmpty() ? box->text() : title;
        if (t == QAccessible::Description) return {};
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QFrame")) {
        const auto shape = static_cast<QFrame*>(widget)->frameShape();
        const bool line = shape == QFrame::HLine || shape == QFrame::VLine;
        return new QAccessibleWidget(widget, line ? QAccessible::Separator : QAccessible::Grouping);
    }
    if (className == QLatin1String("QMessageBox"))
        return new AlertInterface(static_cast<QMessageBox*>(widget));
    if ((className == QLatin1String("QLineEdit") || className == QLatin1String("SpinButton")) &&
        widget->property(MaximumProperty).isValid())
        return new SpinBoxInterface(widget);
    return nullptr;
}

void announceValue(QWidget* widget, const QLineEdit* box) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent changed(widget, WidgetAccessible::spinValue(box));
    QAccessible::updateAccessibility(&changed);
}

} // namespace

namespace WidgetAccessible {

void installFactory() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&factory); });
}

double spinValue(const QLineEdit* box) {
    bool ok = false;
    const int value = box ? box->text().toInt(&ok) : 0;
    // A blank has no number; NaN differs from every score, so a reader never takes 0 and blank as one value.
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

void makeSpinBox(QLineEdit* box, QWidget* spin, int maximum) {
    installFactory();
    for (QWidget* w : {static_cast<QWidget*>(box), spin}) {
        w->setProperty(MaximumProperty, maximum);
        w->setProperty(SpinBoxProperty, QVariant::fromValue(static_cast<QObject*>(box)));
        // A line edit may already have Qt's interface; the next query makes ours.
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(w)));
    }
    QObject::connect(box, &QLineEdit::textChanged, spin, [box, spin] {
        announceValue(box, box);
        announceValue(spin, box);
    });
}

} // namespace WidgetAccessible
