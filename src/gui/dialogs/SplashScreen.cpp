#include "gui/dialogs/SplashScreen.h"

#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/Glyphs.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

SplashScreen* SplashForm = nullptr;

SplashScreen::SplashScreen(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(ClientWidth, ClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(Bevel);
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Bevel, Bevel, ClientWidth - 2 * Bevel, ClientHeight - 2 * Bevel);
    Image1->setScaledContents(true);
    Image1->setPixmap(Glyphs::SplashPicture());

    CentreOnScreen(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(Interval);
    connect(Timer1, &QTimer::timeout, this, &SplashScreen::Timer1Timer);
    Timer1->start();
}

void SplashScreen::Timer1Timer() {
    close();
}
