/*
 * Sets the locale and font, installs the Qt runtime, builds the main window and runs the event
 * loop.
 */
#include "AppInfo.h"
#include "QtRuntime.h"
#include "Runtime.h"
#include "Shared.h"
#include "Startup.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(programLocale(QLocale::system()));
    QApplication::setFont(runtime::programFont());
    runtime::QtRuntime qtRuntime;
    runtime::RuntimeGuard installed(qtRuntime);
    Shared shared;
    // Declared last, so the window is destroyed before the shared state and the runtime.
    const std::unique_ptr<frmMain> window = Main(shared);
    return app.exec();
}
