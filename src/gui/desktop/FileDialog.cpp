#include "gui/desktop/FileDialog.h"

#include <QFileDialog>
#include <QSettings>

#include <deque>

namespace FileDialog {
namespace {
std::deque<QString> answers;
std::vector<Asked> askedSoFar;
bool headless = false;
int unanswered = 0;
} // namespace

QString saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                     const QString& filter, const QString& defaultSuffix) {
    askedSoFar.push_back({caption, proposedPath, filter});
    if (!answers.empty()) {
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    if (headless) {
        ++unanswered;
        return {};
    }
    // Qt's file dialog keeps its folder history in the user's settings (QtProject.conf, shared by every Qt
    // program); this program keeps nothing, so its settings go below a device file, where no file can be
    // made or read.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QFileDialog dialog(parent, caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void setNextAnswer(const QString& path) {
    answers.push_back(path);
}
const std::vector<Asked>& history() {
    return askedSoFar;
}
void clearHistory() {
    askedSoFar.clear();
    unanswered = 0;
}
void setHeadless(bool value) {
    headless = value;
}
int unansweredCount() {
    return unanswered;
}

} // namespace FileDialog
