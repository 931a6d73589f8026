// A long seeded walk of user actions over the whole window set, checking after every action what must
// always hold. Set VELANTRO_SEED to replay a failing walk and VELANTRO_WALK_STEPS for a longer one (the
// default keeps the run to seconds). Printing goes to PDF files, or to a printer that fails.
#include "app/WindowSet.h"
#include "core/model/RiskModel.h"
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>

namespace {

// The variable reads as 0 when it is unset or not a number, so such values and negative ones fall
// back to 10000 steps; 250 gives a walk of 250.
int actionCount() {
    const int fromEnvironment = qEnvironmentVariableIntValue("VELANTRO_WALK_STEPS");
    return fromEnvironment > 0 ? fromEnvironment : 10000;
}

// A printer whose every document fails once it is drawn.
class FailingPrinter : public PdfFileTarget {
public:
    using PdfFileTarget::PdfFileTarget;
    // The document is discarded before the throw, so a failed print leaves no file behind;
    // printAtRandom counts on this when it expects no papers from this printer.
    void finishDocument() override {
        discardDocument();
        throw PrintFailure(QStringLiteral("La impresora de prueba ha fallado."));
    }
};

// The order matters: printAtRandom casts a draw from 0 to 2 straight to this type, and the failure
// text shows the printer as that number.
enum class Printer { Files, FailsAtEnd, Missing };

// An empty variable counts as unset, and the seed then comes from the clock. Text that is not a
// number reads as 0, which is a valid seed too.
std::uint64_t walkSeed() {
    const QByteArray fixed = qgetenv("VELANTRO_SEED");
    if (!fixed.isEmpty()) return fixed.toULongLong();
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class RandomActions : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        FileDialog::setHeadless(true);
        ASSERT_TRUE(m_paper.isValid());
        setQueueLister([] { return QStringList{QStringLiteral("walk")}; });
        // The factory looks at m_printer when a printer is asked for, not when it is installed, so
        // printAtRandom can change the printer before a print. It holds this fixture's address,
        // which is why TearDown has to take it out again.
        setPrinterFactory([this]() -> std::unique_ptr<PrintTarget> {
            const QString dir = m_paper.path();
            switch (m_printer) {
            case Printer::Files:
                return std::make_unique<PdfFileTarget>(dir, QSize(2400, 3444), 300);
            case Printer::FailsAtEnd:
                return std::make_unique<FailingPrinter>(dir, QSize(2400, 3444), 300);
            // Missing leaves the switch and reaches the throw below, so no target is made.
            case Printer::Missing:
                break;
            }
            throw PrintFailure(QStringLiteral("No hay impresora de prueba."));
        });
        WindowSet::create(WindowSet::showSplash());
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // Found once: the walk reads them after every one of its many actions.
        for (int n = 1; n <= 10; ++n) {
            // Rows are numbered from 1 and the arrays from 0: row 1 is kept at index 0, row 10 at
            // index 9.
            m_edits[static_cast<std::size_t>(n - 1)] = maskEdit(n);
            m_spins[static_cast<std::size_t>(n - 1)] = spinButton(n);
        }
        m_pie = control<PieChart>("PieFlytt1");
        m_placeholder = control<QFrame>("Panel7");
        m_advice = control<QToolButton>("SpeedButton5");
        m_print = control<QToolButton>("SpeedButton7");
    }
    void TearDown() override {
        WindowSet::release();
        setPrinterFactory({});
        setQueueLister({});
        FileDialog::setHeadless(false);
        MessageBox::setHeadless(false);
    }

    QStringList paperNames() const { return QDir(m_paper.path()).entryList(QDir::Files); }
    void clearPapers() const {
        for (const QString& name : paperNames())
            QFile::remove(QDir(m_paper.path()).filePath(name));
    }
    // The edits are joined without a separator, which is unambiguous as long as each holds one
    // character, as brokenControl demands. Two equal strings mean the same ten entries and the
    // same name in the notes.
    QString caseNow() const {
        QString shown;
        for (const QLineEdit* edit : m_edits)
            shown += edit->text();
        return shown + QLatin1Char('|') + CaseNotes.name;
    }

