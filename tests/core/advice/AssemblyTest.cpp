// Which paragraphs each band's store chooses, in which order, and how the text is put together.
#include "core/advice/AdviceText.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using AdviceText::Band;
using AdviceText::FactorValues;
using AdviceText::PageKey;
using namespace Factors; // factor numbers

namespace {

// Keeps the table below narrow. Blank is not the same as a score of 0: in band 0-20 a fluoride
// program of 0 chooses page 5.4, a blank one 5.5.
constexpr std::int16_t B = AdviceText::Blank;

// Group 0 stands for no page and gives the same "-" the table uses; group 4 with variant 2 gives
// "4.2".
std::string keyText(PageKey key) {
    return key.group == 0 ? "-" : std::to_string(key.group) + "." + std::to_string(key.variant);
}

// Keeps the order of the selection, so comparing the result checks the sequence as well as the
// pages. An empty selection gives an empty string.
std::string keys(const AdviceText::Selection& chosen) {
    std::string text;
    for (const PageKey key : chosen)
        text += (text.empty() ? "" : " ") + keyText(key);
    return text;
}

// The page chosen for one group, "-" when none.
std::string groupPage(Band band, const FactorValues& values, int group) {
    // Stops at the first page of the group, so a second page of the same group would not show
    // here; the tests that compare whole selections would reveal it.
    for (const PageKey key : AdviceText::selectPages(band, values))
        if (key.group == group) return keyText(key);
    return "-";
}

// Factors not named stay at 1, so with({}) is ten ones. A case therefore also depends on that 1
// wherever its group looks at a factor it does not name.
FactorValues with(std::initializer_list<std::pair<Factor, std::int16_t>> scores) {
    FactorValues values{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (const auto& [at, score] : scores)
        values[indexOf(at)] = score;
    return values;
}

// Expected page per band: 0-20, 20-40, 40-60, 60-80, 80-100.
using PerBand = std::array<const char*, 5>;

// One row of the table: the scores, and the page that a single group must give in each band. Pages
// of other groups are ignored. The expected column is picked by the numeric value of the band, so
// the columns must stay in the order of the Band enum.
struct GroupCase {
    int group;
    FactorValues values;
    PerBand expected;
};

// In the row with plaque amount 3 and a blank mutans count, group 4 gives page 4.4 in the three
// lower bands and nothing in the two upper ones. Groups 2 and 9 have no rows; their pages are
// covered by the tests that compare whole selections and texts.
const std::vector<GroupCase> groupCases = {
    // Opening: saliva secretion and fluoride program.
    {1, with({{SalivaSecretion, 3}, {FluorideProgram, 3}}), {"1.1", "1.1", "1.1", "1.1", "1.1"}},
    {1, with({{SalivaSecretion, 3}, {FluorideProgram, 0}}), {"1.2", "1.2", "1.2", "1.2", "1.2"}},
    {1, with({{SalivaSecretion, 3}, {FluorideProgram, 2}}), {"1.2", "1.2", "1.2", "1.2", "1.2"}},
    {1, with({{SalivaSecretion, 3}, {FluorideProgram, B}}), {"1.2", "1.2", "1.2", "1.2", "1.2"}},
    {1, with({{SalivaSecretion, 0}, {FluorideProgram, 3}}), {"1.3", "1.3", "1.3", "1.3", "1.3"}},
    {1, with({{SalivaSecretion, B}, {FluorideProgram, 3}}), {"1.3", "1.3", "1.3", "1.3", "1.3"}},
    {1, with({{SalivaSecretion, 2}, {FluorideProgram, 2}}), {"1.4", "1.4", "1.4", "1.4", "1.4"}},
    {1, with({{SalivaSecretion, B}, {FluorideProgram, B}}), {"1.4", "1.4", "1.4", "1.4", "1.4"}},
    // Diet: contents and frequency; a blank partner wins over a high score.
    {3, with({{DietContents, 0}, {DietFrequency, 0}}), {"-", "-", "-", "-", "-"}},
    {3, with({{DietContents, 1}, {DietFrequency, 1}}), {"-", "-", "-", "-", "-"}},
    {3, with({{DietContents, 2}, {DietFrequency, 3}}), {"3.1", "3.1", "3.1", "3.1", "3.1"}},
    {3, with({{DietContents, 3}, {DietFrequency, 0}}), {"3.2", "3.2", "3.2", "3.2", "3.2"}},
    {3, with({{DietContents, 1}, {DietFrequency, 2}}), {"3.3", "3.3", "3.3", "3.3", "3.3"}},
    {3, with({{DietContents, 2}, {DietFrequency, B}}), {"3.4", "3.4", "3.4", "3.4", "3.4"}},
    {3, with({{DietContents, B}, {DietFrequency, 0}}), {"3.4", "3.4", "3.4", "3.4", "3.4"}},
    {3, with({{DietContents, 0}, {DietFrequency, B}}), {"3.4", "3.4", "3.4", "3.4", "3.4"}},
    // Bacteria: the upper bands stay silent while the mutans count is blank.
    {4, with({{PlaqueAmount, 0}, {MutansStreptococci, 1}}), {"-", "-", "-", "-", "-"}},
    {4, with({{PlaqueAmount, 3}, {MutansStreptococci, 2}}), {"4.1", "4.1", "4.1", "4.1", "4.1"}},
    {4, with({{PlaqueAmount, 2}, {MutansStreptococci, 0}}), {"4.2", "4.2", "4.2", "4.2", "4.2"}},
    {4, with({{PlaqueAmount, 1}, {MutansStreptococci, 3}}), {"4.3", "4.3", "4.3", "4.3", "4.3"}},
    {4, with({{PlaqueAmount, 3}, {MutansStreptococci, B}}), {"4.4", "4.4", "4.4", "-", "-"}},
    {4, with({{PlaqueAmount, 0}, {MutansStreptococci, B}}), {"4.4", "4.4", "4.4", "-", "-"}},
    {4, with({{PlaqueAmount, B}, {MutansStreptococci, B}}), {"4.4", "4.4", "4.4", "-", "-"}},
    {4, with({{PlaqueAmount, B}, {MutansStreptococci, 0}}), {"4.4", "4.4", "4.4", "4.4", "4.4"}},
    {4, with({{PlaqueAmount, B}, {MutansStreptococci, 3}}), {"4.4", "4.4", "4.4", "4.4", "4.4"}},
    // Fluoride program.
    {5, with({{FluorideProgram, 3}}), {"5.1", "5.1", "5.1", "5.1", "5.1"}},
    {5, with({{FluorideProgram, 2}}), {"5.2", "5.2", "5.2", "-", "-"}},
    {5, with({{FluorideProgram, 1}}), {"5.3", "5.3", "5.3", "-", "-"}},
    {5, with({{FluorideProgram, 0}}), {"5.4", "5.4", "5.4", "-", "-"}},
    {5, with({{FluorideProgram, B}}), {"5.5", "5.5", "5.5", "5.2", "5.2"}},
    // Saliva secretion.
    {6, with({{SalivaSecretion, 3}}), {"6.1", "6.1", "6.1", "6.1", "6.1"}},
    {6, with({{SalivaSecretion, 2}}), {"6.1", "6.1", "6.1", "6.1", "6.1"}},
    {6, with({{SalivaSecretion, 1}}), {"6.2", "6.2", "6.2", "6.2", "6.2"}},
    {6, with({{SalivaSecretion, 0}}), {"-", "-", "-", "-", "-"}},
    {6, with({{SalivaSecretion, B}}), {"6.3", "6.3", "6.3", "-", "-"}},
    // Buffer capacity.
    {7, with({{SalivaBufferCapacity, 2}}), {"7.1", "7.1", "7.1", "7.1", "7.1"}},
    {7, with({{SalivaBufferCapacity, 1}}), {"7.1", "7.1", "7.1", "7.1", "7.1"}},
    {7, with({{SalivaBufferCapacity, 0}}), {"-", "-", "-", "-", "-"}},
    {7, with({{SalivaBufferCapacity, B}}), {"7.2", "7.2", "-", "-", "-"}},
    // Clinical judgement: its start value 1 never adds a paragraph.
    {8, with({{ClinicalJudgement, 0}}), {"-", "-", "-", "-", "-"}},
    {8, with({{ClinicalJudgement, 1}}), {"-", "-", "-", "-", "-"}},
    {8, with({{ClinicalJudgement, 2}}), {"8.1", "8.1", "8.1", "8.1", "8.1"}},
    {8, with({{ClinicalJudgement, 3}}), {"8.2", "8.2", "8.2", "8.2", "8.2"}},
    {8, with({{ClinicalJudgement, B}}), {"-", "-", "-", "-", "-"}},
};

// groupPage() returns a std::string, so the comparison with the table's character pointers goes by
// content. The case number in the message counts rows from 0.
TEST(AdviceSelection, EachGroupFollowsItsBandColumn) {
    for (std::size_t i = 0; i < groupCases.size(); ++i) {
        const GroupCase& c = groupCases[i];
        for (const Band band : AdviceText::AllBands)
            EXPECT_EQ(groupPage(band, c.values, c.group), c.expected[static_cast<std::size_t>(band)])
                << "case " << i << ", group " << c.group << ", band " << static_cast<int>(band);
    }
}

TEST(AdviceSelection, CariesExperienceAndRelatedDiseasesTakeNoPart) {
    // These scores make the diet, bacteria and fluoride groups choose pages, so an influence of
    // the two factors would have something to change. Both start at 1, which is why the loop below
    // tries only the other scores and blank.
    const FactorValues base = with({{DietContents, 3}, {PlaqueAmount, B}, {FluorideProgram, 0}});
    for (const Band band : AdviceText::AllBands) {
        const std::string expected = keys(AdviceText::selectPages(band, base));
        for (const std::int16_t score : {std::int16_t{0}, std::int16_t{2}, std::int16_t{3}, B}) {
            FactorValues changed = base;
            changed[indexOf(CariesExperience)] = score;
            changed[indexOf(RelatedDiseases)] = score;
            EXPECT_EQ(keys(AdviceText::selectPages(band, changed)), expected);
        }
    }
}

// Only the first two factors keep a score; the eight that the selection consults are blank.
FactorValues allConsultedBlank() {
    return {2, 1, B, B, B, B, B, B, B, B};
}

// The lower band chooses a page for each blank it asks about. In band 60-80 groups 4, 6 and 7 stay
// silent and the fluoride group falls back from 5.5 to 5.2, which leaves five pages instead of
// eight.
TEST(AdviceSelection, AllConsultedFactorsBlank) {
    EXPECT_EQ(keys(AdviceText::selectPages(Band::Band0020, allConsultedBlank())),
              "1.4 2.1 3.4 4.4 5.5 6.3 7.2 9.1");
    EXPECT_EQ(keys(AdviceText::selectPages(Band::Band6080, allConsultedBlank())), "1.4 2.1 3.4 5.2 9.1");
}

// The text the rules promise: the chosen pages' lines, a one-space line between pages.
QStringList expectedText(Band band, std::initializer_list<PageKey> keys) {
    // The keys come from the test and not from selectPages(), so a wrong choice cannot slip into
    // the expected text as well.
    QStringList lines;
    for (const PageKey key : keys) {
        if (!lines.isEmpty()) lines.append(QStringLiteral(" "));
        // The result of findPage() is used unchecked, so each key passed in must exist in that
        // band's store.
        for (const std::string_view line : AdviceText::findPage(band, key)->lines)
            lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    return lines;
}

TEST(AdviceAssembly, CopiesChosenPagesWithSeparatorsBetween) {
    QStringList text;
    AdviceText::assemble(Band::Band0020, allConsultedBlank(), text);
    EXPECT_EQ(text,
              expectedText(Band::Band0020, {{1, 4}, {2, 1}, {3, 4}, {4, 4}, {5, 5}, {6, 3}, {7, 2}, {9, 1}}));
    // Eight pages have seven separators between them, so 27 of the 34 lines are the pages' own.
    EXPECT_EQ(text.size(), 34);
    EXPECT_EQ(text.back(), QStringLiteral("  color que pueden requerir nuevas obturaciones."));

    // No diet paragraph leaves no separator behind either.
    QStringList quiet;
    // Diet 1 and 1, plaque 0 with mutans 1, and saliva and buffer 0 each choose nothing. Fluoride
    // and clinical judgement stay at their 1, which is silent in this band too. Three pages
    // remain, with two separators.
    AdviceText::assemble(Band::Band80100,
                         with({{DietContents, 1},
                               {DietFrequency, 1},
                               {PlaqueAmount, 0},
                               {SalivaSecretion, 0},
                               {SalivaBufferCapacity, 0}}),
                         quiet);
    EXPECT_EQ(quiet, expectedText(Band::Band80100, {{1, 4}, {2, 1}, {9, 1}}));
}

TEST(AdviceAssembly, OnlyAppendsToTheTarget) {
    QStringList text{QStringLiteral("kept")};
    AdviceText::assemble(Band::Band4060, allConsultedBlank(), text);
    // No separator stands between the kept line and the first page: it belongs between pages only,
    // even when the target already holds text.
    QStringList expected{QStringLiteral("kept")};
    expected += expectedText(Band::Band4060, {{1, 4}, {2, 1}, {3, 4}, {4, 4}, {5, 5}, {6, 3}, {9, 1}});
    EXPECT_EQ(text, expected);
}

TEST(AdviceAssembly, EmptyLinesAndTrailingSpacesOfTheClosingSurvive) {
    QStringList text;
    AdviceText::assemble(Band::Band0020, with({}), text);
    // Stops the test before the closing is cut out and indexed, which needs 13 lines.
    ASSERT_GE(text.size(), 13);
    // Counting from the end keeps the indexes below independent of how many lines the earlier
    // pages take.
    const QStringList closing = text.mid(text.size() - 13);
    // QString() equals an empty string but not the one-space separator, so this tells a real empty
    // line of the page from a separator.
    EXPECT_EQ(closing[4], QString());
    EXPECT_EQ(closing[9], QString());
    // The space at the end of the literal is part of the expected text; trimming it here or in the
    // store would make the test fail.
    EXPECT_EQ(closing[0],
              QStringLiteral("  En el momento de decidir los factores etiológicos que deben reducirse, "));
    EXPECT_EQ(
        closing[11],
        QStringLiteral("  problemas como la fractura de dientes u obturaciones, o las alteraciones de "));
}

// Every combination of the eight consulted factors, blanks included.
template <typename Visit> void forEveryCombination(Visit visit) {
    // Seven factors with five values and one with four make 5^7 * 4 = 312,500 visits for each
    // call. The short scale is for the buffer capacity, which is not given a 3 here.
    constexpr std::array<std::int16_t, 5> full = {0, 1, 2, 3, B};
    constexpr std::array<std::int16_t, 4> shortScale = {0, 1, 2, B};
    // The two factors that are not consulted stay at 1, since trying their scores would only
    // multiply the work. The same array is overwritten for each visit, so a visitor that wants to
    // keep the values must copy them.
    FactorValues v{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (auto a : full)
        for (auto b : full)
            for (auto c : full)
                for (auto d : full)
                    for (auto e : full)
                        for (auto f : full)
                            for (auto g : shortScale)
                                for (auto h : full) {
                                    v[indexOf(DietContents)] = a;
                                    v[indexOf(DietFrequency)] = b;
                                    v[indexOf(PlaqueAmount)] = c;
                                    v[indexOf(MutansStreptococci)] = d;
                                    v[indexOf(FluorideProgram)] = e;
                                    v[indexOf(SalivaSecretion)] = f;
                                    v[indexOf(SalivaBufferCapacity)] = g;
                                    v[indexOf(ClinicalJudgement)] = h;
                                    visit(v);
                                }
}

TEST(AdviceAssembly, LongestTextPerStoreAndEveryPageReachable) {
    // The most lines a text can have in each band, separators included, in the order of the Band
    // enum. A change to the page texts or to the selection rules can move these numbers.
    const std::array<std::size_t, 5> longest = {55, 54, 52, 42, 39};
    for (const Band band : AdviceText::AllBands) {
        // Indexed by group and variant, both of which must stay below 10. Entries start at 0, so a
        // 0 later means that the store has no lines under that key.
        std::array<std::array<std::size_t, 10>, 10> lineCount{};
        for (const auto& page : AdviceText::pages(band))
            lineCount[page.key.group][page.key.variant] = page.lines.size();
        std::array<std::array<bool, 10>, 10> reached{};
        std::size_t most = 0;
        std::size_t missing = 0;
        forEveryCombination([&](const FactorValues& values) {
            const auto chosen = AdviceText::selectPages(band, values);
            // Starts with the separators, one fewer than the pages: eight pages give 7. At least
            // one page must be chosen, as 0 - 1 would wrap to a huge number and spoil the maximum.
            std::size_t lines = chosen.count - 1;
            for (const PageKey key : chosen) {
                const std::size_t count = lineCount[key.group][key.variant];
                // Adds 1 for a chosen key without a page. The total is checked once after all
                // combinations, so one bad key does not print thousands of failures.
                missing += count == 0;
                lines += count;
                reached[key.group][key.variant] = true;
            }
            most = std::max(most, lines);
        });
        EXPECT_EQ(missing, 0u) << "band " << static_cast<int>(band);
        EXPECT_EQ(most, longest[static_cast<std::size_t>(band)]) << "band " << static_cast<int>(band);
        // The opposite check to the one for missing pages: each page in the store must be chosen
        // by at least one combination, so no text is left that can never be printed.
        for (const auto& page : AdviceText::pages(band))
            EXPECT_TRUE(reached[page.key.group][page.key.variant])
                << "band " << static_cast<int>(band) << " never chooses " << keyText(page.key);
    }
}

TEST(AdviceBand, RoundedShareWithBoundariesInTheLowerBand) {
    // A half still counts for the lower band: 20.5 is treated as 20, while 20.51 becomes 21 and
    // moves up. Rounding halves upwards would break the cases at 20.5, 40.5, 60.5 and 80.5.
    const std::vector<std::pair<double, Band>> cases = {
        {0.0, Band::Band0020},    {19.5, Band::Band0020},  {20.0, Band::Band0020}, {20.5, Band::Band0020},
        {20.51, Band::Band2040},  {21.5, Band::Band2040},  {40.5, Band::Band2040}, {40.51, Band::Band4060},
        {60.5, Band::Band4060},   {60.51, Band::Band6080}, {80.5, Band::Band6080}, {80.51, Band::Band80100},
        {100.0, Band::Band80100},
    };
    for (const auto& [share, band] : cases)
        EXPECT_EQ(AdviceText::riskBand(share), band) << share;
}

// The model cannot give a share that is not a number; if it ever did, the advice must not reassure.
TEST(AdviceBand, ShareThatIsNotAFiniteNumberGetsTheMostCautiousBand) {
    // Comparisons with NaN are false, so a chain of limits would let it fall through to whatever
    // comes last. Positive infinity is listed because by size alone it would land in the highest
    // band.
    for (const double share :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(AdviceText::riskBand(share), Band::Band0020) << share;
}

TEST(AdviceBand, FactorTextsBecomeScoresWithBlankAsNine) {
    // Only a text that is exactly one score digit counts. " 1" and "2 " are not trimmed but become
    // blank, like the empty text, the single space and the letter.
    const FactorValues values =
        AdviceText::valuesFromTexts({QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("1"),
                                     QStringLiteral("2"), QStringLiteral("3"), QString(), QStringLiteral("x"),
                                     QStringLiteral(" 1"), QStringLiteral("2 "), QStringLiteral("3")});
    EXPECT_EQ(values, (FactorValues{B, 0, 1, 2, 3, B, B, B, B, 3}));
}

} // namespace
