#include "Form1.h"
#include "StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    choosePlatform();
    QApplication app(argc, argv);
    configureApplication();

    Form1 window;
    window.show();
    return app.exec();
}
