#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture stretched to fill its control, not keeping its aspect ratio, with
// its transparency. The drawing is vector (SVG, drawn by Qt's SVG image
// plugin, from libqt6svg6); it is rendered once for the size and screen scale
// in use, on first paint, so a picture that is never shown costs nothing.
class StretchedPicture : public QWidget
{
    Q_OBJECT

public:
    StretchedPicture(const QString &resource, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    QPixmap m_rendered;
};
