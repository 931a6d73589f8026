// The print dialog's PDF button and printer drop-down, and the print command's save path: the file dialog
// answered through its seam, what lands in the file, the failures and the retry, the case without any
// printer, stopped and black-and-white queues, and what a screen reader hears of the chosen printer.
#include "core/text/Texts.h"
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/printing/PrintCommand.h"
#include "print/PdfExport.h"
#include "print/PrinterList.h"
#include "support/FindControl.h"
#include "support/PdfProbe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "support/ExampleCase.h"

namespace {

// Checks the print dialog by itself and then the way from the print command to a saved PDF. The
// PrintDialog tests build a PrintOptionsDialog of their own, set queues and choices through its
// methods and read the result from the controls, their geometry and their accessible interfaces.
// The SaveCommand tests queue answers for the print dialog, message boxes and file dialog, call
// runPrintCommand, and then read the saved file and the recorded histories. Answers must be queued
// before the call, since it returns only when the dialogs are done. These tests share the global
// PrintDlg, so choices pass between runs.
TEST(PrintDialog, EveryControlUnderItsName) {
    PrintOptionsDialog d;
    expectNamedControls(d, "PrintDlg",
                        {{"GroupBox1", &QGroupBox::staticMetaObject},
                         {"CheckBox1", &QCheckBox::staticMetaObject},
                         {"CheckBox2", &QCheckBox::staticMetaObject},
                         {"RadioButton1", &QRadioButton::staticMetaObject},
                         {"RadioButton2", &QRadioButton::staticMetaObject},
                         {"OKBtn", &QPushButton::staticMetaObject},
                         {"CancelBtn", &QPushButton::staticMetaObject},
                         {"SaveBtn", &QPushButton::staticMetaObject},
                         {"PrinterLabel", &QLabel::staticMetaObject},
                         {"PrinterBox", &QComboBox::staticMetaObject}});
}

// The room the style leaves a control's caption (beside a check box's or radio button's indicator, inside
// a button's frame and beside its glyph) and the room the caption takes in the control's font.
struct CaptionRoom {
    // Needed must not exceed room in either direction. A control that captionRoom does not measure
    // leaves both sizes at Qt's default of -1 by -1, which compare as equal and so pass.
    QSize room;
    QSize needed;
};
CaptionRoom captionRoom(const QWidget& control) {
    const QFontMetrics metrics(control.font());
    QStyleOptionButton option;
    option.initFrom(&control);
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return {label->contentsRect().size(), metrics.size(Qt::TextSingleLine, label->text())};
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return {group->size(), metrics.size(Qt::TextSingleLine, group->title())};
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    // The printer drop-down ends here: it is neither label, group box nor button, so its text is
    // not measured.
    if (!button) return {};
    QSize needed = metrics.size(Qt::TextShowMnemonic, button->text());
    // A push button is assumed until the casts below say otherwise. The icon's width is added only
    // for a push button; the indicator of a check box or radio button is already left out of the
    // style's own rectangle.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4; // Qt's own gap between glyph and text
    return {control.style()->subElementRect(element, &option, &control).size(), needed};
}

// The dialog's places, whatever their figures: each control within its parent (a group box's below its
// caption), clear of its siblings, with its text whole in the font it is drawn with.
TEST(PrintDialog, EveryControlInsideItsParentClearOfTheOthersWithItsTextWhole) {
    PrintOptionsDialog d;
    d.setQueues({QStringLiteral("Oficina")});
    EXPECT_EQ(d.size(), QSize(482, 254)) << "wide enough for three buttons, high enough for the printer row";
    const auto* options = findControl<QGroupBox>(d, "GroupBox1");
    for (const QWidget* parent : {static_cast<const QWidget*>(&d), static_cast<const QWidget*>(options)}) {
        QRect room = parent->rect();
        // The box draws its caption at the top of its own rectangle, so a control that overlapped
        // the caption would still be inside rect(); moving the top down by the font's height makes
        // that a failure.
        if (parent == options) room.setTop(QFontMetrics(options->font()).height());
        const QList<QWidget*> controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The dialog's six direct children are the group box, three buttons, the label and the
        // drop-down; the group box has two check boxes and two radio buttons. A control added to
        // either changes the count and has to be entered here.
        ASSERT_EQ(controls.size(), parent == options ? 4 : 6);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget* control = controls[i];
            const std::string name = control->objectName().toStdString();
            EXPECT_EQ(control->font().pixelSize(), 13) << name;
            EXPECT_TRUE(room.contains(control->geometry())) << name;
            // Starting after i compares a pair once and does not compare a control with itself.
            for (const QWidget* other : controls.mid(i + 1))
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name << " and " << other->objectName().toStdString();
            const CaptionRoom caption = captionRoom(*control);
            EXPECT_LE(caption.needed.width(), caption.room.width()) << name;
            EXPECT_LE(caption.needed.height(), caption.room.height()) << name;
        }
    }
}

