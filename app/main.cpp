/*
 * Chooses the display platform, then sets up the application and runs the main window.
 */
#include "Form1.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (!choosePlatform(argc, argv))
        return 1;
    QApplication app(argc, argv);
    configureApplication();

    Form1 window;
    window.show();
    return app.exec();
}
