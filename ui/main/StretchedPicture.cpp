// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StretchedPicture.h"

#include "AccessibleRole.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QSize>

StretchedPicture::StretchedPicture(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A screen reader meets the faces as pictures, with their names.
    setAccessibleRole(staticMetaObject.className(), QAccessible::Graphic);
}

void StretchedPicture::paintEvent(QPaintEvent *)
{
    const qreal scale = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * scale).toSize();
    if (m_rendered.size() != pixels) {
        m_rendered = QPixmap::fromImage(rendered(pixels));
        m_rendered.setDevicePixelRatio(scale);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
}

QImage StretchedPicture::rendered(const QSize &pixels) const
{
    // Width and height scaled each on its own, smoothly, from the smaller
    // rendering that covers the size: the picture's own size where it does,
    // else twice it.
    for (const int zoom : {1, 2}) {
        QImageReader reader(QStringLiteral(":/numerillo/faces/%1/%2.png").arg(zoom).arg(m_name),
                            "png");
        // Told the format, Qt reads it itself: asked to guess it, it would
        // load every image-format plugin to try them first.
        reader.setAutoDetectImageFormat(false);
        const QSize own = reader.size();
        if (zoom == 2 || (pixels.width() <= own.width() && pixels.height() <= own.height())) {
            reader.setScaledSize(pixels);
            return reader.read();
        }
    }
    return QImage();
}
