// A long seeded walk of user actions over the whole window set, checking after every action what must
// always hold. Set VELANTRO_SEED to replay a failing walk.
#include "../ui/FormControls.h"
#include "FindControl.h"
#include "InputId.h"
#include "MessageBox.h"
#include "My_pie.h"
#include "Pieflytt.h"
#include "RiskModel.h"
#include "SpinButton.h"
#include "WindowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <sstream>

namespace {

constexpr int ActionCount = 100000;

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
        WindowSet::Create();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // Found once: the walk reads them after every one of its many actions.
        for (int n = 1; n <= 10; ++n) {
            edits[static_cast<std::size_t>(n - 1)] = MaskEdit(n);
            spins[static_cast<std::size_t>(n - 1)] = SpinButton(n);
        }
        pie = Control<TPieFlytt>("PieFlytt1");
        placeholder = Control<QFrame>("Panel7");
        advice = Control<QToolButton>("SpeedButton5");
        print = Control<QToolButton>("SpeedButton7");
    }
    void TearDown() override {
        WindowSet::Release();
        MessageBox::SetHeadless(false);
    }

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
    std::array<TSpinButton*, 10> spins{};
    TPieFlytt* pie = nullptr;
    QFrame* placeholder = nullptr;
    QToolButton* advice = nullptr;
    QToolButton* print = nullptr;
};

TEST_F(RandomActions, InvariantsHoldAfterEveryAction) {
    const std::uint64_t seed = Seed();
    std::mt19937_64 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const QString sample = QStringLiteral("Ana Łukasz Nguyễn 12-03-2026 ñ ü");

    for (int i = 0; i < ActionCount; ++i) {
        const int kind = pick(1000);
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
        } else {
            const int w = 40 + pick(2400), h = 40 + pick(1600);
            action = "resize " + std::to_string(w) + "x" + std::to_string(h);
            Form1->resize(w, h);
            QCoreApplication::processEvents();
        }
        const std::string broken = Broken();
        ASSERT_TRUE(broken.empty()) << "seed " << seed << " (replay with VELANTRO_SEED=" << seed
                                    << "), action " << i << " (" << action << "): " << broken;
    }
}

} // namespace
