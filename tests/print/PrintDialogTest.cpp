// The print dialog's PDF button and printer drop-down, and the print command's save path: the file dialog
// answered through its seam, what lands in the file, the failures and the retry, and the case without any
// printer.
#include "FileDialog.h"
#include "MessageBox.h"
#include "PdfExport.h"
#include "PdfProbe.h"
#include "PrintCommand.h"
#include "PrinterList.h"
#include "Printval.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "ExampleCase.h"

namespace {

TEST(PrintDialog, PdfButtonAndPrinterRowBesideTheOthers) {
    TPrintDlg d;
    const PrintDlgGeometry g;
    EXPECT_EQ(d.SaveBtn->text(), "Guardar PDF…");
    EXPECT_FALSE(d.SaveBtn->icon().isNull());
    EXPECT_EQ(d.PrinterLabel->text(), "Impresora:");
    EXPECT_EQ(d.PrinterLabel->buddy(), d.PrinterBox);
    struct Control {
        QWidget* widget;
        QRect place;
    };
    for (const Control& c : {Control{d.SaveBtn, g.saveButton}, Control{d.PrinterLabel, g.printerLabel},
                             Control{d.PrinterBox, g.printerBox}}) {
        EXPECT_EQ(c.widget->geometry(), c.place) << c.widget->metaObject()->className();
        EXPECT_EQ(c.widget->font().pixelSize(), 13);
    }
    // In the row of the other two, as they are spaced; the dialog keeps the group box's margin and no more.
    EXPECT_EQ(g.saveButton.top(), g.okButton.top());
    EXPECT_EQ(g.saveButton.size(), g.okButton.size());
    EXPECT_EQ(g.saveButton.left() - g.cancelButton.right(), g.cancelButton.left() - g.okButton.right());
    const int margin = g.groupBox.left();
    EXPECT_EQ(g.client.width(), g.saveButton.right() + 1 + margin);
    EXPECT_EQ(g.client.height(), g.printerBox.bottom() + 1 + margin);
    EXPECT_GT(g.printerBox.top(), g.okButton.bottom());
}

TEST(PrintDialog, QueuesDefaultFirstAndTheChoiceKept) {
    TPrintDlg d;
    struct Step {
        const char* name;
        QStringList queues;
        QString pick; // what the user chooses afterwards, if anything
        QString chosen;
        bool okEnabled;
    };
    const std::vector<Step> steps{
        {"default first and chosen", {"beta", "alpha"}, "alpha", "beta", true},
        {"the user's choice stays", {"beta", "alpha", "gamma"}, "", "alpha", true},
        {"a vanished choice falls back to the default", {"beta", "gamma"}, "", "beta", true},
        {"one queue alone", {"gamma"}, "", "gamma", true},
        {"no queue: saving only", {}, "", "", false},
        {"a queue again", {"beta"}, "", "beta", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        d.SetQueues(s.queues);
        QStringList shown;
        for (int i = 0; i < d.PrinterBox->count(); ++i)
            shown << d.PrinterBox->itemText(i);
        EXPECT_EQ(shown, s.queues);
        EXPECT_EQ(d.ChosenQueue(), s.chosen);
        EXPECT_EQ(d.OKBtn->isEnabled(), s.okEnabled);
        EXPECT_EQ(d.PrinterBox->isEnabled(), s.okEnabled);
        EXPECT_TRUE(d.SaveBtn->isEnabled());
        if (!s.pick.isEmpty()) d.PrinterBox->setCurrentIndex(d.PrinterBox->findText(s.pick));
    }
}

TEST(PrintDialog, SaveButtonNeedsADocumentAndClosesWithItsOwnResult) {
    TPrintDlg d;
    d.SetQueues({});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.SaveBtn->hasFocus()) << "with nothing to print on, saving is what is left";
    d.CheckBox1->setChecked(false);
    EXPECT_TRUE(d.SaveBtn->isEnabled());
    d.CheckBox2->setChecked(false);
    EXPECT_FALSE(d.SaveBtn->isEnabled()) << "an empty PDF is no copy";
    d.CheckBox2->setChecked(true);
    QTest::mouseClick(d.SaveBtn, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), TPrintDlg::SavePdfResult);
}

TEST(PrinterList, DefaultFirstEachQueueOnce) {
    struct Case {
        std::vector<PrinterQueue> queues;
        QStringList names;
    };
    for (const Case& c :
         {Case{{{"a", false}, {"b", true}, {"c", false}}, {"b", "a", "c"}},
          Case{{{"a", false}, {"b", false}}, {"a", "b"}},
          Case{{{"a", false}, {"a", true}, {"b", false}}, {"a", "b"}}, // instances of one queue
          Case{{}, {}}}) {
        EXPECT_EQ(OrderedQueueNames(c.queues), c.names) << c.names.join(',').toStdString();
    }
}

class SaveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        FileDialog::SetHeadless(true);
        FileDialog::ClearHistory();
        SetPrinterFactory(
            [this] { return std::make_unique<PdfFileTarget>(printed.path(), QSize(2480, 3508), 300); });
        SetQueueLister([] { return QStringList{"PDF"}; });
        if (!PrintDlg) PrintDlg = new TPrintDlg;
        PrintDlg->CheckBox1->setChecked(true);
        PrintDlg->CheckBox2->setChecked(true);
        PrintDlg->RadioButton1->setChecked(true);
    }
    void TearDown() override {
        SetPrinterFactory({});
        SetQueueLister({});
        MessageBox::SetHeadless(false);
        FileDialog::SetHeadless(false);
        EXPECT_EQ(MessageBox::UnansweredCount(), 0);
        EXPECT_EQ(FileDialog::UnansweredCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }
    // Runs the command; the dialog is answered by `answer`, the file dialog, when one is expected, with
    // `file`.
    void Run(const std::function<int(TPrintDlg&)>& answer, const std::optional<QString>& file) {
        MessageBox::SetNextModal([answer](QDialog& d) { return answer(static_cast<TPrintDlg&>(d)); });
        if (file) FileDialog::SetNextAnswer(*file);
        RunPrintCommand(
            nullptr, ExampleB(), [this] { ++prepared; },
            [this](const TPatientNotes&) { ++printedInterpretations; },
            [] {
                return QStringList{"Primera", "Segunda"};
            });
    }
    QStringList Printed() const { return QDir(printed.path()).entryList(QDir::Files); }
    static bool Has(const QString& pdf, const QString& word) {
        const auto words = PdfWords(pdf);
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    }

    QTemporaryDir printed, saved;
    int prepared = 0, printedInterpretations = 0;
};

TEST_F(SaveCommand, BothDocumentsInOneFileAndNothingPrinted) {
    const QString path = saved.filePath("Ana.pdf");
    Run([](TPrintDlg&) { return TPrintDlg::SavePdfResult; }, path);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(Printed().isEmpty());
    EXPECT_EQ(printedInterpretations, 0);
    EXPECT_TRUE(MessageBox::History().empty());
    EXPECT_EQ(PdfPageCount(path), 3) << "report (two pages) then the interpretation";
    EXPECT_TRUE(Has(path, "Posibilidad"));
    EXPECT_TRUE(Has(path, "Segunda"));
    ASSERT_EQ(FileDialog::History().size(), 1u);
    const FileDialog::Asked& asked = FileDialog::History()[0];
    EXPECT_EQ(asked.caption, " Guardar PDF");
    EXPECT_EQ(QFileInfo(asked.proposedPath).fileName(), "Ana.pdf");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(asked.proposedPath).absolutePath(),
              QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_TRUE(asked.filter.contains("*.pdf"));
}

TEST_F(SaveCommand, CancelledFileDialogSavesNothingAndSaysNothing) {
    Run([](TPrintDlg&) { return TPrintDlg::SavePdfResult; }, QString());
    EXPECT_EQ(FileDialog::History().size(), 1u);
    EXPECT_TRUE(MessageBox::History().empty());
    EXPECT_TRUE(Printed().isEmpty());
    EXPECT_TRUE(QDir(saved.path()).isEmpty());
}

TEST_F(SaveCommand, AFailureIsReportedAndTheRetryKeepsTheOptions) {
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    Run(
        [](TPrintDlg& d) {
            d.CheckBox2->setChecked(false);
            d.RadioButton2->setChecked(true);
            return TPrintDlg::SavePdfResult;
        },
        saved.filePath("no-existe/Ana.pdf"));
    ASSERT_EQ(MessageBox::History().size(), 1u);
    const MessageBox::Shown& shown = MessageBox::History()[0];
    EXPECT_EQ(shown.icon, MessageBox::Icon::Stop);
    EXPECT_EQ(shown.title, " Guardar PDF");
    EXPECT_TRUE(shown.text.contains("no existe")) << shown.text.toStdString();
    EXPECT_TRUE(QDir(saved.path()).isEmpty());
    EXPECT_TRUE(Printed().isEmpty());

    MessageBox::ClearHistory();
    bool optionsKept = false;
    const QString path = saved.filePath("Ana.pdf");
    Run(
        [&](TPrintDlg& d) {
            optionsKept =
                d.CheckBox1->isChecked() && !d.CheckBox2->isChecked() && d.RadioButton2->isChecked();
            return TPrintDlg::SavePdfResult;
        },
        path);
    EXPECT_TRUE(optionsKept);
    EXPECT_TRUE(MessageBox::History().empty());
    EXPECT_EQ(PdfPageCount(path), 2) << "the report alone, as chosen";
    EXPECT_FALSE(Has(path, "Segunda"));
}

TEST_F(SaveCommand, WithoutAnyPrinterTheMessageThenTheDialogForSaving) {
    SetPrinterFactory([]() -> std::unique_ptr<PrintTarget> { throw PrintFailure("No hay impresora"); });
    SetQueueLister([] { return QStringList(); });
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    bool okEnabled = true, saveEnabled = false;
    const QString path = saved.filePath("copia.pdf");
    Run(
        [&](TPrintDlg& d) {
            okEnabled = d.OKBtn->isEnabled();
            saveEnabled = d.SaveBtn->isEnabled();
            return TPrintDlg::SavePdfResult;
        },
        path);
    ASSERT_EQ(MessageBox::History().size(), 1u);
    EXPECT_EQ(MessageBox::History()[0].text, "No hay impresora");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(PdfPageCount(path), 3);

    // OK cannot be pressed, and a stray accept prints nothing.
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    Run([](TPrintDlg&) { return int(QDialog::Accepted); }, std::nullopt);
    EXPECT_EQ(FileDialog::History().size(), 1u);
    EXPECT_EQ(printedInterpretations, 0);
    EXPECT_TRUE(Printed().isEmpty());
}
} // namespace
