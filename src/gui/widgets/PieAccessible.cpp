#include "gui/widgets/PieAccessible.h"

#include "gui/widgets/PieChart.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <mutex>
#include <vector>

namespace {

class SectorInterface : public QAccessibleInterface {
public:
    SectorInterface(PieChart* pie, int index)
        : pie_(pie)
        , index_(index) {}

    bool isValid() const override { return pie_ && index_ < pie_->SectorCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pie_ ? pie_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(pie_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description)) return {};
        return pie_->SectorText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return pie_ ? QRect(pie_->mapToGlobal(QPoint(0, 0)), pie_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !pie_ || !pie_->isVisible();
        return s;
    }

private:
    QPointer<PieChart> pie_;
    int index_;
};

class ChartInterface : public QAccessibleWidget {
public:
    explicit ChartInterface(PieChart* pie)
        : QAccessibleWidget(pie, QAccessible::Chart) {}
    ~ChartInterface() override {
        for (QAccessible::Id id : sectors_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Pie()->isVisible() ? Pie()->SectorCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each sector's interface is made once and kept, so readers see the same object on every refresh.
        while (static_cast<int>(sectors_.size()) <= index)
            sectors_.push_back(QAccessible::registerAccessibleInterface(
                new SectorInterface(Pie(), static_cast<int>(sectors_.size()))));
        return QAccessible::accessibleInterface(sectors_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < sectors_.size(); ++i)
            if (QAccessible::accessibleInterface(sectors_[i]) == child)
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return Pie()->isVisible() ? PieAccessible::SectorTexts(*Pie()).join(QStringLiteral(", "))
                                      : Pie()->HiddenText();
        return QAccessibleWidget::text(t);
    }
    // The chart key gives it the focus, so that a reader reads it, though neither Tab nor a click does.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = Pie()->isVisible();
        return s;
    }

private:
    PieChart* Pie() const { return static_cast<PieChart*>(widget()); }
    mutable std::vector<QAccessible::Id> sectors_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("PieChart") && object && object->isWidgetType())
        return new ChartInterface(static_cast<PieChart*>(object));
    return nullptr;
}

} // namespace

namespace PieAccessible {

QStringList SectorTexts(const PieChart& pie) {
    QStringList texts;
    for (int i = 0; i < pie.SectorCount(); ++i)
        texts << pie.SectorText(i);
    return texts;
}

void AnnounceChanges(PieChart& pie, const QStringList& before) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&pie);
    if (!chart) return;
    const QStringList now = SectorTexts(pie);
    if (now == before) return;
    for (int i = 0; i < chart->childCount(); ++i) {
        if (i < before.size() && before[i] == now.value(i)) continue;
        if (QAccessibleInterface* sector = chart->child(i)) {
            QAccessibleEvent renamed(sector, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
    QAccessibleEvent described(&pie, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void InstallFactory() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

} // namespace PieAccessible
