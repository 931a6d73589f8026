#pragma once
// Memo with scroll events and caret line (to be built).
#include <QPlainTextEdit>

class TSMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSMemo(QWidget* owner = nullptr);
};
