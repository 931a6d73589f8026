#pragma once
// One patient's case as the windows hold it: the scores and settings as shown, the notes, and the
// interpretation brought up to date for it.
#include "core/case/PatientNotes.h"

#include <QString>
#include <QStringList>

#include <array>

struct PatientCase {
    std::array<QString, 10> factorTexts; // one character each, " " for a blank factor
    QString areaText;                    // as ComboBox2 shows it
    QString groupText;                   // as ComboBox1 shows it
    std::array<double, 5> shares{};      // green, blue, red, light blue, yellow, unrounded
    PatientNotes notes;
    // As the interpretation window shows them, a wrapped line as its pieces: one printed line each.
    QStringList interpretationLines;
};
