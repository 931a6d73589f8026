#include "gui/desktop/MessageBox.h"

#include "gui/desktop/TransientTie.h"
#include "gui/widgets/WidgetAccessible.h"

#include <QApplication>
#include <QDialog>

namespace MessageBox {
namespace {
std::deque<QMessageBox::StandardButton> answers;
std::deque<std::function<int(QDialog&)>> modalActions;
std::vector<Shown> shownSoFar;
bool headless = false;
int unanswered = 0;

// The window a box or modal window belongs to, so that the window system keeps it above that window: the
// modal window open now (it blocks every other), else the caller's, else the active one.
QWidget* opener(QWidget* parent, const QWidget* opening) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != opening)
        return modal;
    if (parent != nullptr) return parent->window();
    return QApplication::activeWindow() != opening ? QApplication::activeWindow() : nullptr;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QMessageBox::StandardButton show(QWidget* parent, const QString& text, const QString& title, Icon icon,
                                 QMessageBox::StandardButtons buttons) {
    shownSoFar.push_back({text, title, icon});
    if (!answers.empty()) {
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    if (headless) {
        ++unanswered;
        return QMessageBox::Cancel;
    }
    // Read as an alert that says its text when it appears.
    WidgetAccessible::installFactory();
    QMessageBox box(toQt(icon), title, text, buttons, parent);
    // Tied for the window system only: a modal window it opens over may go before the box does.
    TransientTie tie(opener(parent, &box));
    box.installEventFilter(&tie);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int execModal(QDialog& dialog) {
    if (!modalActions.empty()) {
        auto action = std::move(modalActions.front());
        modalActions.pop_front();
        const int result = action(dialog);
        dialog.setResult(result);
        return result;
    }
    if (headless) {
        ++unanswered;
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // A dialog of no owner still opens tied to the window beneath it.
    TransientTie tie(opener(nullptr, &dialog));
    if (dialog.parentWidget() == nullptr) dialog.installEventFilter(&tie);
    return dialog.exec();
}

void setNextAnswer(QMessageBox::StandardButton answer) {
    answers.push_back(answer);
}
void setNextModal(std::function<int(QDialog&)> action) {
    modalActions.push_back(std::move(action));
}
const std::vector<Shown>& history() {
    return shownSoFar;
}
void clearHistory() {
    shownSoFar.clear();
    unanswered = 0;
}
void setHeadless(bool value) {
    headless = value;
}
int unansweredCount() {
    return unanswered;
}

} // namespace MessageBox
