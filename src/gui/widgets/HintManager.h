#pragma once
// Application-wide hints: the hint of the control under the pointer (else of its nearest parent that has
// one) is the current hint; it is announced on every change and, where the control's hint display is on,
// shown in a pale yellow hint window with each "@" as a line break.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QFont;
class QLabel;
class QPoint;
class QWidget;

class HintManager : public QObject {
    Q_OBJECT
public:
    explicit HintManager(QObject* parent = nullptr);
    ~HintManager() override;

    // The one instance (MBHint1), or nullptr before the main window made it.
    static HintManager* instance();

    // The multi-line rule: every "@" becomes a line break, everything else is kept.
    static QString multiLine(const QString& hint);
    // Gives a control its hint text and says whether a hint window shows for it. An empty hint leaves the
    // control taking its parent's text, so SetHint(child, {}, false) silences a part of a hinted panel.
    static void setHint(QWidget* control, const QString& hint, bool showHint);

    // What pointing at a control gives: the current-hint text (nearest control up the parent chain with a
    // hint, the part after the first "|"), and whether a window shows (nearest control up the chain whose
    // display was set; off when none was).
    static QString hintOf(const QWidget* control);
    static bool showsHint(const QWidget* control);
    // The hint window's text for a control's hint: the part before the first "|", broken at every "@".
    // Shown as plain text, so every character appears as it is. Empty when nothing is to show.
    static QString windowText(const QString& hint);

    // The hint window's background and font; the text stays black.
    static void setHintColour(const QColor& colour);
    static QColor hintColour();
    static void setHintFont(const QFont& font);

    QString currentHint() const;
    QWidget* currentControl() const;

    // Makes control the one under the pointer, as a pointer move onto it would.
    void pointAt(QWidget* control);
    // The pointer rests on control at local point pos: shows its hint window or none. Returns whether
    // one shows.
    bool rest(QWidget* control, const QPoint& pos);
    void hideHint();
    // The hint window while it exists (it is made on first showing).
    const QLabel* hintWindow() const { return m_window.get(); }

signals:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QPointer<QWidget> m_current;
    QString m_currentHint;
    std::unique_ptr<QLabel> m_window;
};
