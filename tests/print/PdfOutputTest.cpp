// The report and the interpretation printed to PDF at a known printable area and read back: every text
// where the layout puts it, page counts, and the fills as they come out on paper.
#include "print/InterpretationPage.h"
#include "print/ReportPages.h"
#include "support/ExampleCase.h"
#include "support/PdfProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {
namespace G = PageGeometry;

// 720 dpi and scales of 0.5: one device pixel is a tenth of a PDF point.
constexpr int Dpi = 720;
// In PDF points the area is 600 by 861, since 720 / 72 gives ten pixels to a point. The factor 10
// written out in the comparisons below depends on that resolution.
const QSize Area(6000, 8610);
const G::Scales S = G::scalesFor(Area.width(), Area.height());

// The example case with a blank factor and higher scores, at high risk, every field of the notes filled
// and `commentLines` comment lines.
PatientCase identifiedCase(int commentLines) {
    PatientCase d = exampleB();
    // Factor 6 is blank, factor 8 scores 2 and factor 10 scores 3, which leaves seven ones; the
    // score test counts on these positions.
    d.factorTexts = {"1", "1", "1", "1", "1", " ", "1", "2", "1", "3"};
    d.groupText = " Alto Riesgo";
    // Clears whatever notes the example brings, so that the number of comment lines is exactly the
    // one asked for.
    d.notes = {};
    d.notes.name = "Ana Pérez";
    d.notes.idNumber = "19700101-1234";
    d.notes.date = "22.12.2026";
    d.notes.examiner = "Dra. Ruiz";
    // Numbered from 1 and written without a space, so that a whole line comes back from the PDF as
    // a single word, such as "Comentario26".
    for (int i = 1; i <= commentLines; ++i)
        d.notes.comments << QString("Comentario%1").arg(i);
    return d;
}

// Gives the path of the first document, or an empty string when none was made. The file lies in
// the caller's folder, which must outlive the use of the path.
QString print(const PatientCase& d, bool colour, QTemporaryDir& dir) {
    PdfFileTarget target(dir.path(), Area, Dpi);
    printReport(target, d, colour);
    return target.documents().value(0);
}

// The word with this text nearest to a place on the page (device pixels), or none.
const PdfWord* find(const std::vector<PdfWord>& words, const QString& text, int page = 0,
                    G::Point near = {}) {
    // The result points into the vector passed in, so it may be used only as long as that vector
    // lives. Without a place to look near, the word closest to the page's top left corner is
    // taken.
    const PdfWord* best = nullptr;
    double bestDistance = 0;
    for (const PdfWord& w : words) {
        if (w.page != page || w.text != text) continue;
        const double d =
            std::hypot(w.xMin * 10 - static_cast<double>(near.x), w.yMin * 10 - static_cast<double>(near.y));
        if (!best || d < bestDistance) {
            best = &w;
            bestDistance = d;
        }
    }
    return best;
}

// Within a device pixel and a half: the place of a text's top left corner as poppler reports it.
void expectAt(const std::vector<PdfWord>& words, const QString& text, G::Point at, int page = 0) {
    // The nearest match is looked up first and then held to the tolerance, so a text that occurs
    // twice is judged at the right spot. At 0.1 point to the pixel, 1.5 pixels are 0.15 points.
    const PdfWord* w = find(words, text, page, at);
    ASSERT_NE(w, nullptr) << text.toStdString() << " on page " << page;
    const double px = 72.0 / Dpi;
    EXPECT_NEAR(w->xMin / px, static_cast<double>(at.x), 1.5) << text.toStdString();
    EXPECT_NEAR(w->yMin / px, static_cast<double>(at.y), 1.5) << text.toStdString();
}

// Both versions are printed once and shared by all tests of the fixture, which just read them. The
// thirty comment lines are there to make the report run on to a second page.
class Report : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first because the printed files lie in it, and it is deleted last for
        // the same reason. The words come from the black and white file; the colour one serves for
        // its fills.
        dir = new QTemporaryDir;
        blackAndWhite = new QString(print(identifiedCase(30), false, *dir));
        colour = new QString(print(identifiedCase(30), true, *dir));
        words = new std::vector<PdfWord>(pdfWords(*blackAndWhite));
    }
    static void TearDownTestSuite() {
        delete words;
        delete colour;
        delete blackAndWhite;
        delete dir;
    }
    static QTemporaryDir* dir;
    static QString* blackAndWhite;
    static QString* colour;
    static std::vector<PdfWord>* words;
};
QTemporaryDir* Report::dir = nullptr;
QString* Report::blackAndWhite = nullptr;
QString* Report::colour = nullptr;
std::vector<PdfWord>* Report::words = nullptr;

