#pragma once

#include <QColor>

// Readability of text on a fill, as the Web Content Accessibility Guidelines
// measure it: the ratio of the lighter colour's relative luminance to the
// darker's, each plus 0.05, from 1 (none) to 21 (black on white).
namespace Contrast {

inline constexpr double minimumForText = 4.5; // WCAG AA, normal text

double ratio(const QColor &a, const QColor &b);

// The text colour to draw on a fill: the preferred one where it is readable
// there, otherwise black, the text colour of a light palette.
QColor readableOn(const QColor &fill, const QColor &preferred);

} // namespace Contrast
