/*
 * Turns ten factor scores and a green share into the lines of an advice text. The share picks a
 * band, the scores pick at most one variant in each of nine groups, and the band's store supplies
 * the lines for each resulting key. The rule helpers return a bare variant number, with 0 for no
 * page, and selectPages collects them in group order for assemble to look up and append. The
 * functions keep no state of their own, so the same band and scores give the same selection.
 */
#include "core/advice/AdviceText.h"

#include "core/model/Rounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace AdviceText {
using namespace Factors;

namespace {

// Both ends are included. Scores outside 0 to 3 are not rejected anywhere in these rules; they
// simply match no range.
bool in(std::int16_t value, std::int16_t low, std::int16_t high) {
    return value >= low && value <= high;
}

bool upperBand(Band band) {
    return band == Band::Band6080 || band == Band::Band80100;
}

// Returns a page for any input, so group 1 is never missing from a selection. Only a score of 3
// counts against the patient here, and a blank is treated like 0 to 2: saliva 3 with a blank
// fluoride gives 1.2, while saliva 2 with fluoride 2 gives 1.4.
PageKey openingPage(const FactorValues& v) {
    const auto saliva = v[indexOf(SalivaSecretion)];
    const auto fluoride = v[indexOf(FluorideProgram)];
    if (saliva == 3 && fluoride == 3) return {1, 1};
    if (saliva == 3 && (in(fluoride, 0, 2) || fluoride == Blank)) return {1, 2};
    if (fluoride == 3 && (in(saliva, 0, 2) || saliva == Blank)) return {1, 3};
    return {1, 4};
}

// Diet and bacteria share one pattern of a pair of scores; variant 0 means no page.
std::uint8_t pairVariant(std::int16_t a, std::int16_t b) {
    // Two low scores need no advice. Variant 1 covers both scores being high, 2 only the first and
    // 3 only the second, so the order of the arguments matters: (3, 0) gives 2 and (0, 3) gives 3.
    if (in(a, 0, 1) && in(b, 0, 1)) return 0;
    if (in(a, 2, 3) && in(b, 2, 3)) return 1;
    if (in(a, 2, 3) && in(b, 0, 1)) return 2;
    if (in(b, 2, 3) && in(a, 0, 1)) return 3;
    // One blank is enough for variant 4, whatever the other score is: (3, Blank) asks for an
    // evaluation instead of reporting the high score. What is left after this are scores outside 0
    // to 3, which get no page.
    if (a == Blank || b == Blank) return 4;
    return 0;
}

std::uint8_t bacteria(Band band, const FactorValues& v) {
    const auto plaque = v[indexOf(PlaqueAmount)];
    const auto mutans = v[indexOf(MutansStreptococci)];
    // The low-risk stores say nothing about bacteria until the mutans count is known.
    if (upperBand(band) && mutans == Blank) return 0;
    // In the two upper bands a blank plaque score still leads to variant 4 once the mutans score
    // is known; in the other bands either blank does.
    return pairVariant(plaque, mutans);
}

// Variant numbers have a meaning only within a band's store: 2 stands for a blank score in the
// upper two bands but for a score of 2 in the others. In the lower three the numbering runs
// against the score, from 3 giving 1 to 0 giving 4. Blank has to differ from 0 to 3, or the switch
// would hold a duplicate case label and not compile.
std::uint8_t fluoride(Band band, std::int16_t value) {
    if (upperBand(band)) return value == 3 ? 1 : value == Blank ? 2 : 0;
    switch (value) {
    case 3:
        return 1;
    case 2:
        return 2;
    case 1:
        return 3;
    case 0:
        return 4;
    case Blank:
        return 5;
    default:
        return 0;
    }
}

// Scores 2 and 3 share one page, and 0 adds none. A blank asks for a measurement in the three
// lower bands, one band more than the buffer rule does.
std::uint8_t secretion(Band band, std::int16_t value) {
    if (in(value, 2, 3)) return 1;
    if (value == 1) return 2;
    if (value == Blank && !upperBand(band)) return 3;
    return 0;
}

// A blank gives a page in the two lowest bands only; in Band4060 it adds nothing, although a blank
// secretion score still does there.
std::uint8_t buffer(Band band, std::int16_t value) {
    if (in(value, 1, 2)) return 1;
    if (value == Blank && (band == Band::Band0020 || band == Band::Band2040)) return 2;
    return 0;
}

// Only raised judgements get a page, so 0, 1 and a blank leave group 8 out.
std::uint8_t judgement(std::int16_t value) {
    return value == 2 ? 1 : value == 3 ? 2 : 0;
}

} // namespace

