#pragma once
// The desktop's file dialog for choosing where to save, behind a seam like MessageBox's so that tests
// answer it without showing it.
#include <QString>

#include <vector>

class QWidget;

namespace FileDialog {

struct Asked {
    QString caption;
    QString proposedPath;
    QString filter;
};

// Asks for a file to save; the dialog itself asks before overwriting. Returns the chosen path, or an empty
// string when the user cancelled.
QString saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                     const QString& filter, const QString& defaultSuffix);

// --- test seam ---
// The next dialog returns this path at once (an empty one: cancelled) instead of being shown.
void setNextAnswer(const QString& path);
// Every dialog asked for since the last ClearHistory, answered or not.
const std::vector<Asked>& history();
void clearHistory();
// When set, a dialog with no queued answer is not shown: it counts as cancelled and in UnansweredCount().
void setHeadless(bool headless);
int unansweredCount();

} // namespace FileDialog
