/*
 * Registers an accessibility factory that gives top-level widgets of three named classes the
 * Window role.
 */
#include "WindowAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *windowAccessible(const QString &className, QObject *object)
{
    // Null passes the object on to Qt's other factories and its default interface.
    if (className != QLatin1String("Form1") && className != QLatin1String("tabaiuto")
        && className != QLatin1String("tabaiuto1"))
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installWindowAccessible()
{
    // A static initialiser runs once, so later calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
