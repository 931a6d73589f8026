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

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Panel1"));
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_frame->setLineWidth(Bevel);
    m_frame->setGeometry(0, 0, ClientWidth, ClientHeight);
    m_picture = new QLabel(m_frame);
    m_picture->setObjectName(QStringLiteral("Image1"));
    // Inset by the bevel on all four sides, so that the picture does not cover the frame's raised
    // edge.
    m_picture->setGeometry(Bevel, Bevel, ClientWidth - 2 * Bevel, ClientHeight - 2 * Bevel);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(Glyphs::splashPicture());

    centreOnScreen(this);

    m_hideTimer = new QTimer(this);
    m_hideTimer->setObjectName(QStringLiteral("Timer1"));
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(Interval);
    connect(m_hideTimer, &QTimer::timeout, this, &SplashScreen::timeUp);
    m_hideTimer->start();
}

SplashScreen::~SplashScreen() {
    if (SplashForm == this) SplashForm = nullptr;
}

void SplashScreen::timeUp() {
    close();
}

// Its own meta-object code, rather than in the one file of them all: the program links the splash
// without the other windows.
#include "moc_SplashScreen.cpp"
