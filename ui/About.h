#pragma once
// The about box: program icon, name, version, a description of the program and who makes it.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class TBoxPanel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TBoxPanel* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Resolution;
    std::array<QLabel*, 3> Description;
    std::array<QLabel*, 2> Credits; // credit line, contact line
    QPushButton* OKButton;
};

extern TAboutBox* AboutBox;
