#include "core/advice/AdviceText.h"

#include "core/model/Rounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace AdviceText {
using namespace Factors;

namespace {

bool In(std::int16_t value, std::int16_t low, std::int16_t high) {
    return value >= low && value <= high;
}

bool UpperBand(Band band) {
    return band == Band::Band6080 || band == Band::Band80100;
}

PageKey Opening(const FactorValues& v) {
    const auto saliva = v[IndexOf(SalivaSecretion)];
    const auto fluoride = v[IndexOf(FluorideProgram)];
    if (saliva == 3 && fluoride == 3) return {1, 1};
    if (saliva == 3 && (In(fluoride, 0, 2) || fluoride == Blank)) return {1, 2};
    if (fluoride == 3 && (In(saliva, 0, 2) || saliva == Blank)) return {1, 3};
    return {1, 4};
}

// Diet and bacteria share one pattern of a pair of scores; variant 0 means no page.
std::uint8_t PairVariant(std::int16_t a, std::int16_t b) {
    if (In(a, 0, 1) && In(b, 0, 1)) return 0;
    if (In(a, 2, 3) && In(b, 2, 3)) return 1;
    if (In(a, 2, 3) && In(b, 0, 1)) return 2;
    if (In(b, 2, 3) && In(a, 0, 1)) return 3;
    if (a == Blank || b == Blank) return 4;
    return 0;
}

std::uint8_t Bacteria(Band band, const FactorValues& v) {
    const auto plaque = v[IndexOf(PlaqueAmount)];
    const auto mutans = v[IndexOf(MutansStreptococci)];
    // The low-risk stores say nothing about bacteria until the mutans count is known.
    if (UpperBand(band) && mutans == Blank) return 0;
    return PairVariant(plaque, mutans);
}

std::uint8_t Fluoride(Band band, std::int16_t value) {
    if (UpperBand(band)) return value == 3 ? 1 : value == Blank ? 2 : 0;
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

std::uint8_t Secretion(Band band, std::int16_t value) {
    if (In(value, 2, 3)) return 1;
    if (value == 1) return 2;
    if (value == Blank && !UpperBand(band)) return 3;
    return 0;
}

std::uint8_t Buffer(Band band, std::int16_t value) {
    if (In(value, 1, 2)) return 1;
    if (value == Blank && (band == Band::Band0020 || band == Band::Band2040)) return 2;
    return 0;
}

std::uint8_t Judgement(std::int16_t value) {
    return value == 2 ? 1 : value == 3 ? 2 : 0;
}

} // namespace

std::vector<std::string_view> SameLinesAs(const std::vector<Page>& band, PageKey key) {
    for (const Page& page : band)
        if (page.key == key) return page.lines;
    return {};
}

const std::vector<Page>& Pages(Band band) {
    switch (band) {
    case Band::Band0020:
        return Pages0020();
    case Band::Band2040:
        return Pages2040();
    case Band::Band4060:
        return Pages4060();
    case Band::Band6080:
        return Pages6080();
    case Band::Band80100:
        break;
    }
    return Pages80100();
}

const Page* FindPage(Band band, PageKey key) {
    for (const Page& page : Pages(band))
        if (page.key == key) return &page;
    return nullptr;
}

QString Caption(PageKey key) {
    return QStringLiteral("%1.%2").arg(key.group).arg(key.variant);
}

QString MemoName(PageKey key) {
    return QStringLiteral("Memo%1%2").arg(key.group).arg(key.variant);
}

Selection SelectPages(Band band, const FactorValues& v) {
    Selection chosen;
    const auto add = [&chosen](std::uint8_t group, std::uint8_t variant) {
        if (variant != 0) chosen.keys[chosen.count++] = {group, variant};
    };
    const PageKey opening = Opening(v);
    add(opening.group, opening.variant);
    add(2, 1);
    add(3, PairVariant(v[IndexOf(DietContents)], v[IndexOf(DietFrequency)]));
    add(4, Bacteria(band, v));
    add(5, Fluoride(band, v[IndexOf(FluorideProgram)]));
    add(6, Secretion(band, v[IndexOf(SalivaSecretion)]));
    add(7, Buffer(band, v[IndexOf(SalivaBufferCapacity)]));
    add(8, Judgement(v[IndexOf(ClinicalJudgement)]));
    add(9, 1);
    return chosen;
}

void Assemble(Band band, const FactorValues& values, QStringList& target) {
    const Selection chosen = SelectPages(band, values);
    for (std::size_t i = 0; i < chosen.count; ++i) {
        if (i > 0) target.append(QStringLiteral(" "));
        if (const Page* page = FindPage(band, chosen.keys[i]))
            for (const std::string_view line : page->lines)
                target.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
}

Band RiskBand(double greenShare) {
    // A share that is no number says nothing about the patient's chance: advise as for the worst.
    if (!std::isfinite(greenShare)) return Band::Band0020;
    const int rounded = Rounding::Round(greenShare);
    if (rounded <= 20) return Band::Band0020;
    if (rounded <= 40) return Band::Band2040;
    if (rounded <= 60) return Band::Band4060;
    if (rounded <= 80) return Band::Band6080;
    return Band::Band80100;
}

FactorValues ValuesFromTexts(const std::array<QString, 10>& texts) {
    FactorValues values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = texts[i].toStdString();
        std::int16_t value = Blank;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || text.empty()) value = Blank;
        values[i] = value;
    }
    return values;
}

} // namespace AdviceText
