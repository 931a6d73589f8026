// Emoji that only a colour font draws still leave ink on paper, in the width the layout gave them, while
// the letters around them stay text.
#include "PaperFixture.h"
#include "print/InterpretationPage.h"
#include "print/PrintCanvas.h"
#include "print/ReportPages.h"
#include "support/PdfProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
namespace G = PageGeometry;

using namespace PaperFixture;
constexpr int RenderDpi = 144;
constexpr double PixelsPerPoint = RenderDpi / 72.0;

QPointF pointsAt(G::Point p) {
    return QPointF(static_cast<double>(p.x), static_cast<double>(p.y)) * PointsPerPixel;
}

// Where the ink of a box of the page (in points) lies: anything clearly off white (the tooth is pale).
struct Ink {
    int pixels = 0;
    int coloured = 0;
    QRectF extent; // in points
};
Ink inkIn(const QImage& page, const QRectF& points) {
    const QRect r = QRectF(points.topLeft() * PixelsPerPoint, points.bottomRight() * PixelsPerPoint).toRect();
    Ink ink;
    QRect extent;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!page.valid(x, y)) continue;
            const QColor c = page.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) >= 235) continue;
            const bool coloured = c.hsvSaturation() > 25;
            ++ink.pixels;
            ink.coloured += coloured;
            extent |= QRect(x, y, 1, 1);
        }
    ink.extent = QRectF(QPointF(extent.topLeft()) / PixelsPerPoint,
                        QPointF(extent.bottomRight() + QPoint(1, 1)) / PixelsPerPoint);
    return ink;
}

const std::vector<std::pair<const char*, QString>> Emoji{
    {"tooth", QString::fromUtf8("🦷")},
    {"health worker, joined", QString::fromUtf8("🧑‍⚕️")},
    {"flag", QString::fromUtf8("🇪🇸")},
    {"skin tone", QString::fromUtf8("👍🏽")},
};

// The name and the examiner, on the interpretation sheet and on the report, at the field's first place.
struct Printed {
    const char* document;
    QString pdf;
    G::Point name, examiner;
};
std::vector<Printed> printBoth(const QString& name, const QString& examiner, QTemporaryDir& dir) {
    PdfFileTarget sheet(dir.path(), Area, Dpi);
    printInterpretationOn(sheet, {"x"}, name, "", "", examiner);
    PdfFileTarget report(dir.path(), Area, Dpi);
    PatientCase d = Case();
    d.notes.name = name;
    d.notes.examiner = examiner;
    printReport(report, d, true);
    const G::InterpretationLayout layout = G::interpretation(S);
    const G::IdentificationLayout ident = G::identification(S);
    return {
        {"interpretation", sheet.documents().value(0), layout.identification[0], layout.identification[3]},
        {"report", report.documents().value(0), ident.values[0], ident.values[3]}};
}

TEST(EmojiOnPaper, EachLeavesInkAtItsField) {
    QTemporaryDir dir;
    for (const auto& [what, emoji] : Emoji) {
        SCOPED_TRACE(what);
        for (const Printed& p : printBoth(emoji, emoji, dir)) {
            SCOPED_TRACE(p.document);
            const QImage page = pdfPage(p.pdf, 0, RenderDpi);
            ASSERT_FALSE(page.isNull());
            for (G::Point at : {p.name, p.examiner}) {
                // 10-point text: one emoji is about an em wide and a line high.
                const QRectF box(pointsAt(at), QSizeF(16, 12));
                const Ink ink = inkIn(page, box);
                EXPECT_GT(ink.pixels, 60);
                // A colour glyph, not an empty box or a blank.
                EXPECT_GT(ink.coloured, 5);
                EXPECT_GT(ink.extent.width(), 5);
                EXPECT_GT(ink.extent.height(), 5);
            }
        }
    }
}

// The words of the line that starts at a place, left to right. Poppler may read right-to-left words back
// as single letters; letters that touch are one word again.
std::vector<PdfWord> wordsOnLine(const std::vector<PdfWord>& words, QPointF start) {
    std::vector<PdfWord> line;
    for (const PdfWord& w : words)
        if (w.page == 0 && std::abs(w.yMin - start.y()) < 1.5 && w.xMin > start.x() - 1) line.push_back(w);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    std::vector<PdfWord> joined;
    for (const PdfWord& w : line)
        if (!joined.empty() && w.xMin - joined.back().xMax < 0.5) {
            joined.back().xMax = std::max(joined.back().xMax, w.xMax);
            joined.back().text += w.text;
        } else {
            joined.push_back(w);
        }
    return joined;
}

// The letters of a word in any order; poppler reads joined Arabic letters back as presentation forms.
std::string letters(const QString& word) {
    QString letters = word.normalized(QString::NormalizationForm_KC);
    std::sort(letters.begin(), letters.end());
    return letters.toStdString();
}

