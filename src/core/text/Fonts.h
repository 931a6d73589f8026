#pragma once
// The forms and the report were designed with Windows fonts; here they map once to the metric-compatible
// Liberation fonts so that text measures stay as designed.

#include <QFont>

namespace Fonts {

// Registers "MS Sans Serif", "System", "Times New Roman" and "Arial" as substitutes and opens the faces
// of printed text for the whole run; call once after the application object exists.
void InstallSubstitutions();

// A screen font whose character height is the given number of pixels.
QFont SansPixels(int pixels, bool bold = false);
QFont SerifPixels(int pixels, bool bold = false);
// A printer font of the given typographic point size, drawn from PrintFamilies().
QFont SerifPoints(double points, bool bold = false);
// The outline families of printed text, in the order they are searched for a character.
QStringList PrintFamilies();
// Emoji newer than the outline families come only from this colour-bitmap font, which the PDF writer
// prints as nothing; such glyphs go on paper as pictures.
QString ColourEmojiFamily();

} // namespace Fonts
