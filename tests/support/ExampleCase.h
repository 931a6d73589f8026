#pragma once
// The case every factor scored 1 with standard settings, a name and 30 comment lines: one report page
// and one continuation page.
#include "core/case/PatientCase.h"

inline PatientCase exampleB() {
    PatientCase c;
    c.factorTexts = {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    c.areaText = " Riesgo estandard";
    c.groupText = " Riesgo estandard";
    c.shares = {78.8239, 5.1035, 5.1035, 7.6552, 3.3139};
    c.notes.name = "Ana";
    for (int i = 0; i < 30; ++i)
        c.notes.comments << QString("linea %1").arg(i);
    return c;
}
