// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace {

// Must stay in ascending order: pixmap() takes the first size that is large enough, and the last
// as its fallback. Each number is also a directory in the resource path.
constexpr int sizes[] = {16, 32, 64, 128};

class WindowIconEngine : public QIconEngine
{
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> all;
        for (const int size : sizes)
            all.append(QSize(size, size));
        return all;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The smallest size that covers the one asked for, else the largest.
        int chosen = sizes[std::size(sizes) - 1];
        // Both sides must fit: 24 × 24 takes 32, 48 × 20 takes 64, and 200 × 200 finds none and
        // keeps 128.
        for (const int candidate : sizes) {
            if (candidate >= size.width() && candidate >= size.height()) {
                chosen = candidate;
                break;
            }
        }
        // Keyed by the source size, not the size asked for, so 20 × 20 and 24 × 24 share the 32
        // picture. A failed read leaves the entry null, and the next request tries again.
        QPixmap &cached = m_pixmaps[chosen];
        if (cached.isNull()) {
            // Told the format: asked to guess it, Qt would load every
            // image-format plugin to try them first.
            QImageReader reader(
                QStringLiteral(":/numerillo/icon/%1/it.numerillo.Numerillo.png").arg(chosen),
                "png");
            reader.setAutoDetectImageFormat(false);
            cached = QPixmap::fromImage(reader.read());
        }
        // Scaled copies are made anew on each call. The aspect ratio is kept, so a request for 48
        // × 20 returns 20 × 20.
        return cached.size() == size
                   ? cached
                   : cached.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine *clone() const override { return new WindowIconEngine; }
    QString key() const override { return QStringLiteral("NumerilloWindowIcon"); }

private:
    QHash<int, QPixmap> m_pixmaps;
};

} // namespace

QIcon windowIcon()
{
    return QIcon(new WindowIconEngine);
}
