#pragma once
// The printable area the paper tests print on: 720 dpi and scales of 0.5, so one device pixel is a tenth of a
// PDF point; and the report of the case every factor scored 1 with standard settings, without notes.
#include "core/report/PageGeometry.h"
#include "print/ReportPages.h"
#include "support/ExampleCase.h"

#include <QSize>

namespace PaperFixture {

constexpr int Dpi = 720;
inline const QSize Area(6000, 8610);
inline const PageGeometry::Scales S = PageGeometry::scalesFor(Area.width(), Area.height());
constexpr double PointsPerPixel = 72.0 / Dpi;

inline PatientCase Case() {
    PatientCase c = exampleB();
    c.notes = {};
    return c;
}

} // namespace PaperFixture
