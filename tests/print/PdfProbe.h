#pragma once
// Reads printed PDF documents back through poppler's command-line tools.
#include <QImage>
#include <QString>

#include <vector>

struct PdfWord {
    int page = 0;                                  // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
    QString text;
};

std::vector<PdfWord> PdfWords(const QString& pdf);
int PdfPageCount(const QString& pdf);
// One page rendered at the given resolution.
QImage PdfPage(const QString& pdf, int page, int dpi);
