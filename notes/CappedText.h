#pragma once
// Text limits counted in user-perceived characters (grapheme clusters), not in UTF-16 units: a name
// in any script keeps its full length and is never cut inside a character.
#include <QString>
#include <QValidator>

// Number of user-perceived characters in the text.
int CharacterCount(const QString& text);
// The text up to its first `capacity` characters.
QString CutToCharacters(const QString& text, int capacity);

// Makes a QLineEdit hold at most `capacity` characters, the way a maximum length does: a keystroke
// that would exceed it is refused, and of a longer paste only what fits is kept.
class TCapacityValidator : public QValidator {
    Q_OBJECT
public:
    TCapacityValidator(int capacity, QObject* owner);

    State validate(QString& input, int& pos) const override;
    int Capacity() const { return FCapacity; }

private:
    int FCapacity;
    mutable QString FLastAccepted;
};