TEST(EmojiOnPaper, LettersAroundStayTextInTheirPlaces) {
    struct Case {
        QString text, left, right; // the words to the left and to the right of the first emoji
    };
    // Right-to-left letters read from the right, so the emoji sits between them the other way round.
    const std::vector<Case> cases{
        {QString::fromUtf8("Ana 🦷 López"), "Ana", QString::fromUtf8("López")},
        {QString::fromUtf8("Dra. 🧑‍⚕️ Ruiz 🇪🇸"), "Dra.", "Ruiz"},
        {QString::fromUtf8("محمد 🦷 عبد"), QString::fromUtf8("عبد"), QString::fromUtf8("محمد")}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        for (const Printed& p : printBoth(c.text, c.text, dir)) {
            SCOPED_TRACE(p.document);
            const auto words = pdfWords(p.pdf);
            const QImage page = pdfPage(p.pdf, 0, RenderDpi);
            for (G::Point at : {p.name, p.examiner}) {
                const std::vector<PdfWord> pieces = wordsOnLine(words, pointsAt(at));
                ASSERT_GE(pieces.size(), 2u);
                const PdfWord &left = pieces[0], &right = pieces[1];
                EXPECT_EQ(letters(left.text), letters(c.left));
                EXPECT_EQ(letters(right.text), letters(c.right));
                // The left word starts the field, both sit on its first line.
                EXPECT_NEAR(left.xMin, pointsAt(at).x(), 0.15);
                EXPECT_NEAR(left.yMin, pointsAt(at).y(), 0.5);
                EXPECT_NEAR(right.yMin, left.yMin, 0.15);
                // Between them, past the two spaces, the emoji: ink of at least half an em, clear of both.
                const QRectF gap(QPointF(left.xMax + 1.5, left.yMin), QPointF(right.xMin - 1.5, left.yMax));
                ASSERT_GT(gap.width(), 6);
                const Ink ink = inkIn(page, gap);
                EXPECT_GT(ink.coloured, 5);
                EXPECT_GT(ink.extent.width(), 5);
            }
        }
    }
}

// What the canvas measures is what it draws: a mark set at the measured end of a text of emoji sits just
// after their ink, and the ink stays within the line's height.
TEST(EmojiOnPaper, MeasuredWidthIsTheDrawnWidth) {
    const std::vector<QString> texts{QString::fromUtf8("🦷🦷🦷🦷"),
                                     QString::fromUtf8("W🧑‍⚕️👍🏽🇪🇸"),
                                     QString::fromUtf8("🥰 a 🦷")};
    QTemporaryDir dir;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        for (double points : {8.0, 14.0}) {
            SCOPED_TRACE(points);
            PdfFileTarget target(dir.path(), Area, Dpi);
            const G::Point at{600, 1000};
            double width = 0, asWord = 0;
            std::int64_t height = 0;
            {
                PrintDocument doc(target, "t");
                PrintCanvas& canvas = doc.canvas();
                canvas.setFont(points, false);
                width = canvas.textWidth(text);
                asWord = canvas.textWidth(text + "|");
                height = canvas.lineHeight();
                canvas.drawText(at, text);
                canvas.drawText({at.x + static_cast<std::int64_t>(std::lround(width)), at.y}, "|");
                doc.finish();
            }
            // Measuring in pieces adds up, so wrapping sees the same widths.
            EXPECT_NEAR(
                asWord - width,
                [&] {
                    PdfFileTarget t(dir.path(), Area, Dpi);
                    PrintDocument doc(t, "t");
                    doc.canvas().setFont(points, false);
                    return doc.canvas().textWidth("|");
                }(),
                1.0);
            const QString pdf = target.documents().value(0);
            const auto words = pdfWords(pdf);
            const auto bar =
                std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "|"; });
            ASSERT_NE(bar, words.end());
            const double em = points;
            const QRectF line(pointsAt(at),
                              QSizeF(width * PointsPerPixel, static_cast<double>(height) * PointsPerPixel));
            const QImage page = pdfPage(pdf, 0, RenderDpi);
            // Everything drawn of the text, searched in a box larger than its line.
            const Ink ink = inkIn(page, QRectF(line.left() - em, line.top() - em,
                                               bar->xMin - line.left() + em - 0.2, line.height() + 2 * em));
            EXPECT_GT(ink.coloured, 5);
            EXPECT_GE(ink.extent.left(), line.left() - 0.6);
            EXPECT_GT(ink.extent.right(), bar->xMin - 0.35 * em) << "the measure is wider than the ink";
            EXPECT_GE(ink.extent.top(), line.top() - 0.6);
            EXPECT_LE(ink.extent.bottom(), line.bottom() + 0.6);
            EXPECT_GT(ink.extent.height(), 0.6 * em);
            // Nothing coloured reaches the mark or beyond: the measure is not narrower than the ink.
            EXPECT_EQ(inkIn(page, QRectF(bar->xMin + 0.5, line.top() - em, 2 * em, line.height() + 2 * em))
                          .coloured,
                      0);
        }
    }
}
} // namespace
