#pragma once
// Help box (to be built).
#include <QDialog>

class THelpBox1 : public QDialog {
    Q_OBJECT
public:
    explicit THelpBox1(QWidget* owner = nullptr);
};

extern THelpBox1* HelpBox1;
