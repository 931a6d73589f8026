#pragma once
// What one print command prints, collected from the windows before anything is drawn.
#include <QString>
#include <QStringList>

#include <array>

struct ReportData {
    std::array<QString, 10> factorTexts; // " " for a blank factor
    QString areaText;
    QString groupText;
    std::array<QString, 5> percentTexts; // green, blue, red, light blue, yellow
    QString name;
    QString idNumber;
    QString date;
    QString examiner;
    QStringList comments;
    std::array<double, 5> shares{}; // unrounded, same order
    double xScale = 0;
    double yScale = 0;
};
