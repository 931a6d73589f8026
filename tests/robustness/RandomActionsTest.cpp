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
#include "support/FormControls.h"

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

int ActionCount() {
    const int fromEnvironment = qEnvironmentVariableIntValue("VELANTRO_WALK_STEPS");
    return fromEnvironment > 0 ? fromEnvironment : 10000;
}

// A printer whose every document fails once it is drawn.
class FailingPrinter : public PdfFileTarget {
public:
    using PdfFileTarget::PdfFileTarget;
    void FinishDocument() override {
        DiscardDocument();
        throw PrintFailure(QStringLiteral("La impresora de prueba ha fallado."));
    }
};

enum class Printer { Files, FailsAtEnd, Missing };

std::uint64_t Seed() {
    const QByteArray fixed = qgetenv("VELANTRO_SEED");
    if (!fixed.isEmpty()) return fixed.toULongLong();
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class RandomActions : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        FileDialog::SetHeadless(true);
        ASSERT_TRUE(paper.isValid());
        SetQueueLister([] { return QStringList{QStringLiteral("walk")}; });
        SetPrinterFactory([this]() -> std::unique_ptr<PrintTarget> {
            const QString dir = paper.path();
            switch (printer) {
            case Printer::Files:
                return std::make_unique<PdfFileTarget>(dir, QSize(2400, 3444), 300);
            case Printer::FailsAtEnd:
                return std::make_unique<FailingPrinter>(dir, QSize(2400, 3444), 300);
            case Printer::Missing:
                break;
            }
            throw PrintFailure(QStringLiteral("No hay impresora de prueba."));
        });
        WindowSet::Create();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // Found once: the walk reads them after every one of its many actions.
        for (int n = 1; n <= 10; ++n) {
            edits[static_cast<std::size_t>(n - 1)] = MaskEdit(n);
            spins[static_cast<std::size_t>(n - 1)] = spinButton(n);
        }
        pie = Control<PieChart>("PieFlytt1");
        placeholder = Control<QFrame>("Panel7");
        advice = Control<QToolButton>("SpeedButton5");
        print = Control<QToolButton>("SpeedButton7");
    }
    void TearDown() override {
        WindowSet::Release();
        SetPrinterFactory({});
        SetQueueLister({});
        FileDialog::SetHeadless(false);
        MessageBox::SetHeadless(false);
    }

    QStringList Papers() const { return QDir(paper.path()).entryList(QDir::Files); }
    void ClearPapers() const {
        for (const QString& name : Papers())
            QFile::remove(QDir(paper.path()).filePath(name));
    }
    QString CaseNow() const {
        QString shown;
        for (const QLineEdit* edit : edits)
            shown += edit->text();
        return shown + QLatin1Char('|') + CaseNotes.Name;
    }

    // Print: the options chosen at random, then OK, "Guardar PDF…" or Cancel, on a printer that works,
    // fails at the end or is missing. Empty when what came out is what the user was told; else what differs.
    std::string PrintAtRandom(const std::function<int(int)>& pick, std::string& action) {
        const QString before = CaseNow();
        const std::size_t boxes = MessageBox::History().size();
        printer = static_cast<Printer>(pick(3));
        const bool report = pick(4) != 0, interpretation = pick(4) != 0, colour = pick(2) == 0;
        const int button = pick(3); // OK, save, Cancel
        const bool saveAnswered = pick(4) != 0;
        action = "print on printer " + std::to_string(static_cast<int>(printer)) + ", report " +
                 std::to_string(report) + ", interpretation " + std::to_string(interpretation) + ", button " +
                 std::to_string(button);
        const QString copy = QDir(paper.path()).filePath(QStringLiteral("copy.pdf"));
        std::size_t boxesDue = 0;
        // A printer that cannot be asked about is marked in the options dialog, which opens all the same:
        // "De acuerdo" is then unavailable, a copy can still be saved.
        MessageBox::SetNextModal([=](QDialog& d) {
            FindControl<QCheckBox>(d, "CheckBox1")->setChecked(report);
            FindControl<QCheckBox>(d, "CheckBox2")->setChecked(interpretation);
            FindControl<QRadioButton>(d, colour ? "RadioButton2" : "RadioButton1")->setChecked(true);
            QPushButton* pressed = FindControl<QPushButton>(d, button == 0   ? "OKBtn"
                                                               : button == 1 ? "SaveBtn"
                                                                             : "CancelBtn");
            if (!pressed->isEnabled()) return int(QDialog::Rejected);
            pressed->click();
            return d.result();
        });
        const bool any = report || interpretation;
        if (button == 1 && any) {
            FileDialog::SetNextAnswer(saveAnswered ? copy : QString());
            // A cancelled file dialog goes back to the options, which are then cancelled.
            if (!saveAnswered) MessageBox::SetNextModal([](QDialog&) { return int(QDialog::Rejected); });
        }
        if (button == 0 && any && printer == Printer::FailsAtEnd) {
            MessageBox::SetNextAnswer(QMessageBox::Ok);
            boxesDue = 1;
        }
        print->click();

        std::ostringstream why;
        const QStringList papers = Papers();
        qsizetype papersDue = 0;
        if (printer == Printer::Files && button == 0) papersDue = (report ? 1 : 0) + (interpretation ? 1 : 0);
        if (button == 1 && any && saveAnswered) {
            papersDue = 1;
            if (!papers.contains(QStringLiteral("copy.pdf"))) why << "no copy saved; ";
        }
        if (papers.size() != papersDue) why << papers.size() << " documents, " << papersDue << " due; ";
        if (MessageBox::History().size() - boxes != boxesDue)
            why << MessageBox::History().size() - boxes << " message boxes, " << boxesDue << " due; ";
        if (CaseNow() != before) why << "the case changed; ";
        if (FileDialog::UnansweredCount() != 0) why << "a file dialog opened unasked; ";
        ClearPapers();
        return why.str();
    }

    QTemporaryDir paper;
    Printer printer = Printer::Files;

    // Empty when everything holds, else what broke.
    std::string Broken() const {
        std::ostringstream why;
        int blanks = 0;
        for (std::uint8_t f = 1; f <= 10; ++f) {
            const QString text = edits[f - 1u]->text();
            const bool blank = text == QStringLiteral(" ");
            blanks += blank ? 1 : 0;
            const bool digitInRange = text.size() == 1 && text[0] >= QLatin1Char('0') &&
                                      text[0].unicode() - u'0' <= RiskModel::FactorMaximum[f];
            if (!blank && !digitInRange)
                why << "edit " << int(f) << " holds '" << text.toStdString() << "'; ";
            if (RiskModel::FactorInput(f) != text.toStdString())
                why << "model input " << int(f) << " '" << RiskModel::FactorInput(f)
                    << "' differs from its edit; ";
        }
        const bool pieDue =
            blanks <= 3 && RiskModel::GetAreaSetting() != 0 && RiskModel::GetGroupSetting() != 0;
        const bool pieShown = !pie->isHidden();
        if (pieShown != pieDue || placeholder->isHidden() != pieDue)
            why << "pie shown " << pieShown << " with " << blanks << " blanks and settings "
                << int(RiskModel::GetAreaSetting()) << "/" << int(RiskModel::GetGroupSetting()) << "; ";
        if (advice->isEnabled() != pieDue || print->isEnabled() != pieDue)
            why << "Advice/Print enabled differ from the pie; ";
        if (pieDue) {
            const double sum = RiskModel::ChanceShare() + RiskModel::DietShare() +
                               RiskModel::BacteriaShare() + RiskModel::SusceptibilityShare() +
                               RiskModel::CircumstancesShare();
            if (std::abs(sum - 100.0) > 1e-9) why << "shares add up to " << sum << "; ";
        }
        if (MessageBox::UnansweredCount() != 0) why << "a message box or window opened unasked; ";
        return why.str();
    }

    std::array<QLineEdit*, 10> edits{};
    std::array<SpinButton*, 10> spins{};
    PieChart* pie = nullptr;
    QFrame* placeholder = nullptr;
    QToolButton* advice = nullptr;
    QToolButton* print = nullptr;
};

