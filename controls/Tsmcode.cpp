#include "Tsmcode.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>

TSMemo::TSMemo(QWidget* owner)
    : QPlainTextEdit(owner) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A page step moves the view inside the memo's own handler and a drag only after the bar has
    // signalled, so the event is queued: it is raised once the memo has finished scrolling.
    connect(
        verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
        [this] {
            if (OnVScroll) OnVScroll(this);
        },
        Qt::QueuedConnection);
    connect(
        horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
        [this] {
            if (OnHScroll) OnHScroll(this);
        },
        Qt::QueuedConnection);
}

std::int16_t TSMemo::CaretLine() {
    const int block = document()->findBlock(textCursor().selectionStart()).blockNumber();
    FCaretLine =
        static_cast<std::int16_t>(std::clamp(block, 0, int{std::numeric_limits<std::int16_t>::max()}));
    return FCaretLine;
}

int TSMemo::LineCount() const {
    const QTextDocument* doc = document();
    int count = doc->blockCount();
    if (doc->lastBlock().length() <= 1) --count; // only the block's end mark: an empty last line
    return count;
}

QStringList TSMemo::Lines() const {
    QStringList lines;
    const int count = LineCount();
    lines.reserve(count);
    QTextBlock block = document()->firstBlock();
    for (int i = 0; i < count; ++i, block = block.next())
        lines.append(block.text());
    return lines;
}

void TSMemo::SetLines(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    // An empty last line needs a line after it, which Lines() then leaves uncounted.
    if (!lines.isEmpty() && lines.back().isEmpty()) text += QLatin1Char('\n');
    setPlainText(text);
}
