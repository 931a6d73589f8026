#include "gui/widgets/CommentsEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace {
// A line separator inside a paragraph would show as a new line but be stored and printed as one line.
QString withParagraphBreaks(QString text) {
    return text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
}
} // namespace

CommentsEdit::CommentsEdit(QWidget* owner)
    : QPlainTextEdit(owner) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The strip right of a narrower wrap width looks like the rest of the text area.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Widths proportional to the font size, as on paper, so a wrap width in pixels stands for a length
    // in ems at any size.
    QTextOption option = document()->defaultTextOption();
    option.setUseDesignMetrics(true);
    document()->setDefaultTextOption(option);
    // A page step moves the view inside the memo's own handler and a drag only after the bar has
    // signalled, so the signal is queued: it comes once the memo has finished scrolling.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CommentsEdit::scrolledVertically,
            Qt::QueuedConnection);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &CommentsEdit::scrolledHorizontally, Qt::QueuedConnection);
}

void CommentsEdit::setWrapWidth(int pixels) {
    m_wrapWidth = std::max(0, pixels);
    pinWrapWidth();
}

void CommentsEdit::pinWrapWidth() {
    if (m_wrapWidth <= 0) return;
    // A memo not yet shown has not taken its size; it takes it now so its lines can be counted.
    const bool hidden = !isVisible();
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent pending(size(), QSize());
        QCoreApplication::sendEvent(this, &pending);
    }
    // The text lays out over the viewport's width; the margin right of it takes the rest.
    const int needed = m_wrapWidth + 2 * static_cast<int>(document()->documentMargin());
    const int right = std::max(0, viewportMargins().right() + viewport()->width() - needed);
    if (right == viewportMargins().right()) return;
    setViewportMargins(0, 0, right, 0);
    if (hidden) {
        QResizeEvent relayout(size(), QSize());
        QCoreApplication::sendEvent(this, &relayout);
    }
}

void CommentsEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    pinWrapWidth();
}

void CommentsEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((enter && (event->modifiers() & Qt::ShiftModifier)) || event->text().contains(QChar::LineSeparator)) {
        QKeyEvent paragraph(
            event->type(), Qt::Key_Return, Qt::NoModifier,
            withParagraphBreaks(event->text().isEmpty() ? QStringLiteral("\n") : event->text()));
        QPlainTextEdit::keyPressEvent(&paragraph);
        event->setAccepted(paragraph.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CommentsEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    textCursor().insertText(withParagraphBreaks(source->text()));
    ensureCursorVisible();
}

int CommentsEdit::lineAt(int position) const {
    const_cast<CommentsEdit*>(this)->pinWrapWidth();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    const QTextBlock at = document()->findBlock(position);
    int line = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && block != at; block = block.next()) {
        layout->ensureBlockLayout(block);
        line += std::max(1, block.layout()->lineCount());
    }
    if (at.isValid()) {
        layout->ensureBlockLayout(at);
        const QTextLine inBlock = at.layout()->lineForTextPosition(position - at.position());
        if (inBlock.isValid()) line += inBlock.lineNumber();
    }
    return line;
}

std::int16_t CommentsEdit::caretLine() {
    const int line = lineAt(textCursor().selectionStart());
    m_caretLine =
        static_cast<std::int16_t>(std::clamp(line, 0, int{std::numeric_limits<std::int16_t>::max()}));
    return m_caretLine;
}

int CommentsEdit::lineCount() const {
    return static_cast<int>(lines().size());
}

QStringList CommentsEdit::lines() const {
    const_cast<CommentsEdit*>(this)->pinWrapWidth();
    QStringList lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        layout->ensureBlockLayout(block);
        const QTextLayout* shown = block.layout();
        if (shown->lineCount() == 0) {
            lines.append(text);
            continue;
        }
        for (int i = 0; i < shown->lineCount(); ++i) {
            const QTextLine line = shown->lineAt(i);
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
    }
    // The last block's end mark alone is an empty last line, which is not counted.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

void CommentsEdit::setLines(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    // An empty last line needs a line after it, which Lines() then leaves uncounted.
    if (!lines.isEmpty() && lines.back().isEmpty()) text += QLatin1Char('\n');
    setPlainText(text);
}
