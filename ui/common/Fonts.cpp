#include "Fonts.h"

#include <QStringList>

QFont Fonts::font(Face face, double pointSize, bool bold)
{
    QFont result;
    if (face == Face::Arial)
        result.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    else
        result.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("Liberation Sans")});
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(pointSize);
    result.setBold(bold);
    return result;
}
