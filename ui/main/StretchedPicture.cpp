#include "StretchedPicture.h"

#include "AccessibleRole.h"

#include <QPainter>
#include <QSvgRenderer>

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
        m_rendered = QPixmap(pixels);
        m_rendered.fill(Qt::transparent);
        QSvgRenderer renderer(m_resource);
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        m_rendered.setDevicePixelRatio(scale);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_rendered);
}
