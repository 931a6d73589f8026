// The print command with documents going to PDF files: the order of its steps, the options dialog and
// what each answer prints, and the failures.
#include "PrintCommand.h"
#include "InterpretationPage.h"
#include "MessageBox.h"
#include "PdfProbe.h"
#include "PrinterList.h"
#include "Printval.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ExampleCase.h"

namespace {

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        SetPrinterFactory([this] { return std::make_unique<PdfFileTarget>(dir.path(), area, 300); });
        SetQueueLister([] { return QStringList{"PDF"}; });
        if (!PrintDlg) PrintDlg = new TPrintDlg;
        Choose(true, true, false);
    }
    void TearDown() override {
        SetPrinterFactory({});
        SetQueueLister({});
        MessageBox::SetHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }
    static void Choose(bool report, bool interpretation, bool colour) {
        PrintDlg->CheckBox1->setChecked(report);
        PrintDlg->CheckBox2->setChecked(interpretation);
        (colour ? PrintDlg->RadioButton2 : PrintDlg->RadioButton1)->setChecked(true);
    }
    // Runs the command; the dialog is answered by `answer` unless `dialog` is false.
    void Run(const PrintCase& c, std::function<int(TPrintDlg&)> answer) {
        if (answer)
            MessageBox::SetNextModal([answer, this](QDialog& d) {
                dialogSawPrepared = prepared;
                return answer(static_cast<TPrintDlg&>(d));
            });
        RunPrintCommand(
            nullptr, c, [this] { ++prepared; },
            [this](const TPatientNotes& notes) {
                cursorWhilePrinting =
                    QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
                ++interpretations;
                PrintInterpretationDocument({"Primera", "Segunda"}, notes.Name, notes.IdNumber, notes.Date,
                                            notes.Examiner);
            });
    }
    QStringList Documents() const { return QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QSize area{2480, 3508};
    int prepared = 0;
    int dialogSawPrepared = -1;
    int interpretations = 0;
    int cursorWhilePrinting = -2;
};

TEST_F(PrintCommand, BothDocumentsAfterTheInterpretationWasPrepared) {
    Run(ExampleB(), [](TPrintDlg&) { return QDialog::Accepted; });
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(dialogSawPrepared, 1) << "the interpretation is prepared before the dialog";
    ASSERT_EQ(Documents(), QStringList({"document-1.pdf", "document-2.pdf"}));
    EXPECT_EQ(PdfPageCount(Path("document-1.pdf")), 2);
    EXPECT_EQ(PdfPageCount(Path("document-2.pdf")), 1);
    const auto report = PdfWords(Path("document-1.pdf"));
    EXPECT_TRUE(
        std::any_of(report.begin(), report.end(), [](const PdfWord& w) { return w.text == "Velantro"; }));
    const auto interpretation = PdfWords(Path("document-2.pdf"));
    EXPECT_TRUE(std::any_of(interpretation.begin(), interpretation.end(),
                            [](const PdfWord& w) { return w.text == "Segunda"; }));
    EXPECT_EQ(cursorWhilePrinting, Qt::WaitCursor);
    EXPECT_TRUE(MessageBox::History().empty());
}

