#include "core/report/CommentPages.h"

namespace CommentPages {

QString CounterText(int caretLine, int lineCount) {
    const int total = lineCount <= CommentLines::FirstPageLines ? 1 : PageOfLine(lineCount - 1);
    return QStringLiteral("Page %1/%2").arg(PageOfLine(caretLine)).arg(total);
}

} // namespace CommentPages