TEST(PrintDialog, PdfButtonAndPrinterRowBesideTheOthers) {
    PrintOptionsDialog d;
    const auto* ok = findControl<QPushButton>(d, "OKBtn");
    const auto* cancel = findControl<QPushButton>(d, "CancelBtn");
    const auto* save = findControl<QPushButton>(d, "SaveBtn");
    const auto* label = findControl<QLabel>(d, "PrinterLabel");
    const auto* queues = findControl<QComboBox>(d, "PrinterBox");
    const auto* options = findControl<QGroupBox>(d, "GroupBox1");
    EXPECT_EQ(save->text(), "Guardar PDF…");
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(label->text(), "Impresora:");
    EXPECT_EQ(label->buddy(), queues);
    for (const QWidget* w : {static_cast<const QWidget*>(save), static_cast<const QWidget*>(label),
                             static_cast<const QWidget*>(queues)})
        EXPECT_EQ(w->font().pixelSize(), 13) << w->objectName().toStdString();
    // In the row of the other two, as they are spaced; the dialog keeps the group box's margin and no more.
    EXPECT_EQ(save->y(), ok->y());
    EXPECT_EQ(save->size(), ok->size());
    // QRect::right() is x + width - 1, so the gap comes out one too large on both sides and the
    // comparison still holds. Where a true edge is wanted, as for the dialog's width, 1 is added
    // back: x 10 and width 20 give right() 29 and the edge 30.
    EXPECT_EQ(save->x() - cancel->geometry().right(), cancel->x() - ok->geometry().right());
    const int margin = options->x();
    EXPECT_EQ(d.width(), save->geometry().right() + 1 + margin);
    EXPECT_EQ(d.height(), queues->geometry().bottom() + 1 + margin);
    EXPECT_EQ(queues->geometry().right(), save->geometry().right());
    EXPECT_GT(queues->y(), ok->geometry().bottom());
    EXPECT_GT(queues->x(), label->geometry().right());
    // center() works in whole pixels and rounds, so controls of odd and even height can differ by
    // one pixel though they are aligned.
    EXPECT_LE(std::abs(label->geometry().center().y() - queues->geometry().center().y()), 1);
}

TEST(PrintDialog, ChoicesReachTheirControls) {
    PrintOptionsDialog d;
    const auto* report = findControl<QCheckBox>(d, "CheckBox1");
    const auto* interpretation = findControl<QCheckBox>(d, "CheckBox2");
    const auto* blackAndWhite = findControl<QRadioButton>(d, "RadioButton1");
    const auto* colour = findControl<QRadioButton>(d, "RadioButton2");
    // These loops give the eight combinations. Colour goes from true to false in the innermost one
    // and a new dialog starts in black and white, so each call of chooseColour really changes the
    // choice.
    for (const bool r : {false, true})
        for (const bool i : {false, true})
            for (const bool c : {true, false}) {
                d.chooseDocuments(r, i);
                d.chooseColour(c);
                EXPECT_EQ(report->isChecked(), r);
                EXPECT_EQ(interpretation->isChecked(), i);
                EXPECT_EQ(colour->isChecked(), c);
                EXPECT_EQ(blackAndWhite->isChecked(), !c);
                EXPECT_EQ(d.printReportChosen(), r);
                EXPECT_EQ(d.printInterpretationChosen(), i);
                EXPECT_EQ(d.colourChosen(), c);
            }
}

