#include "StretchedPicture.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// A screen reader meets the faces as pictures, with their names.
QAccessibleInterface *pictureAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("StretchedPicture") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

StretchedPicture::StretchedPicture(const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_resource(resource)
{
    setAttribute(Qt::WA_TranslucentBackground);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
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
