#pragma once
// The start-up picture: borderless, above the other windows, centred; it hides itself 5 s after it was made.
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* owner = nullptr);

    void timer1Timer();

    static constexpr int ClientWidth = 618, ClientHeight = 595, Bevel = 2, Interval = 5000;

private:
    QFrame* m_panel1 = nullptr;
    QLabel* m_image1 = nullptr;
    // Single shot, running from construction.
    QTimer* m_timer1 = nullptr;
};

extern SplashScreen* SplashForm;
