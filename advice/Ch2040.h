#pragma once
// Advice paragraphs for one band of the green share (to be built).
#include <QDialog>

class TDlg2040 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg2040(QWidget* owner = nullptr);
};

extern TDlg2040* Dlg2040;
