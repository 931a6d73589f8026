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
    BoxPanel* m_panel;
    QLabel* m_programIcon;
    QLabel* m_productName;
    QLabel* m_version;
    QLabel* m_resolution;
    std::array<QLabel*, 3> m_description;
    std::array<QLabel*, 2> m_credits; // credit line, contact line
    QPushButton* m_okButton;
};

extern AboutDialog* AboutBox;
