#pragma once
// Which printed page a comment line lands on, as the report prints them.
#include "CommentLines.h"

#include <QString>

namespace CommentPages {

using CommentLines::PageOfLine;

// The counter the notes dialog shows: the caret's page over the pages that `lineCount` lines take.
QString CounterText(int caretLine, int lineCount);

} // namespace CommentPages
