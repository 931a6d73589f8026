// A long seeded walk of user actions over the whole window set, checking after every action what must
// always hold. Set VELANTRO_SEED to replay a failing walk.
#include "InputId.h"
#include "MessageBox.h"
#include "My_pie.h"
#include "Pieflytt.h"
#include "RiskModel.h"
#include "SpinButton.h"
#include "WindowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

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
    }
    void TearDown() override {
        WindowSet::Release();
        MessageBox::SetHeadless(false);
    }

    // Empty when everything holds, else what broke.
    static std::string Broken() {
        std::ostringstream why;
        int blanks = 0;
        for (std::uint8_t f = 1; f <= 10; ++f) {
            const QString text = Form1->MaskEdit(f)->text();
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
        const bool pieShown = !Form1->PieFlytt1->isHidden();
        if (pieShown != pieDue || Form1->Panel7->isHidden() != pieDue)
            why << "pie shown " << pieShown << " with " << blanks << " blanks and settings "
                << int(RiskModel::GetAreaSetting()) << "/" << int(RiskModel::GetGroupSetting()) << "; ";
        if (Form1->SpeedButton5->isEnabled() != pieDue || Form1->SpeedButton7->isEnabled() != pieDue)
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
            QTest::mouseClick(Form1->SpinButton(row)->UpButton(), Qt::LeftButton);
        } else if (kind < 750) {
            action = "down click row " + std::to_string(row);
            QTest::mouseClick(Form1->SpinButton(row)->DownButton(), Qt::LeftButton);
        } else if (kind < 850) {
            const bool up = pick(2) == 0;
            action = std::string(up ? "Up" : "Down") + " key row " + std::to_string(row);
            Form1->SpinButton(row)->setFocus();
            QTest::keyClick(Form1->SpinButton(row), up ? Qt::Key_Up : Qt::Key_Down);
        } else if (kind < 960) {
            const bool group = pick(2) == 0;
            QComboBox* combo = group ? Form1->ComboBox1 : Form1->ComboBox2;
            const int index = pick(5) - 1; // -1: no selection; 3: the empty item
            action = std::string(group ? "Grupo" : "País/Area") + " index " + std::to_string(index);
            combo->setCurrentIndex(index);
        } else if (kind < 970) {
            action = "New";
            Form1->SpeedButton4->click();
        } else if (kind < 980) {
            const bool ok = pick(2) == 0;
            const int cut = pick(static_cast<int>(sample.size()) + 1);
            action = std::string("notes ") + (ok ? "OK" : "Cancel");
            MessageBox::SetNextModal([&, ok, cut](QDialog&) {
                PatientIdent->Edit1->setText(sample.left(cut));
                return ok ? QDialog::Accepted : QDialog::Rejected;
            });
            Form1->SpeedButton8->click();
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
