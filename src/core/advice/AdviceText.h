#pragma once
// The advice paragraphs of the five risk bands and the rules that put them together. Plain data and
// functions: the store windows, the interpretation window and the printer all read from here, and tests
// call it without any widget.

#include "core/model/Factors.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace AdviceText {

// The bands of the rounded green share; each picks one paragraph store.
enum class Band : std::uint8_t { Band0020, Band2040, Band4060, Band6080, Band80100 };
inline constexpr std::array<Band, 5> AllBands = {Band::Band0020, Band::Band2040, Band::Band4060,
                                                 Band::Band6080, Band::Band80100};

// Ten scores, the score of factor f at Factors::indexOf(f); Blank marks a factor left empty.
using FactorValues = std::array<std::int16_t, Factors::FactorCount>;
inline constexpr std::int16_t Blank = Factors::BlankMarker;

// A paragraph key such as 4.3: the group digit and the variant digit.
struct PageKey {
    std::uint8_t group = 0;
    std::uint8_t variant = 0;
    friend constexpr bool operator==(PageKey, PageKey) = default;
};

// UTF-8 lines of one paragraph, kept exactly as shown: indents, trailing spaces and empty lines count.
struct Page {
    PageKey key;
    std::vector<std::string_view> lines;
};

// Every page of a band's store, in key order.
const std::vector<Page>& pages(Band band);
// The page of the key, or nullptr when the band's store has none.
const Page* findPage(Band band, PageKey key);

// "1.1"
QString caption(PageKey key);
// The object name of the page's memo in its store window: "Memo11" for page 1.1.
QString memoName(PageKey key);

// At most one page per group, in assembly order.
struct Selection {
    std::array<PageKey, 9> keys{};
    std::size_t count = 0;
    const PageKey* begin() const { return keys.data(); }
    const PageKey* end() const { return keys.data() + count; }
};

// The pages the band's store appends for the scores.
Selection selectPages(Band band, const FactorValues& values);

// Appends the chosen pages to target, a one-space line after each but the last.
void assemble(Band band, const FactorValues& values, QStringList& target);

// The band of the green share rounded to a whole percent, ties to even; a boundary belongs to the
// lower band.
Band riskBand(double greenShare);

// Factor edit texts to scores: " " is a blank. Anything that is not a single decimal number also counts
// as blank, so a stray text can never reach the rules as a score.
FactorValues valuesFromTexts(const std::array<QString, 10>& texts);

// Each band's paragraphs, defined in a file of their own (Paragraphs0to20.cpp ...).
// The lines of another band's page, for the pages whose text is the same in both.
std::vector<std::string_view> sameLinesAs(const std::vector<Page>& band, PageKey key);
const std::vector<Page>& pages0020();
const std::vector<Page>& pages2040();
const std::vector<Page>& pages4060();
const std::vector<Page>& pages6080();
const std::vector<Page>& pages80100();

} // namespace AdviceText
