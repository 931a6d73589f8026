#pragma once
// The windows and the report are laid out for "MS Sans Serif", "System", "Times New Roman" and "Arial";
// these names map once to the metric-compatible Liberation fonts, so that every text keeps its measure.

#include <QFont>

namespace Fonts {

// Registers "MS Sans Serif", "System", "Times New Roman" and "Arial" as substitutes and opens the faces
// of printed text for the whole run; call once after the application object exists.
void installSubstitutions();
// Its two halves, for a start-up that opens the print faces only once its first frame is up.
void insertSubstitutions();
void keepPrintFacesOpen();

// A screen font whose character height is the given number of pixels.
QFont sansPixels(int pixels, bool bold = false);
QFont serifPixels(int pixels, bool bold = false);
// A printer font of the given typographic point size, drawn from printFamilies().
QFont serifPoints(double points, bool bold = false);
// The outline families of printed text, in the order they are searched for a character.
QStringList printFamilies();
// Emoji newer than the outline families come only from this colour-bitmap font, which the PDF writer
// prints as nothing; such glyphs go on paper as pictures.
QString colourEmojiFamily();

} // namespace Fonts
