// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// Every position and size of the windows is given in twips, 1440 to the inch.
// This is the one place that turns them into Qt's logical pixels; Qt then
// scales logical pixels for high-DPI screens.
namespace Twips {

inline constexpr int perPixel = 15; // at 96 dots per inch

inline int toPixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / perPixel));
}

inline QPoint point(int x, int y)
{
    return {toPixels(x), toPixels(y)};
}

inline QSize size(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}

inline QRect rect(int x, int y, int width, int height)
{
    return {point(x, y), size(width, height)};
}

} // namespace Twips