    // Print: the options chosen at random, then OK, "Guardar PDF…" or Cancel, on a printer that works,
    // fails at the end or is missing. Empty when what came out is what the user was told; else what differs.
    std::string printAtRandom(const std::function<int(int)>& pick, std::string& action) {
        const QString before = caseNow();
        // The history grows over the whole walk, so boxes are counted as the difference from this
        // starting size.
        const std::size_t boxes = MessageBox::history().size();
        m_printer = static_cast<Printer>(pick(3));
        // Each document is wanted three times in four, so about one print in sixteen asks for
        // neither. These draws must keep their order, or a seed no longer replays the same walk.
        const bool report = pick(4) != 0, interpretation = pick(4) != 0, colour = pick(2) == 0;
        const int button = pick(3); // OK, save, Cancel
        const bool saveAnswered = pick(4) != 0;
        action = "print on printer " + std::to_string(static_cast<int>(m_printer)) + ", report " +
                 std::to_string(report) + ", interpretation " + std::to_string(interpretation) + ", button " +
                 std::to_string(button);
        const QString copy = QDir(m_paper.path()).filePath(QStringLiteral("copy.pdf"));
        std::size_t boxesDue = 0;
        // A printer that cannot be asked about is marked in the options dialog, which opens all the same:
        // "De acuerdo" is then unavailable, a copy can still be saved.
        MessageBox::setNextModal([=](QDialog& d) {
            // This runs inside the click on Print further down. The choices are captured by value,
            // and the dialog's own button handling decides the result that is returned.
            findControl<QCheckBox>(d, "CheckBox1")->setChecked(report);
            findControl<QCheckBox>(d, "CheckBox2")->setChecked(interpretation);
            findControl<QRadioButton>(d, colour ? "RadioButton2" : "RadioButton1")->setChecked(true);
            QPushButton* pressed = findControl<QPushButton>(d, button == 0   ? "OKBtn"
                                                               : button == 1 ? "SaveBtn"
                                                                             : "CancelBtn");
            // A click on a disabled button does nothing and would leave the dialog without an
            // answer, so it is cancelled instead.
            if (!pressed->isEnabled()) return int(QDialog::Rejected);
            pressed->click();
            return d.result();
        });
        const bool any = report || interpretation;
        // An answer is queued just when the file dialog is due; one left unused would be taken by
        // a later dialog. An empty name stands for a cancelled file dialog.
        if (button == 1 && any) {
            FileDialog::setNextAnswer(saveAnswered ? copy : QString());
            // A cancelled file dialog goes back to the options, which are then cancelled.
            if (!saveAnswered) MessageBox::setNextModal([](QDialog&) { return int(QDialog::Rejected); });
        }
        // One box is due however many documents were chosen: with report and interpretation both
        // ticked, boxesDue is still 1. Saving a copy or cancelling expects none, whichever printer
        // is set.
        if (button == 0 && any && m_printer == Printer::FailsAtEnd) {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            boxesDue = 1;
        }
        // All answers must be queued before this click, because the dialogs open and are answered
        // within it.
        m_print->click();

        std::ostringstream why;
        const QStringList papers = paperNames();
        qsizetype papersDue = 0;
        // On paper the documents are separate: report and interpretation together make 2 files,
        // one of them alone makes 1. A saved copy is a single file whatever it holds, and in all
        // other cases nothing may appear.
        if (m_printer == Printer::Files && button == 0)
            papersDue = (report ? 1 : 0) + (interpretation ? 1 : 0);
        if (button == 1 && any && saveAnswered) {
            papersDue = 1;
            if (!papers.contains(QStringLiteral("copy.pdf"))) why << "no copy saved; ";
        }
        if (papers.size() != papersDue) why << papers.size() << " documents, " << papersDue << " due; ";
        if (MessageBox::history().size() - boxes != boxesDue)
            why << MessageBox::history().size() - boxes << " message boxes, " << boxesDue << " due; ";
        if (caseNow() != before) why << "the case changed; ";
        if (FileDialog::unansweredCount() != 0) why << "a file dialog opened unasked; ";
        // Emptied even after a mismatch, so that the next print starts its count from zero.
        clearPapers();
        return why.str();
    }

