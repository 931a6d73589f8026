#pragma once
// Advice paragraphs for one band of the green share (to be built).
#include <QDialog>

class TDlg80100 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg80100(QWidget* owner = nullptr);
};

extern TDlg80100* Dlg80100;
