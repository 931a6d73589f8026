#pragma once
// The about box: program icon, name, version, a description of the program and who makes it.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class BoxPanel;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    BoxPanel* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Resolution;
    std::array<QLabel*, 3> Description;
    std::array<QLabel*, 2> Credits; // credit line, contact line
    QPushButton* OKButton;
};

extern AboutDialog* AboutBox;
