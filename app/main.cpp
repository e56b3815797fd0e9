#include "Form1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Numerillo"));
    QApplication::setDesktopFileName(QStringLiteral("it.numerillo.Numerillo"));

    Form1 window;
    window.show();
    return app.exec();
}
