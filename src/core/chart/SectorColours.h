#pragma once
// The five sector colours, one definition for the screen legend, the pie control, the printed report and
// the program's mark.
#include <QRgb>

#include <array>

namespace SectorColours {

inline constexpr QRgb Green = qRgb(100, 169, 50);
inline constexpr QRgb Blue = qRgb(102, 102, 255);
inline constexpr QRgb Red = qRgb(255, 102, 102);
inline constexpr QRgb LightBlue = qRgb(117, 219, 249);
inline constexpr QRgb Yellow = qRgb(255, 255, 0);

// In the order of the shares and of both legends.
inline constexpr std::array<QRgb, 5> InShareOrder = {Green, Blue, Red, LightBlue, Yellow};

} // namespace SectorColours
