#include "Ch0020.h"

TDlg0020* Dlg0020 = nullptr;

TDlg0020::TDlg0020(QWidget* owner)
    : QDialog(owner) {}
