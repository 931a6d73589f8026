// The comments as the memo shows them are the lines the counter counts, the record keeps and the report
// prints, and each fits its printed line.
#include "core/report/CommentPages.h"
#include "core/report/PageGeometry.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/printing/PrintCommand.h"
#include "gui/widgets/CommentsEdit.h"
#include "print/PrintTarget.h"
#include "print/ReportPages.h"
#include "support/ExampleCase.h"
#include "support/FindControl.h"
#include "support/NotesSupport.h"
#include "support/PdfProbe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The narrowest printable area the report is made for, at 300 dpi: 190 mm by A4's height.
constexpr int Dpi = 300;
// 190 mm / 25.4 * 300 is 2244.09, cut to 2244 dots; A4's 297 mm gives 3508.
const QSize NarrowArea(static_cast<int>(CommentPages::NarrowestPrintableMillimetres / 25.4 * Dpi), 3508);

// One printed line put together from its words: top comes from the first word, right from the
// last, and text joins them with single blanks.
struct PrintedLine {
    double top = 0, right = 0;
    QString text;
};

// The comment lines of page 1 as printed, top to bottom: the words below the heading "Comentarios".
std::vector<PrintedLine> printedComments(const PatientNotes& notes, const QString& folder) {
    PatientCase patientCase = exampleB();
    patientCase.notes = notes;
    PdfFileTarget target(folder, NarrowArea, Dpi);
    printReport(target, patientCase, false);
    std::vector<PrintedLine> lines;
    double headingBottom = -1;
    for (const PdfWord& word : pdfWords(target.documents().back())) {
        if (word.page != 0) continue;
        // A comment holding this very word would move the heading down, so the texts used in these
        // tests must not contain it.
        if (word.text == QStringLiteral("Comentarios")) headingBottom = word.yMax;
        // The negative start value means the heading has not been met yet; the heading itself is
        // skipped too, as its top lies above its own bottom.
        if (headingBottom < 0 || word.yMin < headingBottom) continue;
        // Words whose tops differ by no more than 2 from the line's first word belong to the same
        // line. This relies on the words arriving line by line and from left to right.
        if (lines.empty() || std::abs(word.yMin - lines.back().top) > 2)
            lines.push_back({word.yMin, word.xMax, word.text});
        else {
            lines.back().text += QLatin1Char(' ') + word.text;
            lines.back().right = word.xMax;
        }
    }
    return lines;
}

// Each test sends text through the real dialog with enter(), which leaves the confirmed lines in
// m_record, then compares that record with the page counter and with the PDF printed from it.
class CommentLines : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        m_dialog = std::make_unique<NotesDialog>();
        // A fatal failure in SetUp() keeps the test body from running, so nothing is printed into
        // a missing folder.
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override { MessageBox::setHeadless(false); }

    // The user types or pastes in the shown dialog and confirms.
    void enter(const std::function<void(CommentsEdit*)>& user) {
        MessageBox::setNextModal([&](QDialog& shown) {
            // Shown before the user's part runs, because the memo wraps by its width on screen.
            shown.show();
            user(findControl<CommentsEdit>(*m_dialog, "SMemo1"));
            return int(QDialog::Accepted);
        });
        // This assertion leaves only enter(); the calling test goes on, with the failure recorded.
        ASSERT_TRUE(m_dialog->run(m_record));
    }

    QString pageCounter() const { return findControl<QLabel>(*m_dialog, "Label6")->text(); }

    std::unique_ptr<NotesDialog> m_dialog;
    PatientNotes m_record;
    QTemporaryDir m_folder;
};

TEST_F(CommentLines, WideLettersWrapOnScreenAndFitThePrintedLine) {
    // The right end of the printed line, in points from the page's left edge.
    const double pageWidthPoints = NarrowArea.width() * 72.0 / Dpi;
    // The right margin is taken to be as wide as the left one, so the line ends LineLeftUnits
    // short of the page's width, here 2244 * 72 / 300 = 538.56 points.
    const double lineEnd = pageWidthPoints * (CommentPages::PageWidthUnits - CommentPages::LineLeftUnits) /
                           CommentPages::PageWidthUnits;
    // The first two cases have no blank and must break inside the word; the others can wrap
    // between words, and "fin" keeps them from ending in a blank.
    const QString cases[] = {QString(150, QLatin1Char('W')), QString(150, QLatin1Char('m')),
                             QStringLiteral("WWWW mmmm ").repeated(15) + QStringLiteral("fin"),
                             QStringLiteral("con bebidas azucaradas ").repeated(8) + QStringLiteral("fin")};
    for (const QString& typed : cases) {
        SCOPED_TRACE(typed.left(12).toStdString());
        enter([&](CommentsEdit* memo) {
            // The dialog and the record serve all the cases, so the previous text has to go first.
            memo->clear();
            type(memo, typed);
            EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << "nothing hides to the right";
        });
        ASSERT_GT(m_record.comments.size(), 1) << "the memo wraps";
        // Joined with nothing in between, so a blank dropped at a wrap or a character added there
        // would show.
        EXPECT_EQ(m_record.comments.join(QString()), typed) << "every character kept, in order";
        // After typing, the cursor stands on the last line, whose index is the count minus one.
        EXPECT_EQ(pageCounter(), CommentPages::counterText(static_cast<int>(m_record.comments.size()) - 1,
                                                           static_cast<int>(m_record.comments.size())));

        const std::vector<PrintedLine> printed = printedComments(m_record, m_folder.path());
        ASSERT_EQ(printed.size(), static_cast<std::size_t>(m_record.comments.size())) << "line for line";
        for (std::size_t i = 0; i < printed.size(); ++i) {
            // The printed text is rebuilt with single blanks, so a blank left at a wrapped line's
            // end has to be removed before comparing.
            EXPECT_EQ(printed[i].text, m_record.comments[static_cast<qsizetype>(i)].simplified()) << i;
            EXPECT_LE(printed[i].right, lineEnd) << "line " << i << " runs past the printed line";
        }
    }
}

TEST_F(CommentLines, ShiftEnterAndAPastedLineSeparatorStartANewLine) {
    enter([](CommentsEdit* memo) {
        for (int i = 0; i < 30; ++i) {
            type(memo, QStringLiteral("línea %1").arg(i));
            // Odd lines end with Shift+Enter, which puts a line separator inside the paragraph,
            // and even ones with Enter, which starts a new paragraph; both must count as a new
            // line.
            QTest::keyClick(memo, Qt::Key_Return, i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("uno\u2028dos"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    });
    ASSERT_EQ(m_record.comments.size(), 32);
    EXPECT_EQ(m_record.comments[29], QStringLiteral("línea 29"));
    EXPECT_EQ(m_record.comments[30], QStringLiteral("uno"));
    EXPECT_EQ(m_record.comments[31], QStringLiteral("dos"));
    // At 25 lines a page, 32 lines need two pages, and the cursor is on the last line.
    EXPECT_EQ(pageCounter(), QStringLiteral("Page 2/2"));

    const std::vector<PrintedLine> printed = printedComments(m_record, m_folder.path());
    // printedComments() reads page 1 only, so the other 7 lines do not appear here.
    ASSERT_EQ(printed.size(), 25u) << "page 1 holds 25 lines";
    EXPECT_EQ(printed[1].text, QStringLiteral("línea 1"));
}

} // namespace
