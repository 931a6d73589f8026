#pragma once
// The help box: a short read-only guide to entering values and reading the chart.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class BoxPanel;

class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    BoxPanel* m_panel;
    QPlainTextEdit* m_helpText;
    QPushButton* m_okButton;
};

extern HelpDialog* HelpBox1;
