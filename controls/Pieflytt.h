#pragma once
// Pie chart control (to be built).
#include <QWidget>

class TPieFlytt : public QWidget {
    Q_OBJECT
public:
    explicit TPieFlytt(QWidget* owner = nullptr);
};
