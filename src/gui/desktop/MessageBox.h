#pragma once
// Every modal box and modal window of the program opens through here, so that tests can answer it
// without showing it and no test ever blocks on a dialog.

#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace MessageBox {

enum class Icon { None, Information, Warning, Stop, Question };

struct Shown {
    QString text;
    QString title;
    Icon icon;
};

// A modal message box with the given buttons; returns the button that closed it.
QMessageBox::StandardButton show(QWidget* parent, const QString& text, const QString& title, Icon icon,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Runs a modal window and returns its result (QDialog::Accepted or QDialog::Rejected).
int execModal(QDialog& dialog);

// --- test seam ---
// The next message box returns this button at once instead of being shown.
void setNextAnswer(QMessageBox::StandardButton answer);
// The next modal window is handed to this action instead of being shown; its return value is the result.
void setNextModal(std::function<int(QDialog&)> action);
// Every message box asked for since the last ClearHistory, answered or not.
const std::vector<Shown>& history();
void clearHistory();
// When set, a box or window with no queued answer is not shown either: it returns Cancel / Rejected and
// counts in UnansweredCount(), so a test that forgot an answer fails instead of hanging.
void setHeadless(bool headless);
int unansweredCount();

} // namespace MessageBox
