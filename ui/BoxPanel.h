#pragma once
// Pieces the about and help boxes share: their bevelled panel and their placement on the screen.
#include <QFrame>

class QWidget;

// A panel whose outer bevel is lowered and inner bevel raised; Contents() is where its controls go.
class TBoxPanel : public QFrame {
public:
    explicit TBoxPanel(QWidget* owner);
    QWidget* Contents() const { return Inner; }

private:
    QFrame* Inner;
};

// Puts a window in the middle of the screen it is on (or the primary screen).
void CentreOnScreen(QWidget* window);
