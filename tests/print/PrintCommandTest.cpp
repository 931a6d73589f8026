// The print command with documents going to PDF files: the order of its steps, the options dialog and
// what each answer prints, and the failures.
#include "gui/printing/PrintCommand.h"
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "print/InterpretationPage.h"
#include "print/PrinterList.h"
#include "print/ReportPages.h"
#include "support/FindControl.h"
#include "support/PdfProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ExampleCase.h"

namespace {

// Runs the print command without a real printer or user and checks what comes out. The fixture
// replaces the printer factory with one that writes PDF files into a temporary folder, replaces
// the queue list, and queues an answer for the print dialog before runPrintCommand is called.
// Afterwards a test reads the files back with the PDF probe and looks at the recorded messages and
// cursors. The dialog is the global PrintDlg, which outlives a test, so SetUp puts its choices
// back. The last two tests leave the command aside and look at a PrintOptionsDialog of their own.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        // The factory captures this fixture and reads m_area when a printer is opened, so a test
        // can change the paper after SetUp; TearDown has to take the factory back before the
        // fixture is destroyed.
        setPrinterFactory([this] {
            // Qt::ArrowCursor has the value 0, so -1 for no override cursor cannot be mistaken for
            // a cursor shape.
            m_cursorsAtOpen.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                                     : -1);
            return std::make_unique<PdfFileTarget>(m_dir.path(), m_area, 300);
        });
        setQueueLister([] { return QStringList{"PDF"}; });
        // The dialog is created once and reused, so it still holds the last test's choices. choose
        // resets the documents and the colour but not the queue, which a test that depends on it
        // selects itself.
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        choose(true, true, false);
    }
    void TearDown() override {
        setPrinterFactory({});
        setQueueLister({});
        MessageBox::setHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }
    static void choose(bool report, bool interpretation, bool colour) {
        PrintDlg->chooseDocuments(report, interpretation);
        PrintDlg->chooseColour(colour);
    }
    // Runs the command with two interpretation lines; the dialog is answered by `answer`, and without one
    // a dialog that shows counts as unanswered.
    void Run(const PatientCase& c, std::function<int(PrintOptionsDialog&)> answer) {
        // The answer is queued before the command starts, because the command shows the dialog and
        // waits for it before it returns. The cast is unchecked, so the queued answer has to reach
        // the print dialog and no other.
        if (answer)
            MessageBox::setNextModal([answer, this](QDialog& d) {
                ++m_dialogShown;
                return answer(static_cast<PrintOptionsDialog&>(d));
            });
        // A copy takes the two lines, so the caller's case stays as it was. Their words are the
        // marks by which interpretations recognises the document, so changing one here means
        // changing it there.
        PatientCase withLines = c;
        withLines.interpretationLines = {"Primera", "Segunda"};
        runPrintCommand(nullptr, withLines);
    }
    QStringList printedDocuments() const {
        return QDir(m_dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static bool has(const QString& pdf, const QString& word) {
        const auto words = pdfWords(pdf);
        // The comparison is with one whole word of the probe's list: a phrase, or a word with a
        // full stop attached, is not found.
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    }
    // The printed documents that are the interpretation, told by its lines.
    int interpretations() const {
        const QStringList documents = printedDocuments();
        return static_cast<int>(std::count_if(documents.begin(), documents.end(), [this](const QString& d) {
            return has(path(d), "Primera") && has(path(d), "Segunda");
        }));
    }

    QTemporaryDir m_dir;
    // A4 at the factory's 300 dpi: 2480 / 300 * 25.4 is about 210 mm and 3508 / 300 * 25.4 about
    // 297 mm.
    QSize m_area{2480, 3508};
    int m_dialogShown = 0;
    std::vector<int> m_cursorsAtOpen; // the cursor each time a printer was opened, -1 for none
};

TEST_F(PrintCommand, BothDocumentsTheInterpretationAsHandedOver) {
    Run(exampleB(), [](PrintOptionsDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(m_dialogShown, 1);
    ASSERT_EQ(printedDocuments(), QStringList({"document-1.pdf", "document-2.pdf"}));
    EXPECT_EQ(pdfPageCount(path("document-1.pdf")), 2);
    EXPECT_EQ(pdfPageCount(path("document-2.pdf")), 1);
    EXPECT_TRUE(has(path("document-1.pdf"), "Velantro"));
    EXPECT_FALSE(has(path("document-1.pdf"), "Segunda")) << "the interpretation is a document of its own";
    EXPECT_TRUE(has(path("document-2.pdf"), "Primera"));
    EXPECT_TRUE(has(path("document-2.pdf"), "Segunda"));
    EXPECT_TRUE(has(path("document-2.pdf"), "Ana")) << "with the identification";
    // Asked about before the dialog; the interpretation's printer opened under the hourglass.
    EXPECT_EQ(m_cursorsAtOpen, (std::vector<int>{-1, Qt::WaitCursor}));
    EXPECT_TRUE(MessageBox::history().empty());
}

TEST_F(PrintCommand, WhatEachAnswerPrints) {
    struct Case {
        const char* name;
        bool report, interpretation;
        int result;
        int documents;
        int interpretations;
    };
    // The cancel row leaves both documents ticked, so its zero can only come from the dialog's
    // result. The two single rows both give one file; the last number tells which document it was.
    for (const Case& c : {Case{"both cleared", false, false, QDialog::Accepted, 0, 0},
                          Case{"cancel", true, true, QDialog::Rejected, 0, 0},
                          Case{"report only", true, false, QDialog::Accepted, 1, 0},
                          Case{"interpretation only", false, true, QDialog::Accepted, 1, 1}}) {
        // The cases share one folder, so the files of the case before are removed; otherwise they
        // would be counted again.
        for (const QString& f : printedDocuments())
            QFile::remove(path(f));
        m_dialogShown = 0;
        Run(exampleB(), [&](PrintOptionsDialog& d) {
            d.chooseDocuments(c.report, c.interpretation);
            return c.result;
        });
        EXPECT_EQ(m_dialogShown, 1) << c.name;
        EXPECT_EQ(printedDocuments().size(), c.documents) << c.name;
        EXPECT_EQ(interpretations(), c.interpretations) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    EXPECT_TRUE(MessageBox::history().empty());
}

TEST_F(PrintCommand, OptionsKeepTheLastChoice) {
    Run(exampleB(), [](PrintOptionsDialog& d) {
        d.chooseColour(true);
        d.chooseDocuments(true, false);
        return QDialog::Rejected;
    });
    // Both start with the opposite of the expected value, so the test fails if the second dialog
    // is not shown.
    bool colourShown = false, interpretationShown = true;
    Run(exampleB(), [&](PrintOptionsDialog& d) {
        colourShown = findControl<QRadioButton>(d, "RadioButton2")->isChecked() &&
                      !findControl<QRadioButton>(d, "RadioButton1")->isChecked();
        interpretationShown = findControl<QCheckBox>(d, "CheckBox2")->isChecked();
        return QDialog::Accepted;
    });
    EXPECT_TRUE(colourShown);
    EXPECT_FALSE(interpretationShown);
    ASSERT_EQ(printedDocuments().size(), 1);
    // The colour choice reached the paper: the green legend swatch is green.
    const QImage page = pdfPage(path(printedDocuments()[0]), 0, 50);
    // The page is rendered at 50 dpi but laid out at 300, so device positions shrink to a sixth.
    // For the swatch, 1580 * 2480 / 12000 / 6 gives 54 and 4660 * 3508 / 17220 / 6 gives 158, the
    // pixel read below.
    const double k = 50.0 / 300;
    const QColor swatch = page.pixelColor(
        QPointF((1420 + 160) * m_area.width() / 12000.0 * k, (4500 + 160) * m_area.height() / 17220.0 * k)
            .toPoint());
    // A grey pixel has equal red and green, so it cannot lie within 6 of both 169 and 100; a page
    // printed in black and white fails here.
    EXPECT_NEAR(swatch.green(), 169, 6);
    EXPECT_NEAR(swatch.red(), 100, 6);
}

// What each document's job asks the printer for: the dialog's choice, also where the queue prints only
// black and white.
TEST_F(PrintCommand, TheColourChoiceReachesEveryJob) {
    // A target that notes the colour mode each document's job would ask for.
    class Noting : public PdfFileTarget {
    public:
        Noting(const QString& folder, std::vector<std::optional<bool>>& modes)
            : PdfFileTarget(folder, QSize(2480, 3508), 300)
            , m_seen(modes) {}
        QPrinter& startDocument(const QString& title) override {
            m_seen.push_back(PrinterSession::chosenColour());
            return PdfFileTarget::startDocument(title);
        }

    private:
        std::vector<std::optional<bool>>& m_seen;
    };
    std::vector<std::optional<bool>> modes;
    setPrinterFactory([&] { return std::make_unique<Noting>(m_dir.path(), modes); });
    setQueueStateLister([] {
        return std::vector<Cups::QueueState>{{"color", {}, true}, {"laser", {}, false}};
    });
    struct Case {
        const char* name;
        bool colour;
        QString queue;
        bool sent;
    };
    for (const Case& c : {Case{"black and white", false, "color", false}, Case{"colour", true, "color", true},
                          Case{"colour on a queue that has none", true, "laser", false}}) {
        SCOPED_TRACE(c.name);
        modes.clear();
        Run(exampleB(), [&](PrintOptionsDialog& d) {
            // Colour is chosen before the queue: in the last case the dialog is still on "color"
            // from the case before, where colour can be chosen, and the move to "laser" turns it
            // into black and white.
            d.chooseColour(c.colour);
            d.selectQueue(c.queue);
            return QDialog::Accepted;
        });
        // Two entries of the same value, so the number of documents is checked with the mode:
        // colour on "laser" must give false twice.
        EXPECT_EQ(modes, (std::vector<std::optional<bool>>(2, c.sent)))
            << "the report and the interpretation";
    }
    // TearDown takes back the factory and the queue list but not this lister, so the test does it
    // itself; otherwise the two queues would carry over to later tests.
    setQueueStateLister({});
    EXPECT_TRUE(MessageBox::history().empty());
}

// A queue the server cannot describe (a stopped one, on some servers) no longer keeps the user from the
// others or from saving: the dialog opens with that queue marked and "De acuerdo" unavailable on it.
TEST_F(PrintCommand, AQueueThatCannotBeAskedAboutLeavesTheOthersAndSaving) {
    setQueueLister([] { return QStringList{"PDF", "otra"}; });
    // The factory looks at the queue chosen at the moment it is called, so picking another queue
    // in the open dialog is enough to make the next attempt succeed. The second text of the
    // failure is the short one the drop-down shows as its tooltip.
    setPrinterFactory([this]() -> std::unique_ptr<PrintTarget> {
        if (PrintDlg->chosenQueue() == "PDF")
            throw PrintFailure("No hay impresora. " + Texts::PrintNothingPrinted, "No hay impresora.");
        return std::make_unique<PdfFileTarget>(m_dir.path(), m_area, 300);
    });
    PrintDlg->selectQueue("PDF");
    struct Seen {
        QString item, tip;
        bool ok = false, save = false;
    };
    const auto look = [](PrintOptionsDialog& d) {
        const auto* box = findControl<QComboBox>(d, "PrinterBox");
        return Seen{box->currentText(), box->toolTip(), d.printEnabled(), d.saveEnabled()};
    };
    Seen atOpen, afterPick;
    Run(exampleB(), [&](PrintOptionsDialog& d) {
        atOpen = look(d);
        d.selectQueue("otra");
        afterPick = look(d);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(MessageBox::history().empty()) << "said in the list, not in a box before it";
    EXPECT_EQ(atOpen.item, "PDF (no disponible)");
    EXPECT_EQ(atOpen.tip, "No hay impresora.");
    EXPECT_FALSE(atOpen.ok);
    EXPECT_TRUE(atOpen.save);
    EXPECT_EQ(afterPick.item, "otra");
    EXPECT_TRUE(afterPick.tip.isEmpty());
    EXPECT_TRUE(afterPick.ok);
    EXPECT_EQ(printedDocuments().size(), 2) << "printed on the other queue";

    // Chosen again in a later command it fails when printing starts, and says why.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The command opens on "otra", which the dialog kept, and moves to "PDF" only in the answer,
    // so the failure comes after the dialog and therefore as a message box.
    Run(exampleB(), [](PrintOptionsDialog& d) {
        d.selectQueue("PDF");
        return QDialog::Accepted;
    });
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].text, "No hay impresora. " + Texts::PrintNothingPrinted);
    EXPECT_EQ(MessageBox::history()[0].icon, MessageBox::Icon::Stop);
    EXPECT_EQ(printedDocuments().size(), 2);
}

TEST_F(PrintCommand, AFailedReportIsReportedAndTheInterpretationNotStarted) {
    // The largest signed 16-bit value is 32767, so 40000 positions across do not fit. The factory
    // reads m_area when it is called, so the change has to stand before Run.
    m_area = QSize(40000, 3508); // positions beyond the 16-bit device range
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Run(exampleB(), [](PrintOptionsDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(m_cursorsAtOpen.size(), 1u) << "no printer opened for the interpretation";
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(printedDocuments().isEmpty());
    EXPECT_EQ(MessageBox::unansweredCount(), 0);
    // The next print works once the printer is fine again.
    m_area = QSize(2480, 3508);
    MessageBox::clearHistory();
    Run(exampleB(), [](PrintOptionsDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(printedDocuments().size(), 2);
    EXPECT_TRUE(MessageBox::history().empty());
}

TEST_F(PrintCommand, AFailedInterpretationIsReportedAfterThePrintedReport) {
    // The first printer is the one opened before the dialog and used for the report, the second
    // belongs to the interpretation; throwing on the second call lets the report finish first.
    int opened = 0;
    setPrinterFactory([&]() -> std::unique_ptr<PrintTarget> {
        if (++opened == 2) throw PrintFailure("La impresora ya no está disponible");
        return std::make_unique<PdfFileTarget>(m_dir.path(), m_area, 300);
    });
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Run(exampleB(), [](PrintOptionsDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(opened, 2) << "the interpretation was started after the report";
    EXPECT_EQ(printedDocuments(), QStringList{"document-1.pdf"});
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].text, "La impresora ya no está disponible");
    EXPECT_EQ(MessageBox::unansweredCount(), 0);
}

TEST_F(PrintCommand, TheReportShowsTheCaseAsShown) {
    PatientCase c = exampleB();
    c.factorTexts[3] = " ";
    // Rounded one by one these give 0, 15, 15, 64 and 8, together 102, although the shares
    // themselves add up to about 100; the printed percentages are not adjusted to fit.
    c.shares = {-1.0607, 14.7009, 14.7009, 63.7039, 7.9550};
    c.notes = {"Ana", "123", "1.1.2000", "Dr", {"una"}};
    Run(c, [](PrintOptionsDialog& d) {
        d.chooseDocuments(true, false);
        return QDialog::Accepted;
    });
    ASSERT_EQ(printedDocuments(), QStringList{"document-1.pdf"});
    for (const char* word : {"Ana", "123", "1.1.2000", "Dr", "una", "64", "8"})
        EXPECT_TRUE(has(path("document-1.pdf"), word)) << word;
    // The green share, negative here, is printed as its floor; each share is rounded on its own.
    EXPECT_EQ(percentTexts(c.shares), (std::array<QString, 5>{"0", "15", "15", "64", "8"}));
    // The two axes are scaled separately: 12000 is the full reference width and 8610 half the
    // reference height of 17220.
    const PageGeometry::Scales scales = PageGeometry::scalesFor(12000, 8610);
    EXPECT_DOUBLE_EQ(scales.x, 1.0);
    EXPECT_DOUBLE_EQ(scales.y, 0.5);
    // Rounded one by one, halves to even.
    EXPECT_EQ(percentTexts({20.5, 21.5, 0.5, 57.4, 0.1}),
              (std::array<QString, 5>{"20", "22", "0", "57", "0"}));
}

TEST(PrintDialog, CaptionsGroupingAndStartValues) {
    PrintOptionsDialog d;
    EXPECT_EQ(d.windowTitle(), " Imprimir");
    EXPECT_EQ(d.size(), QSize(482, 254)) << "grown for the PDF button and the printer row only";
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    const auto* group = findControl<QGroupBox>(d, "GroupBox1");
    EXPECT_EQ(group->title(), "Opciones de impresión");
    EXPECT_EQ(group->font().pixelSize(), 13);
    struct Control {
        const char* name;
        QString caption;
        bool inGroup;
        bool checked; // at start
    };
    for (const Control& c :
         {Control{"CheckBox1", "  Velantro y Comentarios", true, true},
          Control{"CheckBox2", "  Interpretación preliminar y medidas propuestas", true, true},
          Control{"RadioButton1", " Blanco y Negro", true, true},
          Control{"RadioButton2", " Color", true, false}, Control{"OKBtn", "De acuerdo", false, false},
          Control{"CancelBtn", "Cancelar", false, false}}) {
        const auto* button = findControl<QAbstractButton>(d, c.name);
        EXPECT_EQ(button->text(), c.caption) << c.name;
        EXPECT_EQ(button->parentWidget() == group, c.inGroup) << c.name;
        EXPECT_EQ(button->isChecked(), c.checked) << c.name;
        EXPECT_EQ(button->font().pixelSize(), 13) << c.name;
    }
    EXPECT_FALSE(findControl<QPushButton>(d, "OKBtn")->icon().isNull());
    EXPECT_FALSE(findControl<QPushButton>(d, "CancelBtn")->icon().isNull());
}

TEST(PrintDialog, ButtonsFocusAndOneColourChoice) {
    PrintOptionsDialog d;
    auto* ok = findControl<QPushButton>(d, "OKBtn");
    auto* blackAndWhite = findControl<QRadioButton>(d, "RadioButton1");
    auto* colour = findControl<QRadioButton>(d, "RadioButton2");
    d.show();
    // Focus is settled only once the window is on screen, so the check waits; an ASSERT, because
    // the clicks below need a visible window as well.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(ok->hasFocus());
    QTest::mouseClick(colour, Qt::LeftButton);
    EXPECT_TRUE(colour->isChecked());
    EXPECT_FALSE(blackAndWhite->isChecked());
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The result is still Accepted from the key press, so Rejected afterwards can only come from
    // the cancel button.
    d.show();
    QTest::mouseClick(findControl<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    d.show();
    d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
} // namespace
