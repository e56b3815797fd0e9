#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture stretched to fill its control, not keeping its aspect ratio, with
// its transparency. The picture is a vector drawing rendered at build time at
// twice its size (resources/); it is scaled once for the size and screen scale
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
