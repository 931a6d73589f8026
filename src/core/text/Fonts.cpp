#include "core/text/Fonts.h"

#include <QRawFont>
#include <QStringList>

#include <vector>

namespace Fonts {
namespace {
constexpr const char* Sans = "Liberation Sans";
constexpr const char* Serif = "Liberation Serif";

QFont make(const char* family, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setBold(bold);
    font.setStyleHint(family == Serif ? QFont::Serif : QFont::SansSerif);
    return font;
}

} // namespace

// Faces are read from their files when first used; one first used while printing under a low limit of
// open files would print as black boxes. A font engine held open keeps its face in memory for the run.
void keepPrintFacesOpen() {
    static auto* kept = new std::vector<QRawFont>; // never released: the font database goes first
    if (!kept->empty()) return;
    for (const bool bold : {false, true})
        kept->push_back(QRawFont::fromFont(serifPoints(12, bold)));
}

void installSubstitutions() {
    insertSubstitutions();
    keepPrintFacesOpen();
}

void insertSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(Sans));
    QFont::insertSubstitution(QStringLiteral("System"), QString::fromLatin1(Sans));
    QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(Sans));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QString::fromLatin1(Serif));
    QFont::insertSubstitution(QStringLiteral("times new roman"), QString::fromLatin1(Serif));
}

QFont sansPixels(int pixels, bool bold) {
    QFont font = make(Sans, bold);
    font.setPixelSize(pixels);
    return font;
}

QFont serifPixels(int pixels, bool bold) {
    QFont font = make(Serif, bold);
    font.setPixelSize(pixels);
    return font;
}

QStringList printFamilies() {
    // Paper keeps glyphs only from outline fonts: letters Liberation lacks come from these, in order, and
    // never from a colour-bitmap emoji font, whose glyphs print blank.
    return {QString::fromLatin1(Serif), QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Symbola")};
}

QString colourEmojiFamily() {
    return QStringLiteral("Noto Color Emoji");
}

QFont serifPoints(double points, bool bold) {
    QFont font = make(Serif, bold);
    font.setFamilies(printFamilies());
    font.setPointSizeF(points);
    return font;
}

} // namespace Fonts
