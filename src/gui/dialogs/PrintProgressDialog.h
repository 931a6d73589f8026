#pragma once
// What the user sees while the program talks to the print server: the hourglass at once and, after a
// moment, a small window saying what is happening that offers "Cancelar".
#include "core/report/ConversationWatcher.h"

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

// Shows the hourglass and this window for every conversation it is told of.
ConversationWatcher& printProgressWindows();
