#include "Ch6080.h"

TDlg6080* Dlg6080 = nullptr;

TDlg6080::TDlg6080(QWidget* owner)
    : QDialog(owner) {}
