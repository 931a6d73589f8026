/*
 * Formats the caret's page over the page total for the notes dialog.
 */
#include "core/report/CommentPages.h"

#include "core/text/ReportTexts.h"

namespace CommentPages {

QString counterText(int caretLine, int lineCount) {
    // No lines still make one page.
    const int total = lineCount <= CommentLines::FirstPageLines ? 1 : pageOfLine(lineCount - 1);
    return Texts::CommentPageCounter.arg(pageOfLine(caretLine)).arg(total);
}

} // namespace CommentPages