    QTemporaryDir m_paper;
    Printer m_printer = Printer::Files;

    // Empty when everything holds, else what broke.
    std::string brokenControl() const {
        // Faults are gathered rather than returned at the first, so one failure message shows
        // everything that disagrees.
        std::ostringstream why;
        int blanks = 0;
        for (std::uint8_t f = 1; f <= 10; ++f) {
            const QString text = m_edits[f - 1u]->text();
            // A blank entry is one space. An empty edit is neither blank nor a digit and is
            // reported below.
            const bool blank = text == QStringLiteral(" ");
            blanks += blank ? 1 : 0;
            // The limit differs by factor: where the maximum is 3, "3" passes and "4" is reported.
            const bool digitInRange = text.size() == 1 && text[0] >= QLatin1Char('0') &&
                                      text[0].unicode() - u'0' <= RiskModel::FactorMaximum[f];
            if (!blank && !digitInRange)
                why << "edit " << int(f) << " holds '" << text.toStdString() << "'; ";
            // The model keeps the same text as the edit, the space of a blank entry included.
            if (RiskModel::factorInput(f) != text.toStdString())
                why << "model input " << int(f) << " '" << RiskModel::factorInput(f)
                    << "' differs from its edit; ";
        }
        // Three blanks still allow the pie, a fourth takes it away; both settings must also be
        // other than 0.
        const bool pieDue =
            blanks <= 3 && RiskModel::getAreaSetting() != 0 && RiskModel::getGroupSetting() != 0;
        const bool pieShown = !m_pie->isHidden();
        // Pie and placeholder exclude each other: exactly one of them may be hidden.
        if (pieShown != pieDue || m_placeholder->isHidden() != pieDue)
            why << "pie shown " << pieShown << " with " << blanks << " blanks and settings "
                << int(RiskModel::getAreaSetting()) << "/" << int(RiskModel::getGroupSetting()) << "; ";
        if (m_advice->isEnabled() != pieDue || m_print->isEnabled() != pieDue)
            why << "Advice/Print enabled differ from the pie; ";
        if (pieDue) {
            // The five shares are percentages of one whole. The small tolerance allows for
            // rounding in the floating-point sum.
            const double sum = RiskModel::chanceShare() + RiskModel::dietShare() +
                               RiskModel::bacteriaShare() + RiskModel::susceptibilityShare() +
                               RiskModel::circumstancesShare();
            if (std::abs(sum - 100.0) > 1e-9) why << "shares add up to " << sum << "; ";
        }
        if (MessageBox::unansweredCount() != 0) why << "a message box or window opened unasked; ";
        return why.str();
    }

    // These pointers are borrowed from the windows and are not to be used once TearDown has
    // released them.
    std::array<QLineEdit*, 10> m_edits{};
    std::array<SpinButton*, 10> m_spins{};
    PieChart* m_pie = nullptr;
    QFrame* m_placeholder = nullptr;
    QToolButton* m_advice = nullptr;
    QToolButton* m_print = nullptr;
};

