// What the clinician typed, and what the interpretation window shows, reaches the paper whole: long
// identification texts, wrapped advice lines, names in any script, and loose continuation pages.
#include "PaperFixture.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "print/InterpretationPage.h"
#include "print/ReportPages.h"
#include "support/FindControl.h"
#include "support/PdfProbe.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <cmath>

namespace {
namespace G = PageGeometry;

using namespace PaperFixture;

// The longest texts the notes dialog lets in, of wide capitals; each field has letters of its own so
// that its pieces can be told apart on paper.
const QString LongName = "WMWMWMÑ WMWMWMW-WMWMWMWM WMWMWMW";
// Holds all ten digits, so ofField takes any plain number, such as a score of 1, for a piece of
// this field. Tests that read it back pass the places of the page's other numbers to have them
// left out.
const QString LongId = "1234567890123456789012345678901";
const QString LongDate = "ÆŒÆŒÆŒ/ÆŒÆŒÆŒ/ÆŒÆŒÆŒÆŒÆ";
const QString LongExaminer = "DRA. QODOQODOQO ODOQODOQ OQODOQ";

// Prints the report on the fixture's area and returns the path of the PDF, or an empty string if
// the target holds no document. The file lies in dir, so the caller must keep dir alive until the
// PDF has been read.
QString printReportPdf(const PatientCase& d, QTemporaryDir& dir) {
    PdfFileTarget target(dir.path(), Area, Dpi);
    printReport(target, d, false);
    return target.documents().value(0);
}

// Counterpart of printReportPdf for the interpretation sheet. The order of ident is name, number,
// date, examiner, and it has to match the order of the layout's identification places, which the
// tests index the same way.
QString printInterpretationPdf(const QStringList& lines, const std::array<QString, 4>& ident,
                               QTemporaryDir& dir) {
    PdfFileTarget target(dir.path(), Area, Dpi);
    printInterpretationOn(target, lines, ident[0], ident[1], ident[2], ident[3]);
    return target.documents().value(0);
}

QRectF boxOf(const PdfWord& w) {
    return QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
}
// Converts a layout box from device pixels to PDF points with the fixture's factor of 0.1, so an
// edge at pixel 4500 lands at 450 points. It fits only layouts made with S, not those of the other
// papers.
QRectF pointsOf(const G::Box& b) {
    return QRectF(QPointF(static_cast<double>(b.left), static_cast<double>(b.top)) * PointsPerPixel,
                  QPointF(static_cast<double>(b.right), static_cast<double>(b.bottom)) * PointsPerPixel);
}

bool overlap(const QRectF& a, const QRectF& b) {
    // Poppler's boxes of neighbouring lines may touch by a hair.
    return a.adjusted(0.3, 0.3, -0.3, -0.3).intersects(b.adjusted(0.3, 0.3, -0.3, -0.3));
}

// Compares characters only, not their order or number, because a wrapped field comes back in
// pieces whose breaks are not known beforehand. The test for empty text is needed since all_of is
// true for an empty range.
bool ofField(const PdfWord& w, const QString& field) {
    return !w.text.isEmpty() &&
           std::all_of(w.text.begin(), w.text.end(), [&](QChar c) { return c != ' ' && field.contains(c); });
}

// The words of a field on the first page. Words that start at one of the other places, in device pixels
// (the percentages and scores, which are digits too), are not the field's.
std::vector<PdfWord> wordsOfField(const std::vector<PdfWord>& words, const QString& field,
                                  double pixelsPerPoint, const std::vector<G::Point>& others) {
    // Keeps the order in which pdfWords gave the words; callers that need reading order sort the
    // result themselves.
    std::vector<PdfWord> mine;
    for (const PdfWord& w : words)
        if (w.page == 0 && ofField(w, field) && std::none_of(others.begin(), others.end(), [&](G::Point p) {
                // Both coordinates must lie within two device pixels of a place for the word to be
                // left out. At 10 pixels per point, a word at 30.1 points is at pixel 301 and
                // matches a place at 300.
                return std::abs(w.xMin * pixelsPerPoint - static_cast<double>(p.x)) < 2 &&
                       std::abs(w.yMin * pixelsPerPoint - static_cast<double>(p.y)) < 2;
            }))
            mine.push_back(w);
    return mine;
}

// Every word of a field, read in order, written out without the spaces between words.
std::string fieldOnPaper(const std::vector<PdfWord>& words, const QString& field,
                         const std::vector<G::Point>& others = {}) {
    std::vector<PdfWord> mine = wordsOfField(words, field, 1 / PointsPerPixel, others);
    // Tops up to one point apart count as the same row, which is then read from left to right;
    // otherwise the higher word comes first. This relies on rows lying clearly more than a point
    // apart.
    std::sort(mine.begin(), mine.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QString joined;
    for (const PdfWord& w : mine)
        joined += w.text;
    return joined.toStdString();
}

// No word of the fields overlaps any other word of the page.
void expectFieldsClear(const std::vector<PdfWord>& words, const std::vector<QString>& fields, int page = 0) {
    // The lambda decides by characters alone, with no places left out, so callers pass only fields
    // whose characters set them apart from the rest of the page.
    const auto isField = [&](const PdfWord& w) {
        return std::any_of(fields.begin(), fields.end(), [&](const QString& f) { return ofField(w, f); });
    };
    // Only the first word of a pair has to belong to a field; the second may be any word of the
    // page, including another piece of the same field. That way wrapped lines that run into each
    // other are found too.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = 0; j < words.size(); ++j)
            if (i != j && words[i].page == page && words[j].page == page && isField(words[i])) {
                EXPECT_FALSE(overlap(boxOf(words[i]), boxOf(words[j])))
                    << words[i].text.toStdString() << " and " << words[j].text.toStdString();
            }
}

// The bounds are the fixture's area in points: 6000 by 8610 pixels at 0.1 give 600 by 861. The
// boxes are tested unshrunk, so even a small overrun of an edge fails.
void expectOnPage(const std::vector<PdfWord>& words) {
    const QRectF page(0, 0, Area.width() * PointsPerPixel, Area.height() * PointsPerPixel);
    for (const PdfWord& w : words)
        EXPECT_TRUE(page.contains(boxOf(w))) << w.text.toStdString();
}

TEST(LongIdentification, EveryCharacterPrintsAndNothingOverlaps) {
    QTemporaryDir dir;
    PatientCase d = Case();
    d.notes.name = LongName;
    d.notes.idNumber = LongId;
    d.notes.date = LongDate;
    d.notes.examiner = LongExaminer;
    const QString report = printReportPdf(d, dir);
    const QString interpretation = printInterpretationPdf(
        {"Línea de la interpretación tan larga como la ventana la deja en un renglón",
         "Otra línea igual de ancha que llega a la derecha de la página impresa", " ", "Una corta"},
        {LongName, LongId, LongDate, LongExaminer}, dir);
    // Places of the pie labels, legend percentages and factor scores. Without them the scores
    // would be read as pieces of LongId and the joined text would never equal the field.
    std::vector<G::Point> numbers;
    for (const G::Point& p : G::pieLabelPlaces(S, G::makePieGeometry(d.shares)))
        numbers.push_back(p);
    for (const G::Point& p : G::legend(S, percentTexts(d.shares)).percentPlaces)
        numbers.push_back(p);
    for (const G::Point& p : G::factorTable(S).scores)
        numbers.push_back(p);
    const std::vector<QString> fields{LongName, LongId, LongDate, LongExaminer};
    for (const QString& pdf : {report, interpretation}) {
        SCOPED_TRACE(pdf == report ? "report" : "interpretation");
        const auto words = pdfWords(pdf);
        // Line breaks swallow the spaces around them and fieldOnPaper joins words without any, so
        // the spaces are taken out of the expected text as well.
        for (const QString& field : fields)
            EXPECT_EQ(fieldOnPaper(words, field, numbers), QString(field).remove(' ').toStdString());
        // LongId is not in the list, as the scores and percentages could pass for its words. Its
        // pieces are still compared as neighbours of the words of the other three fields.
        expectFieldsClear(words, {LongName, LongDate, LongExaminer});
        expectOnPage(words);
    }
    // On the report the fields keep clear of the pie, its labels, the legend and the factor table.
    const auto words = pdfWords(report);
    const G::PieGeometry pie = G::makePieGeometry(d.shares);
    // These are shapes, not words, so expectFieldsClear cannot see them. The numbers printed on or
    // beside them are words and were covered by it above.
    std::vector<QRectF> drawn{pointsOf(G::legend(S, percentTexts(d.shares)).frame),
                              pointsOf(G::factorTable(S).frame)};
    for (const G::Wedge& w : G::pieWedges(S, pie))
        drawn.push_back(pointsOf(w.box));
    for (const PdfWord& w : words)
        if (ofField(w, LongName) || ofField(w, LongExaminer) || ofField(w, LongDate)) {
            for (const QRectF& r : drawn)
                EXPECT_FALSE(overlap(boxOf(w), r)) << w.text.toStdString();
        }
}

TEST(LongIdentification, ShortFieldsKeepTheirPlaces) {
    QTemporaryDir dir;
    PatientCase d = Case();
    d.notes.name = "Ana";
    d.notes.idNumber = "123";
    d.notes.date = "1.1.2026";
    d.notes.examiner = "Dra.";
    const auto report = pdfWords(printReportPdf(d, dir));
    const auto interpretation =
        pdfWords(printInterpretationPdf({"x"}, {"Ana", "123", "1.1.2026", "Dra."}, dir));
    const G::IdentificationLayout ident = G::identification(S);
    const G::InterpretationLayout sheet = G::interpretation(S);
    const std::array<QString, 4> texts{"Ana", "123", "1.1.2026", "Dra."};
    for (std::size_t i = 0; i < 4; ++i) {
        // Runs the same check on both documents. The structured binding makes words a pointer to
        // one document's words and at the place its own layout gives field i.
        for (const auto& [words, at] :
             {std::pair{&report, ident.values[i]}, std::pair{&interpretation, sheet.identification[i]}}) {
            // Looks for the whole text and not by ofField, so a score of 1 cannot be mistaken for
            // the number 123. The assertion after it stops the test before an end iterator is
            // read.
            const auto w = std::find_if(words->begin(), words->end(),
                                        [&](const PdfWord& x) { return x.text == texts[i]; });
            ASSERT_NE(w, words->end()) << texts[i].toStdString();
            // The tolerance is in device pixels: 1.5 pixels are 0.15 points at 720 dpi.
            EXPECT_NEAR(w->xMin / PointsPerPixel, static_cast<double>(at.x), 1.5) << texts[i].toStdString();
            EXPECT_NEAR(w->yMin / PointsPerPixel, static_cast<double>(at.y), 1.5) << texts[i].toStdString();
        }
    }
}

// Printable areas of real paper, whose 10-point line is taller than the identification's 230 units, and
// the fixture's, whose line is shorter.
struct Paper {
    const char* name;
    QSize area;
    // Belongs to the area above: the pixel size has a meaning only at this resolution, and dpi /
    // 72 is the factor that takes PDF points back to layout pixels.
    int dpi;
};
const std::array<Paper, 3> Papers{{{"fixture", Area, Dpi},
                                   {"Letter at 300 dpi, quarter-inch margins", QSize(2400, 3150), 300},
                                   {"A4 at 600 dpi, 5 mm margins", QSize(4725, 6780), 600}}};

struct Identified {
    std::vector<PdfWord> report, interpretation;
};

// Prints the same four texts on the report and on the interpretation sheet. Both PDFs are read
// before it returns, so the result does not depend on the files in dir.
Identified printIdentified(const Paper& paper, const std::array<QString, 4>& ident, QTemporaryDir& dir) {
    PatientCase d = Case();
    d.notes.name = ident[0];
    d.notes.idNumber = ident[1];
    d.notes.date = ident[2];
    d.notes.examiner = ident[3];
    PdfFileTarget report(dir.path(), paper.area, paper.dpi);
    printReport(report, d, false);
    PdfFileTarget interpretation(dir.path(), paper.area, paper.dpi);
    printInterpretationOn(interpretation, {"x"}, ident[0], ident[1], ident[2], ident[3]);
    return {pdfWords(report.documents().value(0)), pdfWords(interpretation.documents().value(0))};
}

// The words of one field in reading order, as device pixels of the paper.
std::vector<QRectF> fieldWords(const std::vector<PdfWord>& words, const QString& field, const Paper& paper,
                               const std::vector<G::Point>& others = {}) {
    // Pixels per point, the inverse of what PointsPerPixel is for the fixture: 10 at 720 dpi,
    // about 4.17 at 300 dpi.
    const double k = paper.dpi / 72.0;
    std::vector<QRectF> mine;
    for (const PdfWord& w : wordsOfField(words, field, k, others))
        mine.push_back(QRectF(QPointF(w.xMin, w.yMin) * k, QPointF(w.xMax, w.yMax) * k));
    // The same reading order as in fieldOnPaper, but the boxes are already scaled, so the row
    // tolerance is one device pixel here and not one point. At 300 dpi that is 0.24 points.
    std::sort(mine.begin(), mine.end(), [](const QRectF& a, const QRectF& b) {
        return std::abs(a.top() - b.top()) > 1 ? a.top() < b.top() : a.left() < b.left();
    });
    return mine;
}

// Takes the layout from scales computed for each paper, so it also catches an offset that shows
// only where the text line is tall against the layout's units. The fixture's own S would be wrong
// for the other two papers.
TEST(Identification, ShortFieldsStandAtTheirPlacesOnEveryPaper) {
    QTemporaryDir dir;
    const std::array<QString, 4> texts{"Ana", "123", "1.1.2026", "Dra."};
    for (const Paper& paper : Papers) {
        SCOPED_TRACE(paper.name);
        const G::Scales s = G::scalesFor(paper.area.width(), paper.area.height());
        const Identified printed = printIdentified(paper, texts, dir);
        const G::IdentificationLayout ident = G::identification(s);
        const G::InterpretationLayout sheet = G::interpretation(s);
        for (std::size_t i = 0; i < 4; ++i)
            for (const auto& [words, at] : {std::pair{&printed.report, ident.values[i]},
                                            std::pair{&printed.interpretation, sheet.identification[i]}}) {
                const auto w = std::find_if(words->begin(), words->end(),
                                            [&](const PdfWord& x) { return x.text == texts[i]; });
                ASSERT_NE(w, words->end()) << texts[i].toStdString();
                const double k = paper.dpi / 72.0;
                EXPECT_NEAR(w->xMin * k, static_cast<double>(at.x), 1.5) << texts[i].toStdString();
                EXPECT_NEAR(w->yMin * k, static_cast<double>(at.y), 1.5) << texts[i].toStdString();
            }
    }
}

// Only the lines a field needed beyond its first push the fields after it down, by as much as they take.
TEST(Identification, AWrappedFieldPushesOnlyTheLaterOnesByItsExtraLines) {
    // Only the name and the date wrap, at indexes 0 and 2. The first case must move the three
    // later fields, the second only the examiner, and the third must add both shifts up for the
    // examiner.
    const std::vector<std::array<QString, 4>> cases{{LongName, "123", "1.1.2026", "Dra."},
                                                    {"Ana", "123", LongDate, "Dra."},
                                                    {LongName, "123", LongDate, "Dra."}};
    QTemporaryDir dir;
    for (const Paper& paper : Papers)
        for (const std::array<QString, 4>& texts : cases) {
            SCOPED_TRACE(std::string(paper.name) + ": " + texts[0].toStdString() + " / " +
                         texts[2].toStdString());
            const G::Scales s = G::scalesFor(paper.area.width(), paper.area.height());
            const Identified printed = printIdentified(paper, texts, dir);
            // The short texts 123 and 1.1.2026 consist of digits too, so a printed score of 1
            // would count as one of their words and spoil the first and last rows measured below.
            std::vector<G::Point> numbers;
            for (const G::Point& p : G::pieLabelPlaces(s, G::makePieGeometry(Case().shares)))
                numbers.push_back(p);
            for (const G::Point& p : G::legend(s, percentTexts(Case().shares)).percentPlaces)
                numbers.push_back(p);
            for (const G::Point& p : G::factorTable(s).scores)
                numbers.push_back(p);
            const G::InterpretationLayout sheet = G::interpretation(s);
            const G::IdentificationLayout ident = G::identification(s);
            for (const auto& [words, places] : {std::pair{&printed.report, ident.values},
                                                std::pair{&printed.interpretation, sheet.identification}}) {
                // The shift gathered so far, in device pixels. It starts again at zero for each
                // document, since each has its own identification block.
                double push = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    const std::vector<QRectF> field = fieldWords(*words, texts[i], paper, numbers);
                    ASSERT_FALSE(field.empty()) << texts[i].toStdString();
                    // The words are in reading order, so the front one stands in the field's first
                    // row. It is compared with the shift of the earlier fields only; the field's
                    // own extra lines are added afterwards.
                    EXPECT_NEAR(field.front().top(), static_cast<double>(places[i].y) + push, 1.5)
                        << texts[i].toStdString();
                    // Distance from the first row to the last, so a field on one line adds
                    // nothing. If a name takes three rows 50 pixels apart, the fields after it are
                    // expected 100 pixels lower.
                    push += field.back().top() - field.front().top();
                }
            }
        }
}

// The scores whose 40-60 text holds the paragraph on the mutans level alone.
QStringList mutansParagraphLines(std::array<QString, 10>& texts) {
    // Tries the 16 pairs of scores for the fifth and sixth factor with the rest at 1, and stops at
    // the first whose text holds the line. The caller's texts then keep that combination, which
    // the dialog needs to build the same advice.
    for (const char* plaque : {"0", "1", "2", "3"})
        for (const char* mutans : {"0", "1", "2", "3"}) {
            texts = {"1", "1", "1", "1", plaque, mutans, "1", "1", "1", "1"};
            QStringList lines;
            AdviceText::assemble(AdviceText::Band::Band4060, AdviceText::valuesFromTexts(texts), lines);
            if (lines.contains(
                    "             lesión, debe considerarse la aplicación tópica de fluoruros y de "
                    "clorhexidina."))
                return lines;
        }
    // No combination gave the line. The empty list is the signal to the caller, as texts still
    // holds the last pair tried.
    return {};
}

TEST(WrappedAdvice, EachShownPiecePrintsOnALineOfItsOwn) {
    std::array<QString, 10> texts;
    const QStringList stored = mutansParagraphLines(texts);
    // Has to stop the test here: without the stored lines there is no long line to find, and the
    // indexes below would be meaningless.
    ASSERT_FALSE(stored.isEmpty());
    // The list's indexOf wants the expression to match the entire string, so the leading .* is
    // needed to take in the indentation and the words before.
    const qsizetype longLine = stored.indexOf(QRegularExpression(".*fluoruros y de clorhexidina\\."));

    // Never shown, as when the print command prepares the text on its own; then shown, as the user sees it.
    InterpretationDialog unseen;
    // The value 50 lies in the 40 to 60 band, so the dialog shows the same text that
    // mutansParagraphLines assembled and the two can be compared line by line.
    unseen.prepare(texts, 50.0);
    const QStringList printedLines = unseen.displayedLines();
    InterpretationDialog seen;
    seen.prepare(texts, 50.0);
    seen.show();
    const QTextDocument* shown = findControl<QPlainTextEdit>(seen, "MemoAdvice")->document();
    QStringList onScreen;
    // Each block is one stored line and each layout line one row on the screen. The plain text
    // layout works out the rows of a block on demand; asking for its bounding rectangle makes sure
    // they exist before lineCount is read.
    for (QTextBlock b = shown->begin(); b.isValid(); b = b.next())
        if (shown->documentLayout()->blockBoundingRect(b).isValid())
            for (int i = 0; i < b.layout()->lineCount(); ++i)
                onScreen << b.text().mid(b.layout()->lineAt(i).textStart(),
                                         b.layout()->lineAt(i).textLength());
    // Puts a list into one string so that a single comparison covers the texts and the breaks
    // between them, and a failure shows both lists in full.
    const auto joined = [](const QStringList& l) { return l.join('|').toStdString(); };
    EXPECT_EQ(joined(printedLines), joined(onScreen));
    // Everything below counts on exactly one extra row: stored line longLine becomes rows longLine
    // and longLine + 1, and each later line moves down by one. A different count must stop the
    // test before those rows are indexed.
    ASSERT_EQ(printedLines.size(), stored.size() + 1) << "only the one long line wraps";
    EXPECT_EQ(joined(printedLines.mid(0, longLine)), joined(stored.mid(0, longLine)));
    // The pieces are joined with nothing between them, so the space at the break must have stayed
    // in one of them and no character may be lost or doubled.
    EXPECT_EQ((printedLines[longLine] + printedLines[longLine + 1]).toStdString(),
              stored[longLine].toStdString());
    EXPECT_EQ(joined(printedLines.mid(longLine + 2)), joined(stored.mid(longLine + 1)));

    QTemporaryDir dir;
    const auto words = pdfWords(printInterpretationPdf(printedLines, {}, dir));
    // Gives the index of the row whose height on the sheet fits the word, within 1.5 pixels. The
    // search goes two rows past the last line, so a word printed slightly too low is reported with
    // its row. A word at no known row gives -1.
    const auto rowOf = [&](const QString& text) {
        for (const PdfWord& w : words)
            if (w.text == text)
                for (int j = 0; j < printedLines.size() + 2; ++j)
                    if (std::abs(w.yMin / PointsPerPixel -
                                 static_cast<double>(G::interpretationLine(S, j).y)) < 1.5)
                        return j;
        return -1;
    };
    // The end of the wrapped line must stand on the second row and its start on the first. Had the
    // line been printed in one piece, its end would not be on the row below.
    const QString tail = printedLines[longLine + 1].split(' ', Qt::SkipEmptyParts).last();
    EXPECT_EQ(rowOf(tail), longLine + 1) << tail.toStdString();
    EXPECT_EQ(rowOf(printedLines[longLine].split(' ', Qt::SkipEmptyParts).first()), longLine);
    // The end of the text shows that the lines after the wrapped one moved down with it and were
    // not printed over its second row.
    const QString last = printedLines.last().split(' ', Qt::SkipEmptyParts).last();
    EXPECT_EQ(rowOf(last), printedLines.size() - 1) << last.toStdString();
}

// Dark pixels in a box of the page, rendered at 144 dpi.
int darkPixels(const QImage& page, const QRectF& points) {
    // Points are 1/72 inch, so at 144 dpi each is two pixels. The page image must have been
    // rendered at that resolution, or the box covers the wrong part.
    const QRect r = QRectF(points.topLeft() * 2, points.bottomRight() * 2).toRect();
    int dark = 0;
    // The bottom and right of a QRect are its last row and column, hence the <= in both loops.
    // Pixels outside the page count as light, because valid is asked before the pixel is read.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += page.valid(x, y) && qGray(page.pixel(x, y)) < 160;
    return dark;
}

TEST(NamesInAnyScript, PrintAsGlyphs) {
    struct Script {
        const char* name;
        QString text;
    };
    const std::vector<Script> scripts{{"Latin", "Łukasz Ørsted-Çelik"},
                                      {"Greek", "Ελένη Παπαδοπούλου"},
                                      {"Cyrillic", "Жанна Щербакова"},
                                      {"Arabic", "محمد عبد الله"},
                                      {"Hebrew", "דוד כהן"},
                                      {"Chinese", "王小明"},
                                      {"Japanese", "さくら やまだ"},
                                      {"Korean", "김민준"},
                                      {"Emoji", QString::fromUtf8("😷🙂☺")}};
    QTemporaryDir dir;
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        const QString pdf = printInterpretationPdf({}, {s.text, "", "", ""}, dir);
        // A glyph the fonts lack comes out as the empty or boxed glyph 0; compare with a text of boxes.
        const QString tofu =
            printInterpretationPdf({}, {QString(s.text.size(), QChar(0xE000)), "", "", ""}, dir);
        // The sheet is printed without advice lines, so only the heading and the name are on it.
        // The box begins at the name's place and is one text line high, which keeps the heading's
        // ink out of the count.
        const G::Point at = G::interpretation(S).identification[0];
        const QRectF box(QPointF(static_cast<double>(at.x), static_cast<double>(at.y)) * PointsPerPixel,
                         QSizeF(150, 14));
        const int dark = darkPixels(pdfPage(pdf, 0, 144), box);
        // Two separate failures are caught: a name that prints blank leaves too little ink, and
        // one printed as boxes leaves the same ink as the private-use text of equal length.
        EXPECT_GT(dark, 40);
        EXPECT_NE(dark, darkPixels(pdfPage(tofu, 0, 144), box));
        QString read;
        for (const PdfWord& w : pdfWords(pdf))
            if (!w.text.contains("Interpretaci") && w.text != "preliminar" && w.text != "y" &&
                w.text != "medidas" && w.text != "propuestas")
                read += w.text;
        // Right-to-left words may come back in either order; every letter must.
        // Poppler reads joined Arabic letters back as their presentation forms.
        read = read.normalized(QString::NormalizationForm_KC);
        // The PDF writer maps no character beyond the first plane back to text, so those are checked by
        // their ink and by the font that drew them: never a colour-bitmap one, whose glyphs print blank.
        QString expected;
        // Characters beyond the first plane are stored as surrogate pairs and are left out, so of
        // the three emoji only the last is expected back as text. Spaces go because the words read
        // from the PDF carry none.
        for (QChar c : s.text)
            if (!c.isSurrogate() && c != ' ') expected += c;
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        // Also fails when pdffonts cannot be started, so a missing tool does not pass for a PDF
        // without the unwanted font.
        ASSERT_TRUE(fonts.waitForFinished(30000));
        EXPECT_FALSE(fonts.readAllStandardOutput().contains("ColorEmoji"));
        // Sorting both strings turns the comparison into one of which characters occur and how
        // often, so the order in which the words were read no longer matters.
        std::sort(expected.begin(), expected.end());
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read.toStdString(), expected.toStdString());
    }
}

