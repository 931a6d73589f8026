#include "Tsmcode.h"

TSMemo::TSMemo(QWidget* owner)
    : QPlainTextEdit(owner) {}
