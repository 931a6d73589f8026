/*
 * Supplies the English words that stand in for empty identification fields, ordered like
 * IdentCaptions.
 */
#include "core/text/MainWindowTexts.h"

namespace MainWindowTexts {

const std::array<QString, 4> EmptyIdentWords = {QStringLiteral("Name"), QStringLiteral("Ident.No."),
                                                QStringLiteral("Date"), QStringLiteral("Examiner")};

} // namespace MainWindowTexts
