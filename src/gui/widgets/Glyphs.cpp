#include "gui/widgets/Glyphs.h"

#include "core/art/Artwork.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPluginLoader>

#include <functional>
#include <system_error>

// The resources are compiled into a static library, whose registration object the linker would drop;
// Q_INIT_RESOURCE has to name it from outside any namespace.
static void initVelantroResources() {
    Q_INIT_RESOURCE(velantro);
}

namespace {

void ensureResources() {
    static const bool registered = (initVelantroResources(), true);
    (void)registered;
}

// The one glyph whose button never gets disabled, so it needs no greyed image.
const char* const AlwaysEnabledGlyph = "help-about";
// Greyed images keep the glyph's shape but squeeze its shades into the lighter part of the grey scale.
constexpr int GreyFloor = 118;

QImage render(const QIcon& icon, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    return image;
}

bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

QImage greyed(const QImage& source) {
    QImage grey = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int shade = GreyFloor + qGray(line[x]) * (255 - GreyFloor) / 255;
            line[x] = qRgba(shade, shade, shade, qAlpha(line[x]));
        }
    }
    return grey;
}

// Draws a glyph from the theme, or from our own picture where the theme has none it can draw, and greys it
// for the disabled state. Images are made only for the sizes actually asked for, once each: rendering every
// size up front cost a noticeable part of start-up. For the same reason the theme is looked up and our own
// picture read only when the first image is asked for (Qt's SVG engine parses a file already when the icon
// is made, and again when it draws it).
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QString themeName, QString ownPath, bool greyed)
        : m_themeName(std::move(themeName))
        , m_ownPath(std::move(ownPath))
        , m_greys(greyed) {}
    // For a glyph we have no picture of, whose theme icon was already looked up.
    GlyphEngine(QIcon themed, bool greyed)
        : m_greys(greyed)
        , m_resolved(true)
        , m_source(std::move(themed)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const bool grey = m_greys && mode == QIcon::Disabled;
        const quint64 key = (static_cast<quint64>(side) << 1) | (grey ? 1u : 0u);
        if (const auto found = m_cache.constFind(key); found != m_cache.cend()) return *found;
        resolve();
        QImage image = render(m_source, side);
        // A theme may name an icon it cannot draw here (an SVG-only theme without the SVG engine).
        if (isBlank(image)) image = render(m_own, side);
        QPixmap made = isBlank(image) ? QPixmap() : QPixmap::fromImage(grey ? greyed(image) : image);
        m_cache.insert(key, made);
        return made;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap image = pixmap(rect.size(), mode, state);
        if (!image.isNull()) painter->drawPixmap(rect.topLeft(), image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // Made only for a picture we ship or a theme icon found, so never null.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new GlyphEngine(*this); }
    QString key() const override { return QStringLiteral("velantro-glyph"); }

private:
    GlyphEngine(const GlyphEngine&) = default;

    void resolve() {
        if (m_resolved) return;
        m_resolved = true;
        m_own = QIcon(m_ownPath);
        m_source = QIcon::fromTheme(m_themeName, m_own);
    }

    QString m_themeName;
    QString m_ownPath;
    bool m_greys;
    bool m_resolved = false;
    QIcon m_source;
    QIcon m_own;
    QHash<quint64, QPixmap> m_cache;
};

// Makes the icon at its first use and then hands every question to it.
class DeferredEngine : public QIconEngine {
public:
    explicit DeferredEngine(std::function<QIcon()> make)
        : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return made().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    QString iconName() override { return made().name(); }
    bool isNull() override { return made().isNull(); }
    QIconEngine* clone() const override { return new DeferredEngine(*this); }
    QString key() const override { return QStringLiteral("velantro-deferred"); }

private:
    DeferredEngine(const DeferredEngine&) = default;

    const QIcon& made() {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

namespace Glyphs {

QIcon toolbar(const QString& themeName) {
    ensureResources();
    const QString ownPath = QStringLiteral(":/icons/%1.svg").arg(themeName);
    const bool greys = themeName != QLatin1String(AlwaysEnabledGlyph);
    if (QFile::exists(ownPath)) return QIcon(new GlyphEngine(themeName, ownPath, greys));
    const QIcon themed = QIcon::fromTheme(themeName, QIcon());
    if (themed.isNull()) return {};
    return QIcon(new GlyphEngine(themed, greys));
}

QIcon deferred(std::function<QIcon()> make) {
    return QIcon(new DeferredEngine(std::move(make)));
}

QPixmap aboutIcon() {
    return QPixmap::fromImage(Artwork::aboutIcon());
}

QIcon appIcon() {
    ensureResources();
    // Only an icon engine that reads SVG takes the file without loading it; the fallback engine reads it at
    // once and stays empty when no image plugin can. Either way no list of all image plugins is needed.
    const QIcon scalable(QStringLiteral(":/icons/velantro.svg"));
    if (!scalable.isNull()) return scalable;
    // Without Qt's SVG support, fall back to the fixed sizes the desktop theme gets too.
    QIcon fixed;
    for (const int side : {16, 32, 48, 64, 128, 256})
        fixed.addFile(QStringLiteral(":/icons/velantro-%1.png").arg(side), QSize(side, side));
    return fixed;
}

SvgEngineAhead::SvgEngineAhead() {
    try {
        m_loader = std::jthread([] {
            // Made and ended on this thread, as a QObject should be.
            QPluginLoader engine(QStringLiteral("iconengines/qsvgicon"));
            (void)engine.load();
        });
    } catch (const std::system_error&) {
    }
}

} // namespace Glyphs
