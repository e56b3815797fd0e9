// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Contrast.h"

#include <QFont>

#include <algorithm>
#include <array>

namespace {

// exp and log worked out at compile time, to the precision of a double: the
// table below is all the program needs of them. The maths library is mapped
// all the same (Qt and the twips' rounding use it), but the standard pow's
// code and tables, touched as the first window works out its colours, cost
// some 0.2 MiB of peak memory at start-up (measured with the start-up
// benchmark: 25.7 MiB with pow, 25.5 MiB with this table).
constexpr double ln2 = 0.693147180559945309417232121458176568;

constexpr double expOf(double y)
{
    // e^y = 2^k e^r, with |r| at most ln 2 / 2.
    int k = static_cast<int>(y / ln2 + (y < 0 ? -0.5 : 0.5));
    const double r = y - k * ln2;
    double term = 1, sum = 1;
    for (int n = 1; n < 30; ++n) {
        term *= r / n;
        sum += term;
    }
    for (; k > 0; --k)
        sum *= 2;
    for (; k < 0; ++k)
        sum /= 2;
    return sum;
}

constexpr double logOf(double x)
{
    // ln x = e ln 2 + ln m, with m in [1, 2); ln m = 2 atanh((m - 1) / (m + 1)).
    int e = 0;
    while (x >= 2) {
        x /= 2;
        ++e;
    }
    while (x < 1) {
        x *= 2;
        --e;
    }
    const double z = (x - 1) / (x + 1);
    double power = z, sum = 0;
    for (int n = 1; n < 80; n += 2) {
        sum += power / n;
        power *= z * z;
    }
    return e * ln2 + 2 * sum;
}

// The relative luminance of each 8-bit value of a channel, sRGB to linear.
constexpr std::array<double, 256> linearTable = [] {
    std::array<double, 256> table{};
    for (int v = 0; v < 256; ++v) {
        const double c = v / 255.0;
        table[v] = c <= 0.04045 ? c / 12.92 : expOf(2.4 * logOf((c + 0.055) / 1.055));
    }
    return table;
}();

double luminance(const QColor &colour)
{
    return 0.2126 * linearTable[colour.red()] + 0.7152 * linearTable[colour.green()]
           + 0.0722 * linearTable[colour.blue()];
}

} // namespace

double Contrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Contrast::minimumFor(const QFont &font)
{
    const double points = font.pointSizeF();
    const bool large = points >= 18 || (points >= 14 && font.bold());
    return large ? minimumForLargeText : minimumForText;
}

QColor Contrast::readableOn(const QColor &fill, const QColor &preferred)
{
    return ratio(fill, preferred) >= minimumForText ? preferred : QColor(Qt::black);
}

QColor Contrast::readableGreyOn(const QColor &fill, const QColor &preferred, double minimum)
{
    if (ratio(fill, preferred) >= minimum)
        return preferred;
    for (int level = qGray(preferred.rgb()); level > 0; --level) {
        const QColor grey(level, level, level);
        if (ratio(fill, grey) >= minimum)
            return grey;
    }
    return QColor(Qt::black);
}
