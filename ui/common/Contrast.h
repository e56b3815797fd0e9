// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QFont;

// Readability of text on a fill, as the Web Content Accessibility Guidelines
// measure it: the ratio of the lighter colour's relative luminance to the
// darker's, each plus 0.05, from 1 (none) to 21 (black on white).
namespace Contrast {

inline constexpr double minimumForText = 4.5;      // WCAG AA, normal text
inline constexpr double minimumForLargeText = 3.0; // WCAG AA, 18 points, or 14 bold

double ratio(const QColor &a, const QColor &b);

// The minimum WCAG AA asks of text in this font.
double minimumFor(const QFont &font);

// The text colour to draw on a fill: the preferred one where it is readable
// there, otherwise black, the text colour of a light palette.
QColor readableOn(const QColor &fill, const QColor &preferred);

// A disabled text on a fill: the preferred (disabled) colour where it reaches
// the minimum, otherwise the lightest grey darker than it that does, so that
// the text still looks disabled.
QColor readableGreyOn(const QColor &fill, const QColor &preferred, double minimum);

} // namespace Contrast
