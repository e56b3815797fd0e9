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
        // Qt's SVG image plugin draws the vector picture at exactly this size,
        // width and height scaled each on its own; it is loaded with the first
        // picture shown, not at start-up. Told the format, Qt loads that one
        // plugin and tries no other.
        QImageReader reader(m_resource, "svg");
        reader.setAutoDetectImageFormat(false);
        reader.setScaledSize(pixels);
        m_rendered = QPixmap::fromImage(reader.read());
        m_rendered.setDevicePixelRatio(scale);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
}