TEST_F(Report, TitleSettingsAndIdentification) {
    const auto& w = *words;
    expectAt(w, "Velantro", G::titlePlace(S));
    const auto settings = G::settingsTexts(S, "", "");
    expectAt(w, "País/Area:", settings[0].at);
    expectAt(w, "Grupo:", settings[2].at);
    // The setting texts keep their leading space, so the first word starts one space further right.
    const PdfWord* riesgo = find(w, "Riesgo");
    ASSERT_NE(riesgo, nullptr);
    EXPECT_GT(riesgo->xMin * 10, static_cast<double>(settings[1].at.x) + 10);
    EXPECT_NEAR(riesgo->yMin * 10, static_cast<double>(settings[1].at.y), 1.5);
    ASSERT_NE(find(w, "Alto"), nullptr);

    // The caption of the identity number is broken over two entries, so from there on values lag
    // one behind: "Fecha:" is caption 3 but its date is value 2. Words in a PDF end at spaces,
    // hence the search for "Ana" and "Dra." alone.
    const G::IdentificationLayout ident = G::identification(S);
    expectAt(w, "Nombre:", ident.captions[0].at);
    expectAt(w, "Número", ident.captions[1].at);
    expectAt(w, "identificación:", ident.captions[2].at);
    expectAt(w, "Fecha:", ident.captions[3].at);
    expectAt(w, "Examinador:", ident.captions[4].at);
    expectAt(w, "Ana", ident.values[0]);
    expectAt(w, "19700101-1234", ident.values[1]);
    expectAt(w, "22.12.2026", ident.values[2]);
    expectAt(w, "Dra.", ident.values[3]);
}

TEST_F(Report, LegendNamesPercentagesAndPieLabels) {
    const auto& w = *words;
    const G::LegendLayout legend = G::legend(S, percentTexts(identifiedCase(0).shares));
    expectAt(w, "Posibilidad", legend.names[0].at);
    expectAt(w, "de", legend.names[1].at);
    expectAt(w, "lesiones", legend.names[2].at);
    expectAt(w, "Dieta", legend.names[3].at);
    expectAt(w, "Bacterias", legend.names[4].at);
    expectAt(w, "Susceptibilidad", legend.names[5].at);
    expectAt(w, "Circunstancias", legend.names[6].at);
    // Legend percentages come first in drawing order, then the pie labels.
    expectAt(w, "79", legend.percentPlaces[0]);
    expectAt(w, "5", legend.percentPlaces[1]);
    expectAt(w, "5", legend.percentPlaces[2]);
    expectAt(w, "8", legend.percentPlaces[3]);
    expectAt(w, "3", legend.percentPlaces[4]);
    // The pie goes round in another order than the legend: after the first share it runs
    // backwards, 79, 3, 8, 5, 5 against 79, 5, 5, 8, 3. The same numbers stand in both places, so
    // the search by nearness is what tells them apart.
    const auto labels = G::pieLabelPlaces(S, G::makePieGeometry(identifiedCase(0).shares));
    expectAt(w, "79", labels[0]);
    expectAt(w, "3", labels[1]);
    expectAt(w, "8", labels[2]);
    expectAt(w, "5", labels[3]);
    expectAt(w, "5", labels[4]);
}

TEST_F(Report, FactorCaptionsAndScores) {
    const auto& w = *words;
    const G::FactorTableLayout table = G::factorTable(S);
    expectAt(w, "Experiencia", table.captions[0].at);
    expectAt(w, "caries", table.captions[1].at);
    expectAt(w, "Dictamen", table.captions.back().at);
    expectAt(w, "tamponadora", table.captions[13].at);
    expectAt(w, "Acúmulo", table.captions[6].at);
    // Factor 6 is blank: its cell stays empty; factors 8 and 10 are scored 2 and 3.
    expectAt(w, "2", table.scores[7]);
    expectAt(w, "3", table.scores[9]);
    int ones = 0;
    // Ones elsewhere on the page are kept out by asking for the left edge of the first score, to
    // within 2 pixels. A blank factor printed as 1 would raise the count to 8.
    for (const PdfWord& word : w)
        ones += word.page == 0 && word.text == "1" &&
                std::abs(word.xMin * 10 - static_cast<double>(table.scores[0].x)) < 2;
    EXPECT_EQ(ones, 7); // factors 1-5, 7 and 9
}

