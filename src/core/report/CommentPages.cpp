#include "core/report/CommentPages.h"

namespace CommentPages {

QString counterText(int caretLine, int lineCount) {
    const int total = lineCount <= CommentLines::FirstPageLines ? 1 : pageOfLine(lineCount - 1);
    return QStringLiteral("Page %1/%2").arg(pageOfLine(caretLine)).arg(total);
}

} // namespace CommentPages
