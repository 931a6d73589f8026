#pragma once
// About box (to be built).
#include <QDialog>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
};

extern TAboutBox* AboutBox;
