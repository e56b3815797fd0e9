#pragma once

#include <QFont>

// The program's two faces. Where "MS Sans Serif" or "Arial" is missing, the
// font matcher substitutes the nearest sans-serif face at the same size
// (Liberation Sans, metric-compatible with Arial, where it is installed).
namespace Fonts {

enum class Face { MsSansSerif, Arial };

QFont font(Face face, double pointSize, bool bold = true);

inline QFont msSansSerif(double pointSize, bool bold = true)
{
    return font(Face::MsSansSerif, pointSize, bold);
}

inline QFont arial(double pointSize)
{
    return font(Face::Arial, pointSize, true);
}

} // namespace Fonts
