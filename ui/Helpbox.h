#pragma once
// The help box: a short read-only guide to entering values and reading the chart.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TBoxPanel;

class THelpBox1 : public QDialog {
    Q_OBJECT
public:
    explicit THelpBox1(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TBoxPanel* Panel1;
    QPlainTextEdit* Memo1;
    QPushButton* OKButton;
};

extern THelpBox1* HelpBox1;
