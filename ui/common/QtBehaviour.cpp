// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtBehaviour.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace {

// Both came with the AT-SPI bridge of Qt 6.8.
bool runsWithQt68Bridge()
{
    static const bool later = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return later;
}

} // namespace

bool QtBehaviour::bridgeSpeaksDescriptionChanges()
{
    return runsWithQt68Bridge();
}

bool QtBehaviour::bridgeFollowsScreenReaderStart()
{
    return runsWithQt68Bridge();
}
