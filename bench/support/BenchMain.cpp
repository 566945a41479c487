#include "Runtime.h"
#include "ScriptedRuntime.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

// Every benchmark runs headless, with en_US readings and a runtime that never shows a window.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    runtime::ScriptedRuntime scripted;
    runtime::RuntimeGuard installed(scripted);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
