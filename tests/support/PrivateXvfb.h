#pragma once
// An X server of the test's own (Xvfb) on a display number no one else uses, ended with the test.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <unistd.h>

class PrivateXvfb {
public:
    PrivateXvfb() = default;
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;
    ~PrivateXvfb() {
        if (server.state() == QProcess::NotRunning) return;
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
    }

    // Starts it with one screen of that size ("1280x1024x24"); empty on success, else why not.
    QString Start(const QString& screen) {
        // Far from the usual numbers (a server in another root may hold those without a lock file we can
        // see); Xvfb prints the number once it listens, or ends when it is taken.
        for (int n = 500 + getpid() % 400, tries = 0; tries < 20; ++n, ++tries) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            server.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-screen"), QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
            QElapsedTimer wait;
            wait.start();
            while (!server.canReadLine() && server.state() != QProcess::NotRunning && wait.elapsed() < 30000)
                server.waitForReadyRead(100);
            if (server.state() == QProcess::Running && server.canReadLine()) {
                display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
                return {};
            }
            server.kill();
            server.waitForFinished();
        }
        return QStringLiteral("Xvfb did not start");
    }
    const QString& Display() const { return display; }

private:
    QProcess server;
    QString display;
};
