#pragma once
// Reads printed PDF documents back through poppler's command-line tools.
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

struct PdfWord {
    int page = 0;                                  // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top left
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& pdf);
// The words in reading order, each printed line joined with single spaces; one page, or all when page < 0.
QStringList pdfLines(const QString& pdf, int page = -1);
int pdfPageCount(const QString& pdf);
// One page rendered at the given resolution.
QImage pdfPage(const QString& pdf, int page, int dpi);
