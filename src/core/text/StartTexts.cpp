/*
 * Defines the Spanish start-failure messages, with numbered places for QString::arg to fill.
 */
#include "core/text/StartTexts.h"

namespace Texts {

const QString StartFailureTitle = QStringLiteral("Velantro");
const QString WindowsModuleMissing =
    QStringLiteral("No se puede abrir Velantro: falta el módulo de las ventanas (%1).");
// Fill both places in one arg(file, reason) call: chained calls would also replace a "%2" inside
// the file's path.
const QString WindowsModuleUnloadable =
    QStringLiteral("No se puede abrir Velantro: el módulo de las ventanas %1 no se puede cargar (%2).");
const QString WindowsModuleOtherVersion = QStringLiteral(
    "No se puede abrir Velantro: el módulo de las ventanas %1 es de otra versión (%2 en lugar de %3).");
const QString WindowsModuleIncomplete =
    QStringLiteral("No se puede abrir Velantro: el módulo de las ventanas %1 está incompleto (%2).");

} // namespace Texts
