#include "StartUp.h"

#include "Fonts.h"
#include "SvgIcon.h"

#include <QApplication>
#include <QtGlobal>

void choosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // X through Xwayland where there is an X display, with Qt's own choice
    // behind it should that display not answer; native Wayland without one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Numerillo"));
    QApplication::setDesktopFileName(QStringLiteral("it.numerillo.Numerillo"));
    // The program's own face as the default, so that no control ever loads
    // the desktop's default font on the way to its own.
    QApplication::setFont(Fonts::msSansSerif(8.25));
    // One icon for the main window and the help windows alike.
    QApplication::setWindowIcon(svgIcon(QStringLiteral(":/numerillo/numerillo.svg")));
}
