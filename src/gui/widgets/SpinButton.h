#pragma once
// A spin button: an up and a down arrow stacked in one control. Holding an arrow repeats its click (first
// after 400 ms, then every 100 ms); while the control has the keyboard focus, Up and Down act as the arrows
// and a frame in the highlight colour marks it.
#include <QSize>
#include <QWidget>

class QToolButton;

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* owner = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;
    static constexpr int FocusMarkWidth = 2;
    // The size a new control has until its owner places it: two arrows stacked, each a little wider than
    // high.
    static constexpr QSize DefaultSize{25, 37};

signals:
    void upClick();
    void downClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeArrows();

    QToolButton* m_up;
    QToolButton* m_down;
    QWidget* m_mark;
};
