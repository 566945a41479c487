/*
 * Keeps the pointer to the installed runtime that rt() hands out, and builds the orientation
 * helpers on the virtual printer().
 */
#include "Runtime.h"

#include <QCoreApplication>
#include <QPrinter>

#include <stdexcept>

namespace runtime {

namespace {
Runtime* g_installed = nullptr;
}

Orientation Runtime::printerOrientation()
{
    return fromQt(printer().pageLayout().orientation());
}

void Runtime::setPrinterOrientation(Orientation orientation)
{
    printer().setPageOrientation(toQt(orientation));
}

QString Runtime::programFolder() const
{
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

void Runtime::setProgramFolder(const QString& folder)
{
    m_programFolder = folder;
}

Runtime& rt()
{
    if (!g_installed)
        throw std::logic_error("no runtime installed");
    return *g_installed;
}

RuntimeGuard::RuntimeGuard(Runtime& runtime) : m_previous(g_installed)
{
    // Only the address is kept, so the runtime must outlive its guard.
    g_installed = &runtime;
}

RuntimeGuard::~RuntimeGuard()
{
    // Nested guards must end in reverse order of creation, or a runtime whose guard has already
    // ended is installed again.
    g_installed = m_previous;
}

} // namespace runtime
