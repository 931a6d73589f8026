#pragma once
// Text limits counted in user-perceived characters (grapheme clusters), not in UTF-16 units: a name
// in any script keeps its full length and is never cut inside a character.
#include <QString>
#include <QValidator>

class QLineEdit;

// Number of user-perceived characters in the text.
int characterCount(const QString& text);
// The text up to its first `capacity` characters.
QString cutToCharacters(const QString& text, int capacity);

// The most code points one character may hold: 30 combining marks on a letter (the longest run Unicode's
// stream-safe text format allows) and room for every emoji sequence, yet no unbounded pile of marks.
inline constexpr int CharacterCodePointLimit = 32;
// True when no character of the text holds more than CharacterCodePointLimit code points.
bool charactersWithinLimit(const QString& text);

// Text as a single-line field keeps it: each line break (CR LF counting as one), tab and other control
// character becomes one space.
QString singleLine(const QString& text);

// Makes a QLineEdit hold at most `capacity` characters, the way a maximum length does: a keystroke
// that would exceed it is refused, and of a longer insertion only what fits goes in at the caret, the
// text before and after the caret staying whole. Inserted text is made single-line first.
class CapacityValidator : public QValidator {
    Q_OBJECT
public:
    // When `owner` is a QLineEdit the validator follows its caret and selection, so it knows where the
    // next insertion goes.
    CapacityValidator(int capacity, QObject* owner);

    State validate(QString& input, int& pos) const override;
    int capacity() const { return m_capacity; }

private:
    struct Parts {
        QString head, inserted, tail;
    };
    Parts splitInsertion(const QString& input) const;
    bool fits(const QString& text) const;
    void followEdit();

    int m_capacity;
    QLineEdit* m_edit = nullptr;
    mutable QString m_lastAccepted;
    // The part of FLastAccepted the next insertion replaces: the selection, or the caret when empty.
    mutable qsizetype m_replaceStart = 0, m_replaceEnd = 0;
};
