// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibilityBridge.h"

#include <QLibraryInfo>
#include <QVersionNumber>

bool AccessibilityBridge::isQt68OrLater()
{
    static const bool later = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return later;
}