TEST_F(RandomActions, InvariantsHoldAfterEveryAction) {
    const std::uint64_t seed = walkSeed();
    std::mt19937_64 rng(seed);
    // Gives 0 to n - 1, so n must be positive. The standard fixes the output of mt19937_64 but not
    // that of its distributions, so the plain remainder lets a seed give the same draws with any
    // library.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const QString sample = QStringLiteral("Ana Łukasz Nguyễn 12-03-2026 ñ ü");

    const int actions = actionCount();
    int prints = 0;
    for (int i = 0; i < actions; ++i) {
        const int kind = pick(1010); // below 1000 as before printing was walked
        // Drawn for all kinds of action, even those without a row.
        const int row = 1 + pick(10);
        std::string action;
        if (kind < 400) {
            action = "up click row " + std::to_string(row);
            QTest::mouseClick(m_spins[static_cast<std::size_t>(row - 1)]->upButton(), Qt::LeftButton);
        } else if (kind < 750) {
            action = "down click row " + std::to_string(row);
            QTest::mouseClick(m_spins[static_cast<std::size_t>(row - 1)]->downButton(), Qt::LeftButton);
        } else if (kind < 850) {
            const bool up = pick(2) == 0;
            action = std::string(up ? "Up" : "Down") + " key row " + std::to_string(row);
            m_spins[static_cast<std::size_t>(row - 1)]->setFocus();
            QTest::keyClick(m_spins[static_cast<std::size_t>(row - 1)], up ? Qt::Key_Up : Qt::Key_Down);
        } else if (kind < 960) {
            const bool group = pick(2) == 0;
            QComboBox* combo = group ? control<QComboBox>("ComboBox1") : control<QComboBox>("ComboBox2");
            const int index = pick(5) - 1; // -1: no selection; 3: the empty item
            action = std::string(group ? "Grupo" : "País/Area") + " index " + std::to_string(index);
            combo->setCurrentIndex(index);
        } else if (kind < 970) {
            action = "New";
            control<QToolButton>("SpeedButton4")->click();
        } else if (kind < 980) {
            const bool ok = pick(2) == 0;
            // The extra 1 makes both ends possible: 0 enters an empty name, the full size the
            // whole sample.
            const int cut = pick(static_cast<int>(sample.size()) + 1);
            action = std::string("notes ") + (ok ? "OK" : "Cancel");
            // The handler runs during the click below, while the captured locals still exist.
            MessageBox::setNextModal([&, ok, cut](QDialog&) {
                findControl<QLineEdit>(*PatientIdent, "Edit1")->setText(sample.left(cut));
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
            control<QToolButton>("SpeedButton8")->click();
        } else if (kind < 1000) {
            const int w = 40 + pick(2400), h = 40 + pick(1600);
            action = "resize " + std::to_string(w) + "x" + std::to_string(h);
            Form1->resize(w, h);
            // Lets the resize take effect before the controls are checked.
            QCoreApplication::processEvents();
        } else if (kind < 1004) {
            // Printing is slow next to a click; a few in a thousand actions still print often.
            action = "print (disabled)";
            std::string printed;
            // While Print is disabled nothing is queued and the text stays empty, which counts as
            // a pass. With 10000 actions about 40 come here.
            if (m_print->isEnabled()) {
                printed = printAtRandom(pick, action);
                ++prints;
            }
            ASSERT_TRUE(printed.empty())
                << "seed " << seed << ", action " << i << " (" << action << "): " << printed;
        } else {
            const int which = pick(3);
            QToolButton* button = control<QToolButton>(which == 0   ? "SpeedButton5"
                                                       : which == 1 ? "SpeedButton2"
                                                                    : "SpeedButton3");
            action = std::string(which == 0 ? "Interpretation" : which == 1 ? "About" : "Help");
            // A disabled button opens no window, so an answer queued for it would go to the wrong
            // dialog later.
            if (button->isEnabled())
                MessageBox::setNextModal([](QDialog&) { return int(QDialog::Accepted); });
            button->click();
        }
        // Stops at the first action that breaks something, since whatever follows could be a mere
        // consequence.
        const std::string broken = brokenControl();
        ASSERT_TRUE(broken.empty()) << "seed " << seed << " (replay with VELANTRO_SEED=" << seed
                                    << "), action " << i << " (" << action << "): " << broken;
    }
    // Goes into the test report and shows how many prints the walk really made, without the
    // disabled ones.
    RecordProperty("print_commands", prints);
}

} // namespace
