// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QPaintEvent;

// A picture stretched to fill its control, not keeping its aspect ratio, with
// its transparency. The picture is a vector drawing rendered at build time at
// its own size and at twice it (resources/); it is scaled once for the size
// and screen scale in use, on first paint, so a picture that is never shown
// costs nothing.
class StretchedPicture : public QWidget
{
    Q_OBJECT

public:
    // name: the picture's, "laughing" or "crying".
    StretchedPicture(const QString &name, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage rendered(const QSize &pixels) const;

    QString m_name;
    QPixmap m_rendered;
};