TEST(PrintDialog, QueuesDefaultFirstAndTheChoiceKept) {
    PrintOptionsDialog d;
    const auto* box = findControl<QComboBox>(d, "PrinterBox");
    struct Step {
        const char* name;
        QStringList queues;
        QString pick; // what the user chooses afterwards, if anything
        QString chosen;
        bool okEnabled;
    };
    // The steps run on one dialog and build on each other. "alpha", picked after the first step,
    // is still chosen in the second although "beta" is listed first; in the third it is gone and
    // the choice becomes "beta", the first of the list.
    const std::vector<Step> steps{
        {"default first and chosen", {"beta", "alpha"}, "alpha", "beta", true},
        {"the user's choice stays", {"beta", "alpha", "gamma"}, "", "alpha", true},
        {"a vanished choice falls back to the default", {"beta", "gamma"}, "", "beta", true},
        {"one queue alone", {"gamma"}, "", "gamma", true},
        {"no queue: saving only", {}, "", "", false},
        {"a queue again", {"beta"}, "", "beta", true},
        {"a pick of an unlisted queue", {"beta", "alpha"}, "omega", "beta", true},
        {"a pick of an unlisted queue changed nothing", {"beta", "alpha"}, "", "beta", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        d.setQueues(s.queues);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        EXPECT_EQ(shown, s.queues);
        EXPECT_EQ(d.queues(), s.queues);
        EXPECT_EQ(d.chosenQueue(), s.chosen);
        EXPECT_EQ(box->currentText(), s.chosen);
        EXPECT_EQ(d.printEnabled(), s.okEnabled);
        EXPECT_EQ(findControl<QPushButton>(d, "OKBtn")->isEnabled(), s.okEnabled);
        EXPECT_EQ(box->isEnabled(), s.okEnabled);
        // A new dialog has both documents chosen, so saving stays possible even in the step
        // without a queue.
        EXPECT_TRUE(d.saveEnabled());
        // The pick comes after the checks, so its effect is seen in the next step, once setQueues
        // has run again.
        if (!s.pick.isEmpty()) d.selectQueue(s.pick);
    }
}

TEST(PrintDialog, SaveButtonNeedsADocumentAndClosesWithItsOwnResult) {
    PrintOptionsDialog d;
    auto* save = findControl<QPushButton>(d, "SaveBtn");
    d.setQueues({});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(save->hasFocus()) << "with nothing to print on, saving is what is left";
    d.chooseDocuments(false, true);
    EXPECT_TRUE(save->isEnabled());
    d.chooseDocuments(false, false);
    EXPECT_FALSE(save->isEnabled()) << "an empty PDF is no copy";
    EXPECT_FALSE(d.saveEnabled());
    // The button was just disabled, and a disabled button ignores the click; one document has to
    // be chosen again first.
    d.chooseDocuments(false, true);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), PrintOptionsDialog::SavePdfResult);
}

