#pragma once
// Plain-text memo that reports scrolling and the line of its caret. A line is a text block: the memo
// does not wrap, so each line the user sees is one line of the record and one printed line.
#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>
#include <functional>

class TSMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSMemo(QWidget* owner = nullptr);

    // Raised after the memo has scrolled in answer to its vertical / horizontal scroll bar (arrows, page
    // clicks, dragging, the wheel), not when it follows the caret; the argument is the memo.
    std::function<void(QObject* sender)> OnVScroll;
    std::function<void(QObject* sender)> OnHScroll;

    // Zero-based line holding the start of the selection; also kept for LastCaretLine. Lines past
    // 32767 read as 32767.
    std::int16_t CaretLine();
    std::int16_t LastCaretLine() const { return FCaretLine; }

    // The lines as the memo counts them: an empty memo has none, and an empty last line is not one.
    QStringList Lines() const;
    int LineCount() const;
    // Replaces the contents so that Lines() gives back exactly these lines; the caret goes to the start.
    void SetLines(const QStringList& lines);

private:
    std::int16_t FCaretLine = 0;
};
