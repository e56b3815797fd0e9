#pragma once

#include <QIcon>
#include <QString>

// An icon drawn from an SVG resource at whatever size is asked for, rendered
// on first use and kept. Unlike a QIcon built from the file name it needs no
// icon-engine or image-format plugin, so it costs nothing at start-up.
QIcon svgIcon(const QString &resource);
