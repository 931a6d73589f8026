#pragma once
// What the user sees while the program talks to the print server: the hourglass at once and, after a
// moment, a small window saying what is happening that offers "Cancelar".
#include <QDialog>

class QLabel;
class QPushButton;

class PrintProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintProgressDialog(const QString& text, QWidget* parent = nullptr);
    QLabel* label;
    QPushButton* cancelBtn;

signals:
    void cancelRequested();

protected:
    void reject() override; // the close box and Esc cancel too
};

// From now on every conversation with the print server shows the hourglass and this window.
void showPrintProgress();