TEST_F(Report, CommentsOnPageOneAndTheContinuation) {
    const auto& w = *words;
    EXPECT_EQ(pdfPageCount(*blackAndWhite), 2);
    QStringList comments;
    for (int i = 1; i <= 30; ++i)
        comments << QString("Comentario%1").arg(i);
    // The first page takes 25 lines, so index 24 is its last, and the five remaining ones fill
    // indices 0 to 4 of the continuation.
    const auto pages = G::commentPages(S, comments);
    expectAt(w, "Comentarios", pages[0].heading.at);
    expectAt(w, "Comentario1", pages[0].lines[0].at);
    expectAt(w, "Comentario25", pages[0].lines[24].at);
    expectAt(w, "Comentarios", pages[1].heading.at, 1);
    const PdfWord* continued = find(w, "(continuación)", 1);
    ASSERT_NE(continued, nullptr);
    EXPECT_NEAR(continued->yMin * 10, static_cast<double>(pages[1].heading.at.y), 1.5);
    expectAt(w, "Comentario26", pages[1].lines[0].at, 1);
    expectAt(w, "Comentario30", pages[1].lines[4].at, 1);
    EXPECT_EQ(find(w, "Comentario26", 0), nullptr);
}

TEST(ReportPages, PageCountsFollowTheComments) {
    QTemporaryDir dir;
    // The counts sit on the limits: 25 lines fit on the first page and 55 on a continuation, so 80
    // still need two pages and 81 need a third. Without comments the heading is left out as well.
    for (const auto& [lines, pages] :
         std::vector<std::pair<int, int>>{{0, 1}, {25, 1}, {26, 2}, {80, 2}, {81, 3}}) {
        const QString pdf = print(identifiedCase(lines), false, dir);
        EXPECT_EQ(pdfPageCount(pdf), pages) << lines << " comment lines";
        if (lines == 0) {
            EXPECT_EQ(find(pdfWords(pdf), "Comentarios"), nullptr);
        }
    }
}

// What a swatch or wedge looks like on paper.
enum class Look { White, Black, Horizontal, Cross, Diagonal, Other };
// Judges a patch by its share of dark pixels and by how that share changes from row to row and
// from column to column. Nearly all dark or nearly all light is settled first, so the pattern
// tests deal with hatching alone.
Look lookOf(const QImage& image, QRect r) {
    int dark = 0, total = 0;
    std::vector<int> rowDark(static_cast<std::size_t>(r.height())),
        colDark(static_cast<std::size_t>(r.width()));
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const bool d = qGray(image.pixel(r.x() + x, r.y() + y)) < 128;
            dark += d;
            rowDark[static_cast<std::size_t>(y)] += d;
            colDark[static_cast<std::size_t>(x)] += d;
            ++total;
        }
    // True when some line is less than a quarter dark and another more than three quarters. In a
    // patch 40 pixels wide, a gap between horizontal strokes has under 10 dark pixels and a stroke
    // over 30.
    const auto varies = [](const std::vector<int>& v, int n) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *lo < n / 4 && *hi > n * 3 / 4;
    };
    const double f = static_cast<double>(dark) / total;
    if (f > 0.95) return Look::Black;
    if (f < 0.01) return Look::White;
    const bool rows = varies(rowDark, r.width()), cols = varies(colDark, r.height());
    // Crossed strokes make both directions vary, so they must be tested before the horizontal
    // ones. Diagonal strokes spread evenly over rows and columns, so neither varies and some
    // darkness is all that remains to ask for. Vertical strokes alone end as Other.
    if (rows && cols) return Look::Cross;
    if (rows) return Look::Horizontal;
    if (!cols && f > 0.03) return Look::Diagonal;
    return Look::Other;
}

// A box of page pixels as pixels of the rendered image, shrunk to its inner part.
QRect inner(const G::Box& b, int renderDpi) {
    const double k = static_cast<double>(renderDpi) / Dpi;
    const QRectF r(static_cast<double>(b.left) * k, static_cast<double>(b.top) * k,
                   static_cast<double>(b.right - b.left) * k, static_cast<double>(b.bottom - b.top) * k);
    // A fifth is cut from each side to keep outlines out of the sample. At 200 dpi a box 360
    // pixels wide becomes 100 image pixels, of which the middle 60 remain.
    return r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2).toRect();
}

// A small patch inside a wedge: along its middle angle, at 60 % of the radius.
G::Box insideWedge(const G::Wedge& w, double middle) {
    const double cx = static_cast<double>(w.box.left + w.box.right) / 2,
                 cy = static_cast<double>(w.box.top + w.box.bottom) / 2;
    const double a = static_cast<double>(w.box.right - w.box.left) / 2,
                 b = static_cast<double>(w.box.bottom - w.box.top) / 2;
    // The sine is subtracted because angles run anticlockwise while y grows downwards. At 0.6 of
    // the radius the patch keeps away from both the centre, where the wedges meet, and the rim.
    const auto x = G::rounded(cx + std::cos(middle) * a * 0.6),
               y = G::rounded(cy - std::sin(middle) * b * 0.6);
    return {x - 40, y - 40, x + 40, y + 40};
}

