#include "StretchedPicture.h"

#include "AccessibleRole.h"

#include <QImageReader>
#include <QPainter>

StretchedPicture::StretchedPicture(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_resource(resource)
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
        // Width and height scaled each on its own, smoothly, from a picture
        // rendered at twice its size. Told the format, Qt reads it itself: asked
        // to guess it, it would load every image-format plugin to try them.
        QImageReader reader(m_resource, "png");
        reader.setAutoDetectImageFormat(false);
        reader.setScaledSize(pixels);
        m_rendered = QPixmap::fromImage(reader.read());
        m_rendered.setDevicePixelRatio(scale);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
}
