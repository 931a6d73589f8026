#pragma once
// Advice paragraphs for one band of the green share (to be built).
#include <QDialog>

class TDlg4060 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg4060(QWidget* owner = nullptr);
};

extern TDlg4060* Dlg4060;
