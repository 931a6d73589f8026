#pragma once
// Advice paragraphs for one band of the green share (to be built).
#include <QDialog>

class TDlg6080 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg6080(QWidget* owner = nullptr);
};

extern TDlg6080* Dlg6080;