// A screen reader hears which printer is chosen, as the drop-down's name and value; without any printer,
// that there is none, not the caption again. Orca reads the drop-down by its caption, so the caption's
// accessible name says the choice too, and each change is a change of the drop-down's value (its
// position in the list), which Orca answers by saying the drop-down again.
TEST(PrintDialog, TheDropDownSaysWhichPrinterIsChosen) {
    PrintOptionsDialog d;
    auto* box = findControl<QComboBox>(d, "PrinterBox");
    const auto* label = findControl<QLabel>(d, "PrinterLabel");
    struct Step {
        QStringList queues;
        QString pick;
        QString name;
    };
    // The second step repeats the list so that only the pick changes the name; the third empties
    // it, which must replace the last name and not leave it standing.
    for (const Step& s : {Step{{"beta", "alpha"}, "", "beta"}, Step{{"beta", "alpha"}, "alpha", "alpha"},
                          Step{{}, "", "Ninguna impresora"}, Step{{"gamma"}, "", "gamma"}}) {
        SCOPED_TRACE(s.name.toStdString());
        d.setQueues(s.queues);
        if (!s.pick.isEmpty()) d.selectQueue(s.pick);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), s.name.toStdString());
        if (!s.queues.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Value).toStdString(), s.name.toStdString());
        }
        EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  "Impresora: " + s.name.toStdString());
        EXPECT_EQ(label->text(), "Impresora:") << "seen as before";
        QAccessibleValueInterface* value = a->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), box->currentIndex());
        // With no printer count() is 0 and the expected maximum is 0, not -1; with two printers it
        // is 1, the index of the last.
        EXPECT_EQ(value->maximumValue().toInt(), std::max(0, box->count() - 1));
        // The list stays the drop-down's child, and its actions open it, as with Qt's own drop-down.
        ASSERT_EQ(a->childCount(), 1);
        EXPECT_EQ(a->child(0)->object(), box->view());
        EXPECT_TRUE(a->state().expandable);
        EXPECT_TRUE(
            a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
    EXPECT_EQ(box->placeholderText().toStdString(), "Ninguna impresora") << "seen as it is heard";
}

TEST(PrinterList, DefaultFirstEachQueueOnce) {
    struct Case {
        std::vector<PrinterQueue> queues;
        QStringList names;
    };
    // A default queue moves to the front and the others keep their order: a, b, c with b as
    // default gives b, a, c. Without a default the order stays as listed, and a name that occurs
    // twice is returned once.
    for (const Case& c :
         {Case{{{"a", false}, {"b", true}, {"c", false}}, {"b", "a", "c"}},
          Case{{{"a", false}, {"b", false}}, {"a", "b"}},
          Case{{{"a", false}, {"a", true}, {"b", false}}, {"a", "b"}}, // instances of one queue
          Case{{}, {}}}) {
        EXPECT_EQ(orderedQueueNames(c.queues), c.names) << c.names.join(',').toStdString();
    }
}

// Printed documents and saved copies go to separate temporary folders, so a test can show that
// saving printed nothing. The queue list and printer are replaced here; tests that need stopped or
// black-and-white queues add a state lister.
class SaveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        FileDialog::setHeadless(true);
        FileDialog::clearHistory();
        setPrinterFactory(
            [this] { return std::make_unique<PdfFileTarget>(m_printed.path(), QSize(2480, 3508), 300); });
        setQueueLister([] { return QStringList{"PDF"}; });
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->chooseDocuments(true, true);
        PrintDlg->chooseColour(false);
    }
    void TearDown() override {
        // These hooks capture the fixture or locals of a test body, so they have to be taken back
        // before the next test calls the command.
        setPrinterFactory({});
        setQueueLister({});
        setQueueStateLister({});
        MessageBox::setHeadless(false);
        FileDialog::setHeadless(false);
        // A dialog or box that came up without a queued answer is counted and fails the test here,
        // so a test has to queue an answer for whatever it expects to be shown.
        EXPECT_EQ(MessageBox::unansweredCount(), 0);
        EXPECT_EQ(FileDialog::unansweredCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }
    // Runs the command; the dialog is answered by `answer`, the file dialog, when one is expected, with
    // `file`. Whatever is printed lands in `printed`.
    void Run(const std::function<int(PrintOptionsDialog&)>& answer, const std::optional<QString>& file) {
        MessageBox::setNextModal([this, answer](QDialog& d) {
            ++m_dialogShown;
            return answer(static_cast<PrintOptionsDialog&>(d));
        });
        // With nullopt no answer is queued, and a file dialog that appears after all is counted as
        // unanswered in TearDown. An empty string is different: it is an answer and stands for
        // cancelling.
        if (file) FileDialog::setNextAnswer(*file);
        PatientCase c = exampleB();
        c.interpretationLines = {"Primera", "Segunda"};
        runPrintCommand(nullptr, c);
    }
    QStringList printed() const { return QDir(m_printed.path()).entryList(QDir::Files); }
    static bool has(const QString& pdf, const QString& word) {
        const auto words = pdfWords(pdf);
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == word; });
    }

    QTemporaryDir m_printed, m_saved;
    int m_dialogShown = 0;
};

