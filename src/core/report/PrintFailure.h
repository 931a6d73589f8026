#pragma once
// A printing failure, carrying the message the user is shown. It lives here, below both the print module and
// the windows, so that the windows can catch what the module throws.
#include <QString>

#include <stdexcept>

class PrintFailure : public std::runtime_error {
public:
    // `reason`: what went wrong without what it means for the command, where the two differ.
    explicit PrintFailure(const QString& message, const QString& reason = {}, bool byUser = false)
        : std::runtime_error(message.toStdString())
        , m_text(message)
        , m_why(reason.isEmpty() ? message : reason)
        , m_cancelled(byUser) {}
    const QString& message() const { return m_text; }
    // As beside a printer in a list.
    const QString& reason() const { return m_why; }
    // The user cancelled what failed.
    bool byUser() const { return m_cancelled; }

private:
    QString m_text;
    QString m_why;
    bool m_cancelled;
};
