#include "gui/widgets/CappedText.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
// Code-unit position just after the first `count` characters, or the text's length.
qsizetype endOfCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return end;
}

// Moves a position back onto the nearest character boundary of the text.
qsizetype backToBoundary(const QString& text, qsizetype position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary()) return position;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}

bool breaksLine(char32_t c) {
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x85 || c == 0x0B || c == 0x0C;
}
} // namespace

int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString cutToCharacters(const QString& text, int capacity) {
    return text.left(endOfCharacters(text, capacity));
}

bool charactersWithinLimit(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end >= 0; start = end, end = finder.toNextBoundary())
        if (QStringView(text).mid(start, end - start).toUcs4().size() > CharacterCodePointLimit) return false;
    return true;
}

QString singleLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue; // the LF stands for both
        const bool control = c.category() == QChar::Other_Control || breaksLine(c.unicode());
        line += control ? QChar(u' ') : c;
    }
    return line;
}

CapacityValidator::CapacityValidator(int capacity, QObject* owner)
    : QValidator(owner)
    , m_capacity(capacity)
    , m_edit(qobject_cast<QLineEdit*>(owner)) {
    if (!m_edit) return;
    connect(m_edit, &QLineEdit::cursorPositionChanged, this, &CapacityValidator::followEdit);
    connect(m_edit, &QLineEdit::selectionChanged, this, &CapacityValidator::followEdit);
}

void CapacityValidator::followEdit() {
    if (m_edit->text() != m_lastAccepted) return; // in the middle of a change
    if (m_edit->hasSelectedText()) {
        m_replaceStart = m_edit->selectionStart();
        m_replaceEnd = m_edit->selectionEnd();
    } else {
        m_replaceStart = m_replaceEnd = m_edit->cursorPosition();
    }
}

bool CapacityValidator::fits(const QString& text) const {
    return characterCount(text) <= m_capacity && charactersWithinLimit(text);
}

CapacityValidator::Parts CapacityValidator::splitInsertion(const QString& input) const {
    const QString& last = m_lastAccepted;
    // Known from the edit: what stood before and after the caret or selection.
    if (m_edit && m_replaceEnd <= last.size()) {
        const QStringView head = QStringView(last).left(m_replaceStart);
        const QStringView tail = QStringView(last).mid(m_replaceEnd);
        if (input.size() >= head.size() + tail.size() && input.startsWith(head) && input.endsWith(tail))
            return {head.toString(), input.mid(head.size(), input.size() - head.size() - tail.size()),
                    tail.toString()};
    }
    // Otherwise the insertion is what lies between the parts shared with the last text at the front and at
    // the back, each ending on a character boundary of the new text.
    const qsizetype shorter = std::min(last.size(), input.size());
    qsizetype front = 0;
    while (front < shorter && last[front] == input[front])
        ++front;
    front = backToBoundary(input, front);
    qsizetype back = 0;
    while (back < shorter - front && last[last.size() - 1 - back] == input[input.size() - 1 - back])
        ++back;
    // Rounding down lets the shared tail take a piece of the insertion rather than split a character.
    const qsizetype backStart = std::max(front, backToBoundary(input, input.size() - back));
    return {input.left(front), input.mid(front, backStart - front), input.mid(backStart)};
}

QValidator::State CapacityValidator::validate(QString& input, int& pos) const {
    const Parts parts = splitInsertion(input);
    const QString inserted = singleLine(parts.inserted);
    QString result = parts.head + inserted + parts.tail;
    QString kept = inserted;
    if (!fits(result)) {
        const int room = m_capacity - characterCount(parts.head + parts.tail);
        if (room <= 0) return Invalid;
        kept = cutToCharacters(inserted, room);
        result = parts.head + kept + parts.tail;
        // Joining can merge characters; drop from the insertion until the whole fits.
        while (!kept.isEmpty() && !fits(result)) {
            kept = cutToCharacters(kept, characterCount(kept) - 1);
            result = parts.head + kept + parts.tail;
        }
        if (kept.isEmpty() || !fits(result)) return Invalid;
    }
    if (result != input) {
        input = result;
        pos = static_cast<int>(parts.head.size() + kept.size());
    }
    m_lastAccepted = input;
    m_replaceStart = m_replaceEnd = pos;
    return Acceptable;
}
