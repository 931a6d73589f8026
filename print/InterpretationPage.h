#pragma once
// The interpretation as a document of its own: identification top right, the title, then the lines of
// the interpretation text one per printed line.
#include "PrintCanvas.h"

#include <QString>
#include <QStringList>

class QWidget;

// Draws the page on an open document whose printable area gives the scales.
void DrawInterpretation(PrintCanvas& canvas, const PageGeometry::Scales& scales, const QStringList& lines,
                        const QString& name, const QString& idNumber, const QString& date,
                        const QString& examiner);

// Prints on the given target; throws PrintFailure, and then nothing is printed.
void PrintInterpretationOn(PrintTarget& target, const QStringList& lines, const QString& name,
                           const QString& idNumber, const QString& date, const QString& examiner);

// Prints on the default printer (or the test factory). A failure is reported in a message box and the
// result is false.
bool PrintInterpretationDocument(const QStringList& lines, const QString& name, const QString& idNumber,
                                 const QString& date, const QString& examiner, QWidget* parent = nullptr);

// The message box every printing failure goes to.
void ReportPrintFailure(QWidget* parent, const PrintFailure& failure);
