#pragma once
// The patient identification and comments of the current case; lives only for the run.
#include <QString>
#include <QStringList>

struct TPatientNotes {
    QString Name;     // at most 31 characters
    QString IdNumber; // at most 31
    QString Date;     // at most 23
    QString Examiner; // at most 31
    QStringList Comments;
};
