// Arbitrary text thrown at loadValues(), checked against an independent reading of the line format.
#include "PieTestSupport.h"

#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Generator makes random lines, some close to the "number, blank, text" format and some plain
// noise, and each batch goes to a PieChart through loadValues(). reference() reads the same lines
// on its own, and the test requires the chart's rows, the list box and the total to agree with
// that reading before it tries random hits and, now and then, a painting. The draws all come from
// one engine, so adding or removing one changes the lines that follow.
class Generator {
public:
    explicit Generator(std::uint32_t seed)
        : m_rng(seed) {}

    // n must be at least 1, since the distribution needs a lower bound no greater than its upper
    // one; below(4) gives 0 to 3.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // Two of the four draws fall to the default, so about half the lines carry text after the
    // number; blanks(1) keeps at least one blank between them.
    QString line() {
        switch (below(4)) {
        case 0:
            return garbage();
        case 1:
            return blanks() + number() + blanks();
        default:
            return blanks() + number() + blanks(1) + garbage() + blanks();
        }
    }

private:
    QString blanks(int least = 0) { return QString(least + below(4), u' '); }

    QString digits(int most) {
        QString s;
        for (int n = below(most + 1); n > 0; --n)
            s += QChar(u'0' + below(10));
        return s;
    }

    // Mostly well formed, sometimes broken in one of the ways a number text can break.
    QString number() {
        QString s;
        if (below(3) == 0) s += below(2) ? u'-' : u'+';
        // Either run of digits may come out empty, which gives broken numbers such as ".5", "5."
        // or a bare sign.
        s += digits(6);
        if (below(2)) s += u'.' + digits(4);
        // Up to three exponent digits reach past both ends of a double: "1e999" overflows,
        // "1e-999" becomes zero, and an empty run leaves the broken "1e".
        if (below(4) == 0) s += (below(2) ? u'e' : u'E') + QString(below(2) ? "-" : "") + digits(3);
        if (below(10) == 0) s += garbage();
        return s;
    }

    QString garbage() {
        static const char16_t alphabet[] = u"0123456789..eE+-  \t%xXpPinfaNIF,;٣１é\u00a0\u2028";
        QString s;
        constexpr int letters = static_cast<int>(std::size(alphabet)) - 1;
        for (int n = below(12); n > 0; --n) {
            // The two values beyond the alphabet select a surrogate or an arbitrary code unit.
            const int pick = below(letters + 2);
            if (pick < letters)
                s += QChar(alphabet[pick]);
            else if (pick == letters)
                s += QChar(static_cast<char16_t>(0xD800 + below(0x800))); // lone surrogate
            else
                s += QChar(static_cast<char16_t>(below(0x10000)));
        }
        return s;
    }

    std::mt19937 m_rng;
};

struct Expected {
    QString line;
    double value;
};

// The format read with a regular expression and the C library instead of the control's own parser.
std::optional<Expected> reference(const QString& source) {
    // \A and \z tie the match to the whole text, where $ would also accept a newline at the end.
    static const QRegularExpression number(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?\\z"));
    // Trimmed without regular expressions, which refuse text holding a lone surrogate.
    const std::u16string all = source.toStdU16String();
    // Only the plain blank is trimmed, so a leading tab or no-break space stays and makes the
    // number fail to match.
    const std::size_t first = all.find_first_not_of(u' ');
    const std::u16string trimmed = first == std::u16string::npos
                                       ? std::u16string()
                                       : all.substr(first, all.find_last_not_of(u' ') - first + 1);
    const QString line = QString::fromStdU16String(trimmed);
    // Without a blank, find() gives npos and the whole line is the number; "3.5  ab" gives "3.5".
    const QString text = QString::fromStdU16String(trimmed.substr(0, trimmed.find(u' ')));
    if (!number.match(text).hasMatch()) return std::nullopt;
    const std::string ascii = text.toStdString();
    // strtod sets errno on a range error but never clears it, so an old ERANGE would be taken for
    // this number's.
    errno = 0;
    const double value = std::strtod(ascii.c_str(), nullptr);
    // Underflow may report ERANGE too, but its result is finite and the line is kept; only
    // overflow refuses it.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return Expected{line, value};
}

// The lines as C-like literals, so that a failure shows exactly what was loaded.
std::string describe(const QStringList& lines) {
    std::string out;
    for (const QString& line : lines) {
        out += '"';
        for (const QChar c : line) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
                out += static_cast<char>(c.unicode());
            else
                out += QString::asprintf("\\u%04x", c.unicode()).toStdString();
        }
        out += "\" ";
    }
    return out;
}

} // namespace

TEST(PieRandom, ArbitraryLinesNeverBreakLoadingPaintingOrHitting) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr); // for the reference's strtod
    Generator gen(20240611);
    QListWidget box;
    PieChart pie;
    pie.setListBox(&box);
    pie.setFont(Fonts::sansPixels(20));
    QObject::connect(&pie, &PieChart::doubleClicked, &pie, [] {});
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        QStringList lines;
        for (int n = gen.below(9); n > 0; --n)
            lines << gen.line();
        pie.loadValues(lines);

        std::vector<Expected> want;
        for (const QString& l : lines)
            if (const auto e = reference(l)) want.push_back(*e);
        // The counts must agree before the loop below indexes both sides by the same i.
        ASSERT_EQ(pie.values().count(), want.size()) << describe(lines);
        ASSERT_EQ(box.count(), static_cast<int>(want.size()));
        // Added up in row order, because the total is compared exactly and floating-point sums
        // depend on the order.
        double sum = 0.0;
        std::vector<double> values;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const double got = pie.values().records(i).value;
            ASSERT_EQ(pie.values().strings(i), want[i].line);
            // Down here results may be subnormal or zero, so both readings need only be tiny, not
            // equal.
            if (std::fabs(want[i].value) < 1e-300)
                ASSERT_LT(std::fabs(got), 1e-300);
            else
                ASSERT_EQ(got, want[i].value) << want[i].line.toStdString();
            sum += got;
            values.push_back(got);
        }
        ASSERT_EQ(pie.total(), sum);
        accepted += static_cast<int>(want.size());

        // A hit can only fall on a sector that has a share of the turn.
        for (int k = 0; k < 4; ++k) {
            const QSize size(gen.below(120), gen.below(120));
            const QPoint at(gen.below(140) - 10, gen.below(140) - 10);
            if (const auto hit = PieGeometry::hitLine(size, values, pie.total(), at)) {
                ASSERT_LT(*hit, values.size());
                // The share is tested, not the value's sign: -3 of a total of -12 is a quarter of
                // the turn.
                ASSERT_GT(values[*hit] / pie.total(), 0.0);
            }
        }
        if (round % 20 == 0) {
            pie.resize(gen.below(90), gen.below(90));
            // A chart resized to zero width or height would give a null image that no painter can
            // open, so each side is at least 1.
            QImage image(pie.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter canvas(&image);
            pie.paint(canvas);
        }
    }
    // Batches average four lines, about 120000 in all, so this fails if so few numbers are
    // accepted that the comparisons prove little.
    EXPECT_GT(accepted, 30000) << "the generator should mostly produce numbers";
}
