#pragma once
// Print options dialog (to be built).
#include <QDialog>

class TPrintDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrintDlg(QWidget* owner = nullptr);
};

extern TPrintDlg* PrintDlg;