TEST_F(SaveCommand, BothDocumentsInOneFileAndNothingPrinted) {
    const QString path = m_saved.filePath("Ana.pdf");
    Run([](PrintOptionsDialog&) { return PrintOptionsDialog::SavePdfResult; }, path);
    EXPECT_EQ(m_dialogShown, 1);
    EXPECT_TRUE(printed().isEmpty()) << "neither document printed";
    EXPECT_TRUE(MessageBox::history().empty());
    EXPECT_EQ(pdfPageCount(path), 3) << "report (two pages) then the interpretation";
    EXPECT_TRUE(has(path, "Posibilidad"));
    EXPECT_TRUE(has(path, "Segunda"));
    ASSERT_EQ(FileDialog::history().size(), 1u);
    const FileDialog::Asked& asked = FileDialog::history()[0];
    EXPECT_EQ(asked.caption, " Guardar PDF");
    EXPECT_EQ(QFileInfo(asked.proposedPath).fileName(), "Ana.pdf");
    // Qt names this folder whether or not it exists, so the expected path below falls back to the
    // home folder when there is no such directory.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(asked.proposedPath).absolutePath(),
              QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_TRUE(asked.filter.contains("*.pdf"));
}

// Cancelling the file dialog goes back to the print dialog, the choices as they were; from there the user
// saves after all, or cancels and nothing is saved or said.
TEST_F(SaveCommand, ACancelledFileDialogReturnsToThePrintDialogWithTheChoicesKept) {
    // The cancelling round has to come first: it checks that the folder for saved files is empty,
    // and the second round leaves its file there.
    for (const bool saveAfterAll : {false, true}) {
        SCOPED_TRACE(saveAfterAll ? "saved after all" : "cancelled after all");
        FileDialog::clearHistory();
        m_dialogShown = 0;
        bool choicesKept = false;
        const QString path = m_saved.filePath("Ana.pdf");
        // The answers are queued before the one call: print dialog, cancelled file dialog, print
        // dialog again, and in the second round a path. Print dialogs and file dialogs have queues
        // of their own, each answered in the order given.
        MessageBox::setNextModal([this](QDialog& d) {
            ++m_dialogShown;
            auto& dialog = static_cast<PrintOptionsDialog&>(d);
            dialog.chooseDocuments(true, false);
            dialog.chooseColour(true);
            return PrintOptionsDialog::SavePdfResult;
        });
        FileDialog::setNextAnswer(QString());
        MessageBox::setNextModal([&](QDialog& d) {
            ++m_dialogShown;
            const auto& dialog = static_cast<PrintOptionsDialog&>(d);
            choicesKept = dialog.printReportChosen() && !dialog.printInterpretationChosen() &&
                          dialog.colourChosen() && dialog.chosenQueue() == "PDF";
            return saveAfterAll ? PrintOptionsDialog::SavePdfResult : int(QDialog::Rejected);
        });
        if (saveAfterAll) FileDialog::setNextAnswer(path);
        PatientCase c = exampleB();
        c.interpretationLines = {"Primera", "Segunda"};
        runPrintCommand(nullptr, c);
        EXPECT_EQ(m_dialogShown, 2);
        EXPECT_TRUE(choicesKept);
        EXPECT_EQ(FileDialog::history().size(), saveAfterAll ? 2u : 1u);
        EXPECT_TRUE(MessageBox::history().empty());
        EXPECT_TRUE(printed().isEmpty());
        if (saveAfterAll) {
            EXPECT_EQ(pdfPageCount(path), 2) << "the report alone, as chosen before the cancel";
        } else {
            EXPECT_TRUE(QDir(m_saved.path()).isEmpty());
        }
    }
}

