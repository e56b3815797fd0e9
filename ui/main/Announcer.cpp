#include "Announcer.h"

#include "AccessibleRole.h"

#include <QAccessible>
#include <QTimer>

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