TEST_F(Report, FillsInBlackAndWhiteAndInColour) {
    constexpr int renderDpi = 200;
    const QImage bw = pdfPage(*blackAndWhite, 0, renderDpi);
    const QImage col = pdfPage(*colour, 0, renderDpi);
    ASSERT_FALSE(bw.isNull());
    ASSERT_FALSE(col.isNull());
    const G::LegendLayout legend = G::legend(S, percentTexts(identifiedCase(0).shares));
    // Looks and colours follow the order of the legend's squares: green, blue, red, light blue,
    // yellow. The wedges use the same two tables through their sector number.
    const std::array<Look, 5> looks{Look::White, Look::Diagonal, Look::Black, Look::Horizontal, Look::Cross};
    const std::array<QColor, 5> colours{QColor(100, 169, 50), QColor(102, 102, 255), QColor(255, 102, 102),
                                        QColor(117, 219, 249), QColor(255, 255, 0)};
    for (std::size_t i = 0; i < 5; ++i) {
        const QRect r = inner(legend.swatches[i], renderDpi);
        EXPECT_EQ(lookOf(bw, r), looks[i]) << "swatch " << i;
        const QColor c = col.pixelColor(r.center());
        EXPECT_NEAR(c.red(), colours[i].red(), 3) << "swatch " << i;
        EXPECT_NEAR(c.green(), colours[i].green(), 3) << "swatch " << i;
        EXPECT_NEAR(c.blue(), colours[i].blue(), 3) << "swatch " << i;
    }
    // The wedges, in drawing order green, yellow, light blue, red, blue.
    const G::PieGeometry g = G::makePieGeometry(identifiedCase(0).shares);
    const auto wedges = G::pieWedges(S, g);
    // Each angle lies halfway between a wedge's two edges; the first wedge starts at 0 and the
    // last closes at a full turn. With edges at 3 and 4 radians the middle is 3.5.
    const std::array<double, 5> middles{g.a1 / 2, (g.a1 + g.a2) / 2, (g.a2 + g.a3) / 2, (g.a3 + g.a4) / 2,
                                        (g.a4 + 2 * std::numbers::pi) / 2};
    for (std::size_t i = 0; i < 5; ++i) {
        const QRect r = inner(insideWedge(wedges[i], middles[i]), renderDpi);
        // Drawing order differs from legend order, so the loop index cannot be used for the
        // tables: the second wedge drawn is the yellow one, which is entry 4.
        const auto sector = static_cast<std::size_t>(wedges[i].sector);
        EXPECT_EQ(lookOf(bw, r), looks[sector]) << "wedge " << i;
        const QColor c = col.pixelColor(r.center());
        EXPECT_NEAR(c.red(), colours[sector].red(), 3) << "wedge " << i;
        EXPECT_NEAR(c.blue(), colours[sector].blue(), 3) << "wedge " << i;
    }
}

TEST(Interpretation, IdentificationTitleAndLines) {
    QTemporaryDir dir;
    PdfFileTarget target(dir.path(), Area, Dpi);
    QStringList lines;
    for (int j = 0; j < 55; ++j)
        lines << (j == 3 ? QString() : j == 4 ? QString(" ") : QString("Linea%1").arg(j));
    printInterpretationOn(target, lines, "Ana", "", "22.12.2026", "Dra.");
    ASSERT_EQ(target.documents().size(), 1);
    const QString pdf = target.documents()[0];
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const auto w = pdfWords(pdf);
    const G::InterpretationLayout l = G::interpretation(S);
    // The identity number is empty, yet the date and the examiner keep places 2 and 3; a missing
    // value does not move the others up.
    expectAt(w, "Ana", l.identification[0]);
    expectAt(w, "22.12.2026", l.identification[2]);
    expectAt(w, "Dra.", l.identification[3]);
    expectAt(w, "Interpretación", l.title);
    expectAt(w, "Linea0", G::interpretationLine(S, 0));
    expectAt(w, "Linea5", G::interpretationLine(S, 5));
    expectAt(w, "Linea54", G::interpretationLine(S, 54));
}

TEST(Failures, ACoordinateBeyondSixteenBitsFailsAndLeavesNothing) {
    QTemporaryDir dir;
    // 40000 pixels across: the factor table lies past x 32767.
    PdfFileTarget target(dir.path(), QSize(40000, 8610), 600);
    const PatientCase d = identifiedCase(0);
    // The failure comes while the report is being drawn, so the checks that follow make sure that
    // the unfinished document is neither listed by the target nor left as a file in the folder.
    EXPECT_THROW(printReport(target, d, false), PrintFailure);
    EXPECT_TRUE(target.documents().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Failures, AnUnwritableDocumentIsAFailure) {
    // The folder does not exist, so no document can be created in it. The failure has to reach the
    // caller as a PrintFailure, with nothing listed as printed.
    PdfFileTarget target("/nonexistent/folder", Area, Dpi);
    EXPECT_THROW(printInterpretationOn(target, {"x"}, "", "", "", ""), PrintFailure);
    EXPECT_TRUE(target.documents().isEmpty());
}
} // namespace
