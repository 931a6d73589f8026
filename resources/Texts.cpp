/*
 * Defines the constant texts of the Texts namespace, a mix of Spanish and English literals beside
 * default-built entries. Nothing here runs beyond construction, and no constant refers to another.
 * A const at namespace scope is private to its source file unless an earlier declaration makes it
 * extern, so the header has to come before these definitions for other files to link to them.
 */
#include "Texts.h"

namespace Texts {

// The compiler turns the literal into UTF-16, so the accented letters come out right only while
// the compiler reads this file in the encoding it was saved in. The leading space is part of the
// text.
const QString MainCaption = QStringLiteral(" Velantro - Evaluación del riesgo de caries");
const std::array<FactorRow, 10> Factors{};
const std::array<QString, 7> ToolbarHints{};
const QString AreaCaption = QStringLiteral("País/Area");
const QString AreaHint;
const QString GroupCaption = QStringLiteral("Grupo");
const QString GroupHint;
// Four entries are fixed by the type, and the last is an empty string rather than an absent one,
// so a loop over the array meets it too. The spaces around the words belong to the texts, so a
// comparison has to include them.
const std::array<QString, 4> SettingItems = {QStringLiteral(" Riesgo estandard"),
                                             QStringLiteral(" Bajo riesgo "), QStringLiteral(" Alto Riesgo"),
                                             QString()};
const std::array<LegendEntry, 5> Legend{};
const QStringList Memo1Lines;
const QStringList Memo2Lines;
const std::array<QString, 5> Placeholder{};
const std::array<QString, 4> IdentCaptions{};
const QString IdentHint;
const QString OkCaption = QStringLiteral("De acuerdo");
const QString CancelCaption = QStringLiteral("Cancelar");
const QString HelpCaption = QStringLiteral(" Ayuda ");
const QStringList HelpLines;
const QString AboutCaption = QStringLiteral(" Sobre el Velantro");
const QString AboutProduct;
const QString AboutVersion;
const QString AboutResolution;
const std::array<QString, 3> AboutDescription{};
const QStringList AboutCredits;
const QString NotNumerical = QStringLiteral("Not a numerical value");
const QString OutOfRange = QStringLiteral("Value out of range");

} // namespace Texts
