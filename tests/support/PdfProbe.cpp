/*
 * Reads a PDF by running poppler's tools as child processes and parsing what they print or write.
 * Every call runs its tool anew, and a failed run comes back as an empty result, a null image or a
 * page count of -1.
 */
#include "support/PdfProbe.h"

#include <cmath>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A tool that cannot start, takes over 30 seconds or exits with an error gives an empty array,
    // just like one that prints nothing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}
} // namespace

std::vector<PdfWord> pdfWords(const QString& pdf) {
    const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", pdf, "-"}));
    static const QRegularExpression word(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    int page = -1;
    // Page tags and words match in document order, so the counter, raised from -1 by the first
    // tag, is 0 for the first page's words.
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), text});
    }
    return words;
}

int pdfPageCount(const QString& pdf) {
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    const auto m = pages.match(QString::fromUtf8(run("pdfinfo", {pdf})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage pdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    // pdftoppm counts pages from 1, so page 0 is asked for as 1; -singlefile keeps the number out
    // of the file name.
    run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page + 1), "-l",
                     QString::number(page + 1), "-singlefile", pdf, base});
    return QImage(base + ".png");
}

QStringList pdfLines(const QString& pdf, int page) {
    QStringList lines;
    double lineTop = -1;
    for (const PdfWord& word : pdfWords(pdf)) {
        if (page >= 0 && word.page != page) continue;
        // Tops are compared with the line's first word: after 100, a top of 101.5 joins the line
        // and 103 starts a new one.
        if (lines.isEmpty() || std::abs(word.yMin - lineTop) > 2) {
            lines.append(word.text);
            lineTop = word.yMin;
        } else {
            lines.back() += QLatin1Char(' ') + word.text;
        }
    }
    return lines;
}
