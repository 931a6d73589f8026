#pragma once
// Pieces the about and help boxes share: their bevelled panel and its OK button.
#include <QFrame>
#include <QSize>

class QDialog;
class QPushButton;
class QWidget;

// A panel whose outer bevel is lowered and inner bevel raised; Contents() is where its controls go.
class BoxPanel : public QFrame {
public:
    explicit BoxPanel(QWidget* owner);
    QWidget* contents() const { return m_inner; }

private:
    QFrame* m_inner;
};

// Lays the box out as the panel over a centred OK button that closes it with the OK result; returns the
// button.
QPushButton* addPanelAndOk(QDialog* box, BoxPanel* panel, QSize okSize, int okPixels, bool okBold,
                           int margin);
