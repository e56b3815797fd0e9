/*
 * Draws an SVG resource through a QIconEngine that the returned icon owns. The engine parses the
 * resource when it first has to draw or check it, then keeps one pixmap for each size asked for.
 * Mode and state are ignored, so a disabled icon is drawn like an enabled one.
 */
#include "SvgIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace {

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString &resource)
        : m_resource(resource)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        renderer().render(painter, rect);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Width in the upper 32 bits, height in the lower, so 16 × 24 and 24 × 16 get different
        // keys.
        const quint64 key = (quint64(size.width()) << 32) | quint64(size.height());
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.cend())
            return *found;
        QPixmap pixmap(size);
        // A new QPixmap has undefined content, which would show wherever the drawing leaves gaps.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        // Ended before the pixmap goes into the cache: copying one still being painted makes a
        // deep copy.
        painter.end();
        m_pixmaps.insert(key, pixmap);
        return pixmap;
    }

    QIconEngine *clone() const override { return new SvgIconEngine(m_resource); }
    QString key() const override { return QStringLiteral("NumerilloSvgIcon"); }
    bool isNull() override { return !renderer().isValid(); }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_resource);
        return *m_renderer;
    }

    QString m_resource;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<quint64, QPixmap> m_pixmaps;
};

} // namespace

QIcon svgIcon(const QString &resource)
{
    return QIcon(new SvgIconEngine(resource));
}