// The copy is laid out on the paper of the printer chosen when "Guardar PDF…" is pressed.
TEST_F(SaveCommand, TheCopyTakesThePaperOfThePrinterChosenWhenSaving) {
    setQueueLister([] { return QStringList{"a4", "carta"}; });
    // The paper follows the queue chosen when the factory is called. If the command kept the
    // target it opened before the dialog, the first two cases would come out in the other size; in
    // the third the queue does not change.
    setPrinterFactory([this] {
        const bool letter = PrintDlg->chosenQueue() == "carta";
        return std::make_unique<PdfFileTarget>(m_printed.path(),
                                               letter ? QSize(2550, 3300) : QSize(2480, 3508), 300);
    });
    struct Case {
        QString opened, chosen;
        // 2550 x 3300 at 300 dpi is 2550 * 72 / 300 = 612 by 792 points; 2480 x 3508 gives 595.2
        // by 841.92, rounded to 595 by 842.
        QSize points; // the page at 72 dpi
    };
    for (const Case& c : {Case{"a4", "carta", {612, 792}}, Case{"carta", "a4", {595, 842}},
                          Case{"carta", "carta", {612, 792}}}) {
        SCOPED_TRACE((c.opened + " then " + c.chosen).toStdString());
        // The list comes first because selectQueue ignores a name that is not in it.
        PrintDlg->setQueues({"a4", "carta"});
        PrintDlg->selectQueue(c.opened);
        const QString path = m_saved.filePath(c.chosen + c.opened + ".pdf");
        Run(
            [&](PrintOptionsDialog& d) {
                d.selectQueue(c.chosen);
                return PrintOptionsDialog::SavePdfResult;
            },
            path);
        EXPECT_EQ(pdfPage(path, 0, 72).size(), c.points);
    }
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(MessageBox::history().empty());
}

// A stopped queue stays in the list, marked with its reason; "De acuerdo" waits for another queue, and a
// copy can still be saved.
TEST_F(SaveCommand, AStoppedQueueIsListedWithItsReasonAndCannotBePrintedOn) {
    const QString reason = "Sin papel en la bandeja 2";
    setQueueStateLister([&] {
        // An entry with a reason is a stopped queue and one without is ready; both print colour,
        // so nothing else but the name differs between them.
        return std::vector<Cups::QueueState>{{"beta", reason, true}, {"alpha", {}, true}};
    });
    PrintDlg->selectQueue("beta");
    struct Seen {
        QStringList items, queues;
        QString chosen, itemTip, tip, name, description;
        bool ok = false, save = false;
    };
    // Reads the dialog through the drop-down, its own methods and the accessible interface, since
    // the mark "(detenida)" belongs in the shown text and the spoken name but not in queues() or
    // chosenQueue(), which give the plain name.
    const auto look = [](PrintOptionsDialog& d) {
        auto* box = findControl<QComboBox>(d, "PrinterBox");
        Seen s;
        for (int i = 0; i < box->count(); ++i)
            s.items << box->itemText(i);
        s.queues = d.queues();
        s.chosen = d.chosenQueue();
        s.itemTip = box->itemData(box->currentIndex(), Qt::ToolTipRole).toString();
        s.tip = box->toolTip();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        s.name = a->text(QAccessible::Name);
        s.description = a->text(QAccessible::Description);
        s.ok = d.printEnabled();
        s.save = d.saveEnabled();
        return s;
    };
    Seen stopped, ready;
    // A stray OK on the stopped queue prints nothing and says why.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Run(
        [&](PrintOptionsDialog& d) {
            // Both snapshots are taken inside the answer, while the dialog is open. Going back to
            // "beta" before accepting leaves the refusal to the command itself, because OK is
            // disabled there and a user could not press it.
            stopped = look(d);
            d.selectQueue("alpha");
            ready = look(d);
            d.selectQueue("beta");
            return int(QDialog::Accepted);
        },
        std::nullopt);
    EXPECT_EQ(m_dialogShown, 1);
    EXPECT_EQ(stopped.items, (QStringList{"beta (detenida)", "alpha"}));
    EXPECT_EQ(stopped.queues, (QStringList{"beta", "alpha"}));
    EXPECT_EQ(stopped.chosen, "beta");
    EXPECT_EQ(stopped.itemTip, reason);
    EXPECT_EQ(stopped.tip, reason);
    EXPECT_EQ(stopped.name, "beta (detenida)");
    EXPECT_EQ(stopped.description, reason);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.save);
    EXPECT_EQ(ready.chosen, "alpha");
    EXPECT_EQ(ready.name, "alpha");
    EXPECT_TRUE(ready.tip.isEmpty());
    EXPECT_TRUE(ready.description.isEmpty());
    EXPECT_TRUE(ready.ok);
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].text,
              Texts::PrintQueueStopped.arg("beta") + " " + Texts::PrintNothingPrinted);
    EXPECT_TRUE(printed().isEmpty());

    // The copy, saved while it is chosen; then the other queue prints.
    MessageBox::clearHistory();
    const QString path = m_saved.filePath("copia.pdf");
    // The dialog stays on "beta" from the run before, so this save is made with the stopped queue
    // chosen and must still give three pages.
    Run([](PrintOptionsDialog&) { return PrintOptionsDialog::SavePdfResult; }, path);
    EXPECT_EQ(pdfPageCount(path), 3);
    Run(
        [](PrintOptionsDialog& d) {
            d.selectQueue("alpha");
            return int(QDialog::Accepted);
        },
        std::nullopt);
    EXPECT_EQ(printed().size(), 2);
    EXPECT_TRUE(MessageBox::history().empty());
}

