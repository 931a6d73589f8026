#pragma once
// Plain-text memo that reports scrolling and the line of its caret. It wraps words at its width, and a
// line is a line as the memo shows it: each one is one line of the record and one printed line.
#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>
#include <functional>

class CommentsEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CommentsEdit(QWidget* owner = nullptr);

    // Raised after the memo has scrolled in answer to its vertical / horizontal scroll bar (arrows, page
    // clicks, dragging, the wheel), not when it follows the caret; the argument is the memo.
    std::function<void(QObject* sender)> OnVScroll;
    std::function<void(QObject* sender)> OnHScroll;

    // Lines wrap at this many pixels of text, whatever the memo's width; 0 wraps at the memo's width.
    void SetWrapWidth(int pixels);
    int WrapWidth() const { return FWrapWidth; }

    // Zero-based line holding the start of the selection; also kept for LastCaretLine. Lines past
    // 32767 read as 32767.
    std::int16_t CaretLine();
    std::int16_t LastCaretLine() const { return FCaretLine; }
    // Zero-based line, as shown, of a position in the text.
    int LineAt(int position) const;

    // The lines as the memo shows and counts them: an empty memo has none, and an empty last line is not
    // one.
    QStringList Lines() const;
    int LineCount() const;
    // Replaces the contents so that Lines() gives back exactly these lines; the caret goes to the start.
    void SetLines(const QStringList& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Lays the text out at the wrap width, even before the memo is first shown.
    void PinWrapWidth();

    std::int16_t FCaretLine = 0;
    int FWrapWidth = 0;
};
