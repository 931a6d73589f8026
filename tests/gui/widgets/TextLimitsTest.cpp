// Character counting and cutting for the record's capacities.
#include "gui/widgets/CappedText.h"
#include "support/NotesSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CappedText, CountsWhatTheUserSeesAsOneCharacter) {
    struct Case {
        QString text;
        int count;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("Nguyễn Łukasz"), 13},
        {QStringLiteral("Nguye\u0302\u0303n"), 6}, // the same letter built from combining marks
        {QStringLiteral("𠮷田"), 2},               // a character outside the basic plane
        {QStringLiteral("🇪🇸"), 1},                 // a flag is two code points
    };
    for (const Case& c : cases)
        EXPECT_EQ(characterCount(c.text), c.count) << c.text.toStdString();
}

TEST(CappedText, CutKeepsWholeCharacters) {
    const QString thirty(30, QLatin1Char('a'));
    struct Case {
        QString text;
        int capacity;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 31, QStringLiteral("abc")},
        {thirty + QStringLiteral("𠮷𠮷"), 31, thirty + QStringLiteral("𠮷")},
        {QStringLiteral("abce\u0301x"), 4, QStringLiteral("abce\u0301")},
        {QStringLiteral("🇪🇸🇵🇱"), 1, QStringLiteral("🇪🇸")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutToCharacters(c.text, c.capacity), c.kept) << c.text.toStdString();
}

// The validator sees the whole text after each edit, as QLineEdit hands it over.
TEST(CappedText, ValidatorActsLikeAMaximumLength) {
    CapacityValidator validator(5, nullptr);
    const auto edit = [&](QString text, int pos) {
        const QValidator::State state = validator.validate(text, pos);
        return std::make_tuple(state, text, pos);
    };
    using S = QValidator;
    EXPECT_EQ(edit(QStringLiteral("abcd"), 4), std::make_tuple(S::Acceptable, QStringLiteral("abcd"), 4));
    // a paste at the end keeps what fits, whole characters only
    EXPECT_EQ(edit(QStringLiteral("abcd𠮷𠮷"), 8),
              std::make_tuple(S::Acceptable, QStringLiteral("abcd𠮷"), 6));
    // full: a keystroke in the middle or a lone surrogate at the end is refused
    EXPECT_EQ(std::get<0>(edit(QStringLiteral("abXcd𠮷"), 3)), S::Invalid);
    EXPECT_EQ(std::get<0>(edit(QStringLiteral("abcd𠮷") + QChar(0xD842), 7)), S::Invalid);
    // a paste in the middle is cut, the old tail stays
    EXPECT_EQ(edit(QStringLiteral("aXYZbcd𠮷"), 4),
              std::make_tuple(S::Invalid, QStringLiteral("aXYZbcd𠮷"), 4));
    EXPECT_EQ(edit(QStringLiteral("abd𠮷"), 2), std::make_tuple(S::Acceptable, QStringLiteral("abd𠮷"), 2));
    EXPECT_EQ(edit(QStringLiteral("aXYZbd𠮷"), 4),
              std::make_tuple(S::Acceptable, QStringLiteral("aXbd𠮷"), 2));
}

} // namespace
