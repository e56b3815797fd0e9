#include "Contrast.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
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