// Copies the list of views, not the characters, so the text behind them must outlive the result,
// as string literals do. An unknown key gives an empty list without any error. A store must not
// pass itself while its own static table is still being built, since re-entering that
// initialisation is undefined.
std::vector<std::string_view> sameLinesAs(const std::vector<Page>& band, PageKey key) {
    for (const Page& page : band)
        if (page.key == key) return page.lines;
    return {};
}

// The last band leaves the switch and shares the final return, so the function returns a store for
// any value while the compiler can still warn about an enumerator without a case.
const std::vector<Page>& pages(Band band) {
    switch (band) {
    case Band::Band0020:
        return pages0020();
    case Band::Band2040:
        return pages2040();
    case Band::Band4060:
        return pages4060();
    case Band::Band6080:
        return pages6080();
    case Band::Band80100:
        break;
    }
    return pages80100();
}

// The result points into the store itself, which works because pages() returns a reference and the
// loop variable is one too; a copy in either place would leave the pointer dangling.
const Page* findPage(Band band, PageKey key) {
    for (const Page& page : pages(band))
        if (page.key == key) return &page;
    return nullptr;
}

QString caption(PageKey key) {
    return QStringLiteral("%1.%2").arg(key.group).arg(key.variant);
}

// The two digits are joined without a separator, so names stay distinct only while group and
// variant have one digit each: 1 with 11 and 11 with 1 would both give Memo111.
QString memoName(PageKey key) {
    return QStringLiteral("Memo%1%2").arg(key.group).arg(key.variant);
}

Selection selectPages(Band band, const FactorValues& v) {
    Selection chosen;
    // Nine calls follow for the nine slots in keys, and nothing checks the bound, so a tenth group
    // needs a larger array. Skipping variant 0 keeps the chosen keys contiguous from index 0 to
    // count - 1.
    const auto add = [&chosen](std::uint8_t group, std::uint8_t variant) {
        if (variant != 0) chosen.keys[chosen.count++] = {group, variant};
    };
    // With all scores 0, Band0020 yields 1.4, 2.1, 5.4 and 9.1, while Band6080 yields only 1.4,
    // 2.1 and 9.1 because its fluoride rule ignores a 0.
    const PageKey opening = openingPage(v);
    add(opening.group, opening.variant);
    add(2, 1);
    add(3, pairVariant(v[indexOf(DietContents)], v[indexOf(DietFrequency)]));
    add(4, bacteria(band, v));
    add(5, fluoride(band, v[indexOf(FluorideProgram)]));
    add(6, secretion(band, v[indexOf(SalivaSecretion)]));
    add(7, buffer(band, v[indexOf(SalivaBufferCapacity)]));
    add(8, judgement(v[indexOf(ClinicalJudgement)]));
    add(9, 1);
    return chosen;
}

// Adds to whatever target already holds; a caller wanting only this advice has to pass an empty
// list. For Band0020 with all scores 0 the pages have 2, 3, 2 and 13 lines, which with three
// separators makes 23 entries.
void assemble(Band band, const FactorValues& values, QStringList& target) {
    const Selection chosen = selectPages(band, values);
    for (std::size_t i = 0; i < chosen.count; ++i) {
        if (i > 0) target.append(QStringLiteral(" "));
        // The size is passed along because a string_view need not end in a null character.
        if (const Page* page = findPage(band, chosen.keys[i]))
            for (const std::string_view line : page->lines)
                target.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
}

Band riskBand(double greenShare) {
    // A share that is no number says nothing about the patient's chance: advise as for the worst.
    if (!std::isfinite(greenShare)) return Band::Band0020;
    // Rounding comes before the comparison, so the limits apply to whole percents: 20.5 becomes 20
    // and stays in Band0020, while 20.6 becomes 21 and moves to Band2040. There is no check
    // against 0 or 100; a slightly negative share lands in the first band and one just above 100
    // in the last.
    const int rounded = Rounding::roundHalfEven(greenShare);
    if (rounded <= 20) return Band::Band0020;
    if (rounded <= 40) return Band::Band2040;
    if (rounded <= 60) return Band::Band4060;
    if (rounded <= 80) return Band::Band6080;
    return Band::Band80100;
}

// The text at position i becomes the score at index i, so the caller must supply the texts in the
// order of Factors::indexOf.
FactorValues valuesFromTexts(const std::array<QString, 10>& texts) {
    FactorValues values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = texts[i].toStdString();
        std::int16_t value = Blank;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse must succeed and use up the whole text. For "2x" from_chars has already stored
        // 2, so the value has to be set back to Blank; " 2" and "+2" fail at once, and "40000"
        // does not fit in 16 bits. A plain "7" passes, as the range of scores is not checked here.
        if (error != std::errc{} || end != text.data() + text.size() || text.empty()) value = Blank;
        values[i] = value;
    }
    return values;
}

} // namespace AdviceText
