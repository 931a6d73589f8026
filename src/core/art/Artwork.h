#pragma once
// The program's own artwork, drawn from code: the pie mark of the about box and the splash picture.
#include <QImage>

namespace Artwork {

// The about box's icon, 90 x 79, transparent around the mark.
QImage aboutIcon();
// The start-up artwork, 614 x 591, opaque: a stylised pie in the five sector colours with the program's name.
// Its text needs the font machinery, which costs more than the rest of the splash; so the build draws it once
// with this function and the program ships the result (Glyphs::SplashPicture).
QImage splashPicture();

} // namespace Artwork
