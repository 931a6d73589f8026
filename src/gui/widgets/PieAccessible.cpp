/*
 * Presents a pie chart to screen readers through Qt's accessibility interfaces. The factory hands
 * Qt a ChartInterface for a PieChart, which creates SectorInterface objects on demand and keeps
 * their ids. Neither class stores any text: they ask the chart afresh at each query, so a kept
 * sector object simply reads differently once the data has changed. announceChanges() compares the
 * texts from before a change with the present ones and sends its events through those same kept
 * objects.
 */
#include "gui/widgets/PieAccessible.h"

#include "gui/widgets/PieChart.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <mutex>
#include <vector>

namespace {

// One drawn sector, known by its place among the drawn sectors and not by its line's index. The
// object can outlast its sector when a reload leaves fewer of them, so isValid() asks the chart
// for its present count; the QPointer reads as null once the chart is gone.
class SectorInterface : public QAccessibleInterface {
public:
    SectorInterface(PieChart* pie, int index)
        : m_pie(pie)
        , m_index(index) {}

    bool isValid() const override { return m_pie && m_index < m_pie->sectorCount(); }
    // A sector has no QObject of its own, so Qt knows it by the id that ChartInterface::child()
    // registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pie ? m_pie->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pie); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description)) return {};
        return m_pie->sectorText(m_index);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Sectors report the whole chart's rectangle in screen coordinates, not the outline of their
    // wedge.
    QRect rect() const override {
        return m_pie ? QRect(m_pie->mapToGlobal(QPoint(0, 0)), m_pie->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_pie || !m_pie->isVisible();
        return s;
    }

private:
    QPointer<PieChart> m_pie;
    int m_index;
};

class ChartInterface : public QAccessibleWidget {
public:
    explicit ChartInterface(PieChart* pie)
        : QAccessibleWidget(pie, QAccessible::Chart) {}
    // Interfaces registered by hand stay in Qt's cache until they are deleted by id, so the
    // chart's interface has to release its sectors here.
    ~ChartInterface() override {
        for (QAccessible::Id id : m_sectors)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return pie()->isVisible() ? pie()->sectorCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        // childCount() is zero while the chart is hidden, so no sector is handed out then,
        // although m_sectors keeps its ids. Asking for child 2 first registers 0, 1 and 2, which
        // keeps the position in m_sectors equal to the sector's index.
        if (index < 0 || index >= childCount()) return nullptr;
        // Each sector's interface is made once and kept, so readers see the same object on every refresh.
        while (static_cast<int>(m_sectors.size()) <= index)
            m_sectors.push_back(QAccessible::registerAccessibleInterface(
                new SectorInterface(pie(), static_cast<int>(m_sectors.size()))));
        return QAccessible::accessibleInterface(m_sectors[static_cast<std::size_t>(index)]);
    }
    // A sector kept from a fuller pie is still found in m_sectors but is no child at present:
    // index 4 of a pie that now draws three sectors gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < m_sectors.size(); ++i)
            if (QAccessible::accessibleInterface(m_sectors[i]) == child)
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return pie()->isVisible() ? PieAccessible::sectorTexts(*pie()).join(QStringLiteral(", "))
                                      : pie()->hiddenText();
        return QAccessibleWidget::text(t);
    }
    // The chart key gives it the focus, so that a reader reads it, though neither Tab nor a click does.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = pie()->isVisible();
        return s;
    }

private:
    PieChart* pie() const { return static_cast<PieChart*>(widget()); }
    mutable std::vector<QAccessible::Id> m_sectors;
};

// Null leaves the object to other factories or to Qt's own interfaces. The cast rests on the class
// name alone.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("PieChart") && object && object->isWidgetType())
        return new ChartInterface(static_cast<PieChart*>(object));
    return nullptr;
}

} // namespace

namespace PieAccessible {

QStringList sectorTexts(const PieChart& pie) {
    QStringList texts;
    for (int i = 0; i < pie.sectorCount(); ++i)
        texts << pie.sectorText(i);
    return texts;
}

// `before` has to be taken before the chart's data changes. With "A 50 %", "B 50 %" before and "A
// 50 %", "B 30 %", "C 20 %" now, sectors 1 and 2 get a name change, then the chart a description
// change. Sectors that vanished, or a hidden chart, bring the description change only.
void announceChanges(PieChart& pie, const QStringList& before) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&pie);
    if (!chart) return;
    const QStringList now = sectorTexts(pie);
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

void installFactory() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&factory); });
}

} // namespace PieAccessible
