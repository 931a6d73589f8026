#pragma once
// Advice paragraphs for one band of the green share (to be built).
#include <QDialog>

class TDlg0020 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg0020(QWidget* owner = nullptr);
};

extern TDlg0020* Dlg0020;
