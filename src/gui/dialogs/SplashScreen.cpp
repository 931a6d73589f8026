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

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel1->setLineWidth(Bevel);
    m_panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    m_image1 = new QLabel(m_panel1);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(Bevel, Bevel, ClientWidth - 2 * Bevel, ClientHeight - 2 * Bevel);
    m_image1->setScaledContents(true);
    m_image1->setPixmap(Glyphs::splashPicture());

    centreOnScreen(this);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(Interval);
    connect(m_timer1, &QTimer::timeout, this, &SplashScreen::timer1Timer);
    m_timer1->start();
}

void SplashScreen::timer1Timer() {
    close();
}
