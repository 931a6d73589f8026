#pragma once
// Application-wide hints: the hint of the control under the pointer (else of its nearest parent that has
// one) is the current hint; it is announced on every change and, where the control's hint display is on,
// shown in a pale yellow hint window with each "@" as a line break.
#include <QObject>
#include <QString>

class QWidget;

class TMBHint : public QObject {
    Q_OBJECT
public:
    explicit TMBHint(QObject* parent = nullptr);
    ~TMBHint() override;

    // The one instance (MBHint1), or nullptr before the main window made it.
    static TMBHint* Instance();

    // The multi-line rule: every "@" becomes a line break, everything else is kept.
    static QString MultiLine(const QString& hint);
    // Gives a control its hint text and says whether a hint window shows for it.
    static void SetHint(QWidget* control, const QString& hint, bool showHint);

    QString CurrentHint() const;

signals:
    void HintChanged(const QString& hint);
};
