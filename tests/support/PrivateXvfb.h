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
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // Starts it with one screen of that size ("1280x1024x24"); empty on success, else why not.
    QString start(const QString& screen) {
        // Far from the usual numbers (a server in another root may hold those without a lock file we can
        // see); Xvfb prints the number once it listens, or ends when it is taken.
        for (int n = 500 + getpid() % 400, tries = 0; tries < 20; ++n, ++tries) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-screen"), QStringLiteral("0"), screen,
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            QElapsedTimer wait;
            wait.start();
            while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning &&
                   wait.elapsed() < 30000)
                m_server.waitForReadyRead(100);
            if (m_server.state() == QProcess::Running && m_server.canReadLine()) {
                m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
                return {};
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return QStringLiteral("Xvfb did not start");
    }
    const QString& display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};