// A loose continuation sheet tells whose it is: the name and number in type at least 8 points high,
// clear of the heading and of every comment line, which all keep their places.
TEST(ContinuationPages, CarryTheNameAndNumberLegiblyAndClearOfEverything) {
    struct Patient {
        QString name, idNumber;
    };
    // The last two patients lack one of the fields, and its label must then be missing as well.
    const std::vector<Patient> patients{
        {"Ana Pérez", "19700101-1234"}, {LongName, LongId}, {"Ana Pérez", ""}, {"", LongId}};
    // A narrow sheet as well, where the top of the page has no room beside the heading for the longest texts.
    std::vector<Paper> papers(Papers.begin(), Papers.end());
    papers.push_back({"narrow, 7 x 10.5 inches at 300 dpi", QSize(2100, 3150), 300});
    // Lines about as wide as the notes dialog lets them be.
    QStringList comments;
    // The lines need three pages on each paper, so there are two continuation pages to look at.
    // The number makes the first word of each line unique, which is how a line is found again
    // below.
    for (int i = 1; i <= 81; ++i)
        comments << QString("Comentario%1").arg(i) + QString(" relleno").repeated(12);
    QTemporaryDir dir;
    for (const Paper& paper : papers)
        for (const Patient& patient : patients) {
            SCOPED_TRACE(std::string(paper.name) + ": " + patient.name.toStdString() + " / " +
                         patient.idNumber.toStdString());
            const G::Scales s = G::scalesFor(paper.area.width(), paper.area.height());
            PatientCase d = Case();
            d.notes.name = patient.name;
            d.notes.idNumber = patient.idNumber;
            d.notes.comments = comments;
            PdfFileTarget target(dir.path(), paper.area, paper.dpi);
            printReport(target, d, false);
            const auto words = pdfWords(target.documents().value(0));
            const auto pages = G::commentPages(s, d.notes.comments);
            // Pages 1 and 2 are indexed in the loop below, so any other number of pages has to end
            // the test here.
            ASSERT_EQ(pages.size(), 3u);
            const double k = paper.dpi / 72.0;
            QStringList expected;
            if (!patient.name.isEmpty()) expected << "Nombre:" << patient.name;
            if (!patient.idNumber.isEmpty()) expected << "Número de identificación:" << patient.idNumber;
            for (std::size_t page = 1; page < 3; ++page) {
                SCOPED_TRACE(page);
                // Splits the page's words: others holds the heading and the comment lines, own all
                // the rest. A stray word of any kind ends up in own and makes the comparison with
                // the expected text fail.
                std::vector<PdfWord> own, others;
                for (const PdfWord& w : words)
                    if (w.page == static_cast<int>(page))
                        (w.text.startsWith("Comentario") || w.text == "(continuación)" || w.text == "relleno"
                             ? others
                             : own)
                            .push_back(w);
                // The heading and every line where they were.
                const auto heading = std::find_if(others.begin(), others.end(),
                                                  [](const PdfWord& w) { return w.text == "Comentarios"; });
                ASSERT_NE(heading, others.end());
                EXPECT_NEAR(heading->xMin * k, static_cast<double>(pages[page].heading.at.x), 1.5);
                EXPECT_NEAR(heading->yMin * k, static_cast<double>(pages[page].heading.at.y), 1.5);
                std::size_t placed = 0;
                // Box height of a comment word, the yardstick for 10-point type when the size of
                // the name and number is checked. It must therefore be set before the loop over
                // own.
                double lineHeight = 0;
                for (const PdfWord& w : others)
                    for (const G::PlacedText& line : pages[page].lines)
                        if (w.text == line.text.section(' ', 0, 0)) {
                            EXPECT_NEAR(w.yMin * k, static_cast<double>(line.at.y), 1.5)
                                << w.text.toStdString();
                            EXPECT_NEAR(w.xMin * k, static_cast<double>(line.at.x), 1.5)
                                << w.text.toStdString();
                            lineHeight = w.yMax - w.yMin;
                            ++placed;
                        }
                // A line that is missing makes the count too small, and one printed twice makes it
                // too large.
                EXPECT_EQ(placed, pages[page].lines.size());
                // Whole, in reading order, in type no smaller than 8 points (the lines are 10).
                std::sort(own.begin(), own.end(), [](const PdfWord& a, const PdfWord& b) {
                    return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
                });
                QString read;
                for (const PdfWord& w : own) {
                    read += w.text;
                    // Poppler gives box heights, not type sizes, so the size is worked out in
                    // proportion to the comment lines. A box four fifths as high as theirs counts
                    // as 8 points; the 0.01 allows for rounding.
                    EXPECT_GE((w.yMax - w.yMin) / lineHeight * 10, 8 - 0.01) << w.text.toStdString();
                    for (const PdfWord& o : others)
                        EXPECT_FALSE(overlap(boxOf(w), boxOf(o)))
                            << w.text.toStdString() << " and " << o.text.toStdString();
                }
                // Labels and values are compared without spaces, as breaks may fall anywhere
                // between words. With a number alone the expected text begins
                // Númerodeidentificación: and goes on with the digits.
                EXPECT_EQ(read.toStdString(), expected.join("").remove(' ').toStdString());
                expectOnPage(own);
            }
            // Page 1 is as before: the name only in its identification block.
            const auto onFirstPage = [&](const QString& text) {
                return std::count_if(words.begin(), words.end(),
                                     [&](const PdfWord& w) { return w.page == 0 && w.text == text; });
            };
            // Checked for the short name only, whose second word can be looked up whole. One hit
            // is the identification block; a second would mean that the continuation line was
            // printed on the first page too.
            if (patient.name == "Ana Pérez") {
                EXPECT_EQ(onFirstPage("Pérez"), 1);
            }
        }
}

TEST(ContinuationPages, WithoutNameOrNumberAreAsBefore) {
    QTemporaryDir dir;
    PatientCase d = Case();
    // Date and examiner are filled in while name and number stay empty, which shows that these two
    // alone do not bring the line onto the continuation pages.
    d.notes.date = "1.1.2026";
    d.notes.examiner = "Dra.";
    for (int i = 1; i <= 81; ++i)
        d.notes.comments << QString("Comentario%1").arg(i);
    const auto bare = pdfWords(printReportPdf(d, dir));
    // Each comment is one word, so words count lines. Two words make the heading, 55 lines fill
    // the second page and one is left for the third, so 57 and 3 are expected; a single extra word
    // fails.
    for (int page = 1; page < 3; ++page)
        EXPECT_EQ(std::count_if(bare.begin(), bare.end(), [&](const PdfWord& w) { return w.page == page; }),
                  2 + (page == 1 ? 55 : 1));
}
} // namespace
