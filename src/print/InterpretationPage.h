#pragma once
// The interpretation as a document of its own: identification top right, the title, then the lines of
// the interpretation text one per printed line.
#include "print/PrintCanvas.h"

#include <QString>
#include <QStringList>

// Draws the page on an open document whose printable area gives the scales.
void drawInterpretation(PrintCanvas& canvas, const PageGeometry::Scales& scales, const QStringList& lines,
                        const QString& name, const QString& idNumber, const QString& date,
                        const QString& examiner);

// Prints on the given target; throws PrintFailure, and then nothing is printed.
void printInterpretationOn(PrintTarget& target, const QStringList& lines, const QString& name,
                           const QString& idNumber, const QString& date, const QString& examiner);
