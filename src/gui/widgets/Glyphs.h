#pragma once
// Pictures the program shows: toolbar glyphs, the about icon, the splash artwork and the program icon.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>
#include <thread>

namespace Glyphs {

// A toolbar glyph by its freedesktop icon-theme name, from the theme when it has one, else our own;
// the icon carries a greyed image for the disabled state.
QIcon toolbar(const QString& themeName);
// An icon made by `make` only when it is first drawn or asked about, for windows built long before they
// are shown.
QIcon deferred(std::function<QIcon()> make);
// The about box's icon picture, 90 x 79.
QPixmap aboutIcon();
// The start-up artwork, 614 x 591: a stylised pie in the five sector colours with the program's name. It
// and the next one live in SplashPicture.cpp, which needs nothing else of the program.
QPixmap splashPicture();
// Once the splash is on the screen its pixels are needed again only if it must be redrawn: their pages of
// the program file leave memory, and the system reads them back from the file should they be touched.
void releaseSplashPages();
// The program's window icon.
QIcon appIcon();

// Loads Qt's SVG icon engine on a thread of its own while it lives, and waits for it when it goes; once any
// loader has loaded a plugin, Qt's own loader finds it loaded, so the first icon made from an SVG file no
// longer waits for it. Without a thread to be had it does nothing, and that first icon loads the engine.
class SvgEngineAhead {
public:
    SvgEngineAhead();

private:
    std::jthread m_loader;
};

} // namespace Glyphs
