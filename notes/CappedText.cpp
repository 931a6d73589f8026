#include "CappedText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
// Code-unit position just after the first `count` characters, or the text's length.
qsizetype EndOfCharacters(const QString& text, int count) {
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
qsizetype BackToBoundary(const QString& text, qsizetype position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary()) return position;
    return std::max<qsizetype>(0, finder.toPreviousBoundary());
}
} // namespace

int CharacterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString CutToCharacters(const QString& text, int capacity) {
    return text.left(EndOfCharacters(text, capacity));
}

TCapacityValidator::TCapacityValidator(int capacity, QObject* owner)
    : QValidator(owner)
    , FCapacity(capacity) {}

QValidator::State TCapacityValidator::validate(QString& input, int& pos) const {
    if (CharacterCount(input) <= FCapacity) {
        FLastAccepted = input;
        return Acceptable;
    }
    // Find what the edit just inserted: the part between what is shared with the last accepted text at
    // the front and at the back, each ending on a character boundary of the new text.
    const QString& last = FLastAccepted;
    const qsizetype shorter = std::min(last.size(), input.size());
    qsizetype front = 0;
    while (front < shorter && last[front] == input[front])
        ++front;
    front = BackToBoundary(input, front);
    qsizetype back = 0;
    while (back < shorter - front && last[last.size() - 1 - back] == input[input.size() - 1 - back])
        ++back;
    // Rounding down lets the shared tail take a piece of the insertion rather than split a character.
    const qsizetype backStart = std::max(front, BackToBoundary(input, input.size() - back));

    const QString head = input.left(front);
    const QString tail = input.mid(backStart);
    const QString inserted = input.mid(front, backStart - front);
    const int room = FCapacity - CharacterCount(head + tail);
    if (room <= 0) return Invalid;
    QString kept = CutToCharacters(inserted, room);
    QString result = head + kept + tail;
    // Joining can merge characters; drop from the insertion until the whole fits.
    while (!kept.isEmpty() && CharacterCount(result) > FCapacity) {
        kept = CutToCharacters(kept, CharacterCount(kept) - 1);
        result = head + kept + tail;
    }
    if (kept.isEmpty() || CharacterCount(result) > FCapacity) return Invalid;
    input = result;
    pos = static_cast<int>(head.size() + kept.size());
    FLastAccepted = input;
    return Acceptable;
}
