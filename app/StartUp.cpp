#include "StartUp.h"

#include "Fonts.h"
#include "SvgIcon.h"

#include <QApplication>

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
