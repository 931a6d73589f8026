#pragma once
// Plain-text memo that reports scrolling and the line of its caret. It wraps words at its width, and a
// line is a line as the memo shows it: each one is one line of the record and one printed line.
#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>

class CommentsEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CommentsEdit(QWidget* owner = nullptr);

    // Lines wrap at this many pixels of text, whatever the memo's width; 0 wraps at the memo's width.
    void setWrapWidth(int pixels);
    int wrapWidth() const { return m_wrapWidth; }

    // Zero-based line holding the start of the selection; also kept for lastCaretLine(). Lines past
    // 32767 read as 32767.
    std::int16_t caretLine();
    std::int16_t lastCaretLine() const { return m_caretLine; }
    // Zero-based line, as shown, of a position in the text.
    int lineAt(int position) const;

    // The lines as the memo shows and counts them: an empty memo has none, and an empty last line is not
    // one.
    QStringList lines() const;
    int lineCount() const;
    // Replaces the contents so that lines() gives back exactly these lines; the caret goes to the start.
    void setLines(const QStringList& lines);

signals:
    // After the memo has scrolled in answer to its vertical / horizontal scroll bar (arrows, page clicks,
    // dragging, the wheel), not when it follows the caret.
    void scrolledVertically();
    void scrolledHorizontally();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Lays the text out at the wrap width, even before the memo is first shown.
    void pinWrapWidth();

    std::int16_t m_caretLine = 0;
    int m_wrapWidth = 0;
};