TEST_F(PrintCommand, WhatEachAnswerPrints) {
    struct Case {
        const char* name;
        bool report, interpretation;
        int result;
        int documents;
        int interpretationCalls;
    };
    for (const Case& c : {Case{"both cleared", false, false, QDialog::Accepted, 0, 0},
                          Case{"cancel", true, true, QDialog::Rejected, 0, 0},
                          Case{"report only", true, false, QDialog::Accepted, 1, 0},
                          Case{"interpretation only", false, true, QDialog::Accepted, 1, 1}}) {
        for (const QString& f : Documents())
            QFile::remove(Path(f));
        prepared = interpretations = 0;
        Run(ExampleB(), [&](TPrintDlg& d) {
            d.CheckBox1->setChecked(c.report);
            d.CheckBox2->setChecked(c.interpretation);
            return c.result;
        });
        EXPECT_EQ(prepared, 1) << c.name;
        EXPECT_EQ(Documents().size(), c.documents) << c.name;
        EXPECT_EQ(interpretations, c.interpretationCalls) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
    EXPECT_TRUE(MessageBox::History().empty());
}

TEST_F(PrintCommand, OptionsKeepTheLastChoice) {
    Run(ExampleB(), [](TPrintDlg& d) {
        d.RadioButton2->setChecked(true);
        d.CheckBox2->setChecked(false);
        return QDialog::Rejected;
    });
    bool colourShown = false, interpretationShown = true;
    Run(ExampleB(), [&](TPrintDlg& d) {
        colourShown = d.RadioButton2->isChecked() && !d.RadioButton1->isChecked();
        interpretationShown = d.CheckBox2->isChecked();
        return QDialog::Accepted;
    });
    EXPECT_TRUE(colourShown);
    EXPECT_FALSE(interpretationShown);
    ASSERT_EQ(Documents().size(), 1);
    // The colour choice reached the paper: the green legend swatch is green.
    const QImage page = PdfPage(Path(Documents()[0]), 0, 50);
    const double k = 50.0 / 300;
    const QColor swatch = page.pixelColor(
        QPointF((1420 + 160) * area.width() / 12000.0 * k, (4500 + 160) * area.height() / 17220.0 * k)
            .toPoint());
    EXPECT_NEAR(swatch.green(), 169, 6);
    EXPECT_NEAR(swatch.red(), 100, 6);
}

TEST_F(PrintCommand, NoPrinterStopsBeforeAnythingElse) {
    SetPrinterFactory([]() -> std::unique_ptr<PrintTarget> { throw PrintFailure("No hay impresora"); });
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    Run(ExampleB(), {});
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(MessageBox::UnansweredCount(), 0) << "the options dialog must not appear";
    ASSERT_EQ(MessageBox::History().size(), 1u);
    EXPECT_EQ(MessageBox::History()[0].text, "No hay impresora");
    EXPECT_EQ(MessageBox::History()[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(Documents().isEmpty());
}

TEST_F(PrintCommand, AFailedReportIsReportedAndTheInterpretationNotStarted) {
    area = QSize(40000, 3508); // positions beyond the 16-bit device range
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    Run(ExampleB(), [](TPrintDlg&) { return QDialog::Accepted; });
    EXPECT_EQ(interpretations, 0);
    ASSERT_EQ(MessageBox::History().size(), 1u);
    EXPECT_EQ(MessageBox::History()[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(Documents().isEmpty());
    EXPECT_EQ(MessageBox::UnansweredCount(), 0);
    // The next print works once the printer is fine again.
    area = QSize(2480, 3508);
    MessageBox::ClearHistory();
    Run(ExampleB(), [](TPrintDlg&) { return QDialog::Accepted; });
    EXPECT_EQ(Documents().size(), 2);
    EXPECT_TRUE(MessageBox::History().empty());
}

TEST_F(PrintCommand, AFailedInterpretationIsReportedAfterThePrintedReport) {
    int opened = 0;
    SetPrinterFactory([&]() -> std::unique_ptr<PrintTarget> {
        if (++opened == 2) throw PrintFailure("La impresora ya no está disponible");
        return std::make_unique<PdfFileTarget>(dir.path(), area, 300);
    });
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    Run(ExampleB(), [](TPrintDlg&) { return QDialog::Accepted; });
    EXPECT_EQ(interpretations, 1);
    EXPECT_EQ(Documents(), QStringList{"document-1.pdf"});
    ASSERT_EQ(MessageBox::History().size(), 1u);
    EXPECT_EQ(MessageBox::History()[0].text, "La impresora ya no está disponible");
    EXPECT_EQ(MessageBox::UnansweredCount(), 0);
}

TEST_F(PrintCommand, ReportDataTakesTheCaseAsShown) {
    PrintCase c = ExampleB();
    c.factorTexts[3] = " ";
    c.shares = {-1.0607, 14.7009, 14.7009, 63.7039, 7.9550};
    c.notes = {"Ana", "123", "1.1.2000", "Dr", {"una"}};
    const ReportData d = MakeReportData(c, 12000, 8610);
    EXPECT_EQ(d.factorTexts[3], " ");
    EXPECT_EQ(d.percentTexts, (std::array<QString, 5>{"0", "15", "15", "64", "8"}));
    EXPECT_EQ(d.shares, c.shares);
    EXPECT_DOUBLE_EQ(d.XScale, 1.0);
    EXPECT_DOUBLE_EQ(d.YScale, 0.5);
    EXPECT_EQ(d.examiner, "Dr");
    EXPECT_EQ(d.comments, QStringList{"una"});
    // Rounded one by one, halves to even.
    EXPECT_EQ(PercentTexts({20.5, 21.5, 0.5, 57.4, 0.1}),
              (std::array<QString, 5>{"20", "22", "0", "57", "0"}));
}

TEST(PrintDialog, ControlsCaptionsAndPlaces) {
    TPrintDlg d;
    EXPECT_EQ(d.windowTitle(), " Imprimir");
    EXPECT_EQ(d.size(), QSize(482, 254)) << "grown for the PDF button and the printer row only";
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    struct Control {
        QWidget* widget;
        QString caption;
        QRect place;
    };
    const PrintDlgGeometry g;
    for (const Control& c : {Control{d.GroupBox1, d.GroupBox1->title(), g.groupBox},
                             Control{d.CheckBox1, d.CheckBox1->text(), g.checkBox1},
                             Control{d.CheckBox2, d.CheckBox2->text(), g.checkBox2},
                             Control{d.RadioButton1, d.RadioButton1->text(), g.radioButton1},
                             Control{d.RadioButton2, d.RadioButton2->text(), g.radioButton2},
                             Control{d.OKBtn, d.OKBtn->text(), g.okButton},
                             Control{d.CancelBtn, d.CancelBtn->text(), g.cancelButton}}) {
        EXPECT_EQ(c.widget->geometry(), c.place) << c.caption.toStdString();
        EXPECT_EQ(c.widget->font().pixelSize(), 13) << c.caption.toStdString();
    }
    EXPECT_EQ(d.GroupBox1->title(), "Opciones de impresión");
    EXPECT_EQ(d.CheckBox1->text(), "  Velantro y Comentarios");
    EXPECT_EQ(d.CheckBox2->text(), "  Interpretación preliminar y medidas propuestas");
    EXPECT_EQ(d.RadioButton1->text(), " Blanco y Negro");
    EXPECT_EQ(d.RadioButton2->text(), " Color");
    EXPECT_EQ(d.OKBtn->text(), "De acuerdo");
    EXPECT_EQ(d.CancelBtn->text(), "Cancelar");
    EXPECT_EQ(d.CheckBox1->parentWidget(), d.GroupBox1);
    EXPECT_EQ(d.RadioButton2->parentWidget(), d.GroupBox1);
    EXPECT_FALSE(d.OKBtn->icon().isNull());
    EXPECT_FALSE(d.CancelBtn->icon().isNull());
    // Start values.
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_FALSE(d.RadioButton2->isChecked());
}

TEST(PrintDialog, ButtonsFocusAndOneColourChoice) {
    TPrintDlg d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.OKBtn->hasFocus());
    QTest::mouseClick(d.RadioButton2, Qt::LeftButton);
    EXPECT_TRUE(d.RadioButton2->isChecked());
    EXPECT_FALSE(d.RadioButton1->isChecked());
    QTest::keyClick(d.OKBtn, Qt::Key_Space);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.show();
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    d.show();
    d.close();
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
} // namespace
