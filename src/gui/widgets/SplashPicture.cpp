// The splash's half of the pictures, apart from the rest: the program shows it before it loads its windows.
#include "gui/widgets/Glyphs.h"

#include <QByteArrayView>
#include <QImage>
#include <QResource>

#include <sys/mman.h>
#include <unistd.h>

// Q_INIT_RESOURCE has to name the static library's registration from outside any namespace.
static void initSplashResource() {
    Q_INIT_RESOURCE(splash);
}

namespace {

constexpr QSize SplashPixels{614, 591};

// The pixels as the build drew them (Artwork::SplashPicture), stored uncompressed in the program file;
// empty when the file holds something else.
QByteArrayView shippedSplashPixels() {
    static const bool registered = (initSplashResource(), true);
    (void)registered;
    const QResource shipped(QStringLiteral(":/artwork/splash.rgb32"));
    const qsizetype bytes = qsizetype{SplashPixels.width()} * SplashPixels.height() * 4;
    if (shipped.compressionAlgorithm() != QResource::NoCompression || shipped.size() != bytes) return {};
    return {shipped.data(), bytes};
}

} // namespace

namespace Glyphs {

QPixmap splashPicture() {
    // The picture wraps the pixels where they lie, with no decoding and no copy in memory.
    const QByteArrayView pixels = shippedSplashPixels();
    if (pixels.isEmpty()) return {};
    const QImage wrapped(reinterpret_cast<const uchar*>(pixels.data()), SplashPixels.width(),
                         SplashPixels.height(), QImage::Format_RGB32);
    if (reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) == 0) return QPixmap::fromImage(wrapped);
    return QPixmap::fromImage(wrapped.copy());
}

void releaseSplashPages() {
    const QByteArrayView pixels = shippedSplashPixels();
    if (pixels.isEmpty()) return;
    // Only pages that hold nothing but pixels.
    const auto pageSize = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<quintptr>(pixels.data());
    const quintptr first = (start + pageSize - 1) / pageSize * pageSize;
    const quintptr end = (start + static_cast<quintptr>(pixels.size())) / pageSize * pageSize;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

} // namespace Glyphs
