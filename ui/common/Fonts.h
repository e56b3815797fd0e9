// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The program's two faces, "MS Sans Serif" and "Arial". "MS Sans Serif" is
// drawn with its scalable successor, "Microsoft Sans Serif", where it is
// installed (Windows). Where a face is missing, the nearest installed
// sans-serif face stands in at the same size: Liberation Sans,
// metric-compatible with Arial, where it is installed.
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
