#include "Glyphs.h"

namespace Glyphs {

QIcon Toolbar(const QString& themeName) {
    return QIcon::fromTheme(themeName);
}
QPixmap AboutIcon() {
    return QPixmap(90, 79);
}
QPixmap SplashPicture() {
    return QPixmap(614, 591);
}
QIcon AppIcon() {
    return {};
}

} // namespace Glyphs