// On a queue that prints black and white only, black and white is shown chosen and colour cannot be
// chosen; the user's own choice comes back with a colour queue, also in a later command.
TEST_F(SaveCommand, ColourOnlyWhereTheChosenQueuePrintsIt) {
    setQueueStateLister([] {
        return std::vector<Cups::QueueState>{{"color", {}, true}, {"laser", {}, false}};
    });
    PrintDlg->selectQueue("color");
    struct Step {
        const char* what;
        QString pick;
        std::optional<bool> choose; // the user's click on a radio button, before the pick
        bool colour, colourAvailable;
    };
    // The colour shown and the colour the user chose are two things. On "laser" the second step
    // shows black and white, but the third is colour again; after black and white is clicked on
    // "color", the way through "laser" and back leaves it black and white.
    const std::vector<Step> first{
        {"colour chosen", "color", true, true, true},
        {"a black and white queue", "laser", {}, false, false},
        {"the colour queue again", "color", {}, true, true},
        {"black and white chosen", "color", false, false, true},
        {"stays on the laser", "laser", {}, false, false},
        {"and back", "color", {}, false, true},
        {"colour again, then the laser", "laser", true, false, false},
    };
    const auto walk = [](PrintOptionsDialog& d, const std::vector<Step>& steps) {
        const auto* blackAndWhite = findControl<QRadioButton>(d, "RadioButton1");
        const auto* colour = findControl<QRadioButton>(d, "RadioButton2");
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            // The click comes before the change of queue, so it falls on the queue of the step
            // before: the last step clicks colour on "color" and only then moves to "laser".
            if (s.choose) d.chooseColour(*s.choose);
            d.selectQueue(s.pick);
            EXPECT_EQ(d.colourChosen(), s.colour);
            EXPECT_EQ(colour->isChecked(), s.colour);
            EXPECT_EQ(blackAndWhite->isChecked(), !s.colour);
            EXPECT_EQ(colour->isEnabled(), s.colourAvailable);
            EXPECT_TRUE(blackAndWhite->isEnabled());
        }
    };
    Run(
        [&](PrintOptionsDialog& d) {
            walk(d, first);
            return int(QDialog::Rejected);
        },
        std::nullopt);
    bool openedOnLaserInBlackAndWhite = false;
    Run(
        [&](PrintOptionsDialog& d) {
            // The first command was cancelled on "laser" with colour as the user's choice. The
            // second opens there in black and white, and the single step back to "color" must
            // bring the colour choice out again.
            openedOnLaserInBlackAndWhite = d.chosenQueue() == "laser" && !d.colourChosen() &&
                                           !findControl<QRadioButton>(d, "RadioButton2")->isEnabled();
            walk(d, {{"the colour chosen before", "color", {}, true, true}});
            return int(QDialog::Rejected);
        },
        std::nullopt);
    EXPECT_TRUE(openedOnLaserInBlackAndWhite);
    // The checks in walk run inside the answers, so this count also shows that they ran.
    EXPECT_EQ(m_dialogShown, 2);
}

