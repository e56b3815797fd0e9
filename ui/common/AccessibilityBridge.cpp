#include "AccessibilityBridge.h"

#include <QLibraryInfo>
#include <QVersionNumber>

bool AccessibilityBridge::isQt68OrLater()
{
    static const bool later = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return later;
}
