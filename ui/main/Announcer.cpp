#include "Announcer.h"

#include "AccessibleRole.h"

#include <QAccessible>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setAccessibleRole(staticMetaObject.className(), QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::say(const QString &text)
{
    QTimer::singleShot(0, this, [this, text] {
        hide();
        setAccessibleName(text);
        show();
    });
}

bool Announcer::descriptionChangesAreSpoken()
{
    // The library the program runs with, not the one it was built against.
    static const bool spoken = QLibraryInfo::version() >= QVersionNumber(6, 8);
    return spoken;
}
