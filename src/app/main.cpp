#include "AppInfo.h"
#include "QtRuntime.h"
#include "Runtime.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    runtime::QtRuntime qtRuntime;
    runtime::RuntimeGuard installed(qtRuntime);
    QMainWindow window;
    window.setWindowTitle(runtime::appInfo().title);
    window.show();
    return app.exec();
}
