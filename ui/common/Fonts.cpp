// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

// The first installed family of a list of preferences. Resolving it once
// spares the font matcher a fallback search for every font that names a
// missing face, and makes the stand-in the same on every machine that has
// Liberation Sans.
QString firstInstalled(const QStringList &preferences)
{
    for (const QString &family : preferences)
        if (QFontDatabase::hasFamily(family))
            return family;
    return QString(); // the default sans-serif face, from the style hint
}

const QString &familyFor(Fonts::Face face)
{
    // Metric-compatible stand-ins first, then the common sans-serif faces.
    static const QString arial =
        firstInstalled({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    // "MS Sans Serif" itself is a bitmap face, on Windows and in Wine's
    // fonts: drawn in a few sizes only, it is blocky at any other scale, and
    // its captions wrap or lose a letter. Its scalable successor, of the same
    // metrics, stands in for it, where Windows has it.
    static const QString msSansSerif =
        firstInstalled({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    return face == Fonts::Face::Arial ? arial : msSansSerif;
}

// The face the design names: "MS Sans Serif" or "Arial".
QString designFamily(Fonts::Face face)
{
    return face == Fonts::Face::Arial ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif");
}

// The installed face that stands in for it, or the design's name where none
// of the stand-ins is installed, to let the style hint find one.
QString installedFamily(Fonts::Face face)
{
    const QString &family = familyFor(face);
    return family.isEmpty() ? designFamily(face) : family;
}

} // namespace

QFont Fonts::font(Face face, double pointSize, bool bold)
{
    QFont result;
    // One family only: naming a missing face first would send the matcher
    // on a fallback search of its own.
    result.setFamily(installedFamily(face));
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(pointSize);
    result.setBold(bold);
    return result;
}