TEST_F(RandomActions, InvariantsHoldAfterEveryAction) {
    const std::uint64_t seed = Seed();
    std::mt19937_64 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const QString sample = QStringLiteral("Ana Łukasz Nguyễn 12-03-2026 ñ ü");

    const int actions = ActionCount();
    int prints = 0;
    for (int i = 0; i < actions; ++i) {
        const int kind = pick(1010); // below 1000 as before printing was walked
        const int row = 1 + pick(10);
        std::string action;
        if (kind < 400) {
            action = "up click row " + std::to_string(row);
            QTest::mouseClick(spins[static_cast<std::size_t>(row - 1)]->UpButton(), Qt::LeftButton);
        } else if (kind < 750) {
            action = "down click row " + std::to_string(row);
            QTest::mouseClick(spins[static_cast<std::size_t>(row - 1)]->DownButton(), Qt::LeftButton);
        } else if (kind < 850) {
            const bool up = pick(2) == 0;
            action = std::string(up ? "Up" : "Down") + " key row " + std::to_string(row);
            spins[static_cast<std::size_t>(row - 1)]->setFocus();
            QTest::keyClick(spins[static_cast<std::size_t>(row - 1)], up ? Qt::Key_Up : Qt::Key_Down);
        } else if (kind < 960) {
            const bool group = pick(2) == 0;
            QComboBox* combo = group ? Control<QComboBox>("ComboBox1") : Control<QComboBox>("ComboBox2");
            const int index = pick(5) - 1; // -1: no selection; 3: the empty item
            action = std::string(group ? "Grupo" : "País/Area") + " index " + std::to_string(index);
            combo->setCurrentIndex(index);
        } else if (kind < 970) {
            action = "New";
            Control<QToolButton>("SpeedButton4")->click();
        } else if (kind < 980) {
            const bool ok = pick(2) == 0;
            const int cut = pick(static_cast<int>(sample.size()) + 1);
            action = std::string("notes ") + (ok ? "OK" : "Cancel");
            MessageBox::SetNextModal([&, ok, cut](QDialog&) {
                FindControl<QLineEdit>(*PatientIdent, "Edit1")->setText(sample.left(cut));
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
            Control<QToolButton>("SpeedButton8")->click();
        } else if (kind < 1000) {
            const int w = 40 + pick(2400), h = 40 + pick(1600);
            action = "resize " + std::to_string(w) + "x" + std::to_string(h);
            Form1->resize(w, h);
            QCoreApplication::processEvents();
        } else if (kind < 1004) {
            // Printing is slow next to a click; a few in a thousand actions still print often.
            action = "print (disabled)";
            std::string printed;
            if (print->isEnabled()) {
                printed = PrintAtRandom(pick, action);
                ++prints;
            }
            ASSERT_TRUE(printed.empty())
                << "seed " << seed << ", action " << i << " (" << action << "): " << printed;
        } else {
            const int which = pick(3);
            QToolButton* button = Control<QToolButton>(which == 0   ? "SpeedButton5"
                                                       : which == 1 ? "SpeedButton2"
                                                                    : "SpeedButton3");
            action = std::string(which == 0 ? "Interpretation" : which == 1 ? "About" : "Help");
            if (button->isEnabled())
                MessageBox::SetNextModal([](QDialog&) { return int(QDialog::Accepted); });
            button->click();
        }
        const std::string broken = Broken();
        ASSERT_TRUE(broken.empty()) << "seed " << seed << " (replay with VELANTRO_SEED=" << seed
                                    << "), action " << i << " (" << action << "): " << broken;
    }
    RecordProperty("print_commands", prints);
}

} // namespace
