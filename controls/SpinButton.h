#pragma once
// Spin button with an up and a down arrow (to be built).
#include <QWidget>

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget* owner = nullptr);
};
