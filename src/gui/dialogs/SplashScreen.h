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
    // Clears SplashForm when it names this window.
    ~SplashScreen() override;

    static constexpr int ClientWidth = 618, ClientHeight = 595, Bevel = 2, Interval = 5000;

private:
    void timeUp();

    QFrame* m_frame = nullptr;
    QLabel* m_picture = nullptr;
    // Single shot, running from construction.
    QTimer* m_hideTimer = nullptr;
};

extern SplashScreen* SplashForm;
