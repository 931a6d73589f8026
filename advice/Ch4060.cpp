/*
 * Defines the window pointer, null at start, and a bare constructor.
 */
#include "Ch4060.h"

TDlg4060* Dlg4060 = nullptr;

TDlg4060::TDlg4060(QWidget* owner)
    : QDialog(owner) {}