TEST_F(SaveCommand, AFailureIsReportedAndTheRetryKeepsTheOptions) {
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Run(
        [](PrintOptionsDialog& d) {
            d.chooseDocuments(true, false);
            d.chooseColour(true);
            return PrintOptionsDialog::SavePdfResult;
        },
        m_saved.filePath("no-existe/Ana.pdf"));
    ASSERT_EQ(MessageBox::history().size(), 1u);
    // A reference into the history, so it must not be read after clearHistory below.
    const MessageBox::Shown& shown = MessageBox::history()[0];
    EXPECT_EQ(shown.icon, MessageBox::Icon::Stop);
    EXPECT_EQ(shown.title, " Guardar PDF");
    // The path holds "no-existe" with a hyphen, so the text with a space can only come from the
    // reason given, not from the file name.
    EXPECT_TRUE(shown.text.contains("no existe")) << shown.text.toStdString();
    EXPECT_TRUE(QDir(m_saved.path()).isEmpty());
    EXPECT_TRUE(printed().isEmpty());

    MessageBox::clearHistory();
    bool optionsKept = false;
    const QString path = m_saved.filePath("Ana.pdf");
    // This answer sets no choices; what it finds is what the failed run left in PrintDlg. Two
    // pages instead of three show that the interpretation stayed out of the file as well.
    Run(
        [&](PrintOptionsDialog& d) {
            optionsKept = d.printReportChosen() && !d.printInterpretationChosen() && d.colourChosen();
            return PrintOptionsDialog::SavePdfResult;
        },
        path);
    EXPECT_TRUE(optionsKept);
    EXPECT_TRUE(MessageBox::history().empty());
    EXPECT_EQ(pdfPageCount(path), 2) << "the report alone, as chosen";
    EXPECT_FALSE(has(path, "Segunda"));
}

TEST_F(SaveCommand, WithoutAnyPrinterTheMessageThenTheDialogForSaving) {
    // The body only throws, so the return type is written out; without it the lambda would return
    // void and not fit the factory.
    setPrinterFactory([]() -> std::unique_ptr<PrintTarget> { throw PrintFailure("No hay impresora"); });
    setQueueLister([] { return QStringList(); });
    MessageBox::setNextAnswer(QMessageBox::Ok);
    bool okEnabled = true, saveEnabled = false;
    const QString path = m_saved.filePath("copia.pdf");
    Run(
        [&](PrintOptionsDialog& d) {
            okEnabled = d.printEnabled();
            saveEnabled = d.saveEnabled();
            return PrintOptionsDialog::SavePdfResult;
        },
        path);
    // One box for the failed printer, after which the dialog opens all the same. Saving then needs
    // no printer: the copy has its three pages.
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].text, "No hay impresora");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(pdfPageCount(path), 3);

    // OK cannot be pressed, and a stray accept prints nothing.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    Run([](PrintOptionsDialog&) { return int(QDialog::Accepted); }, std::nullopt);
    // The one question belongs to the run before; accepting without a printer does not turn into
    // saving.
    EXPECT_EQ(FileDialog::history().size(), 1u);
    EXPECT_EQ(m_dialogShown, 2);
    EXPECT_TRUE(printed().isEmpty()) << "neither document printed";
}
} // namespace
