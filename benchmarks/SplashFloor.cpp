// The floor under the splash row: Qt alone showing a window of the splash's kind, size, frame and picture
// (the shipped pixels), centred, with none of the program's start-up; timed as the splash probe is.
#include "FirstPaintProbe.h"
#include "gui/dialogs/SplashScreen.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResource>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(splash);
    constexpr int Width = SplashScreen::ClientWidth, Height = SplashScreen::ClientHeight;
    constexpr int Bevel = SplashScreen::Bevel;
    const QSize inner(Width - 2 * Bevel, Height - 2 * Bevel);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(Width, Height);
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(Bevel);
    frame->setGeometry(0, 0, Width, Height);
    auto* picture = new QLabel(frame);
    picture->setGeometry(QRect(QPoint(Bevel, Bevel), inner));
    picture->setScaledContents(true);
    const QResource shipped(QStringLiteral(":/artwork/splash.rgb32"));
    picture->setPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(shipped.data()),
                                                 inner.width(), inner.height(), QImage::Format_RGB32)));
    QRect placed(QPoint(), window.size());
    placed.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    window.setGeometry(placed);
    FirstPaintProbe probe([&window](const QWidget& shown) { return &shown == &window; },
                          FirstPaintProbe::Until::AtNextEvent);
    window.show();
    return QApplication::exec();
}
