#pragma once
// The patient identification and comments of the current case; lives only for the run.
#include <QString>
#include <QStringList>

struct PatientNotes {
    // Capacities in characters as the user sees them, so no letter of any script is cut in half.
    static constexpr int NameCapacity = 31;
    static constexpr int IdNumberCapacity = 31;
    static constexpr int DateCapacity = 23;
    static constexpr int ExaminerCapacity = 31;

    QString name;
    QString idNumber;
    QString date;
    QString examiner;
    QStringList comments;
};
