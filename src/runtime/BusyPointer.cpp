/*
 * Pairs one beginBusy with one endBusy on the same runtime, which must outlive the guard.
 */
#include "BusyPointer.h"

#include "Runtime.h"

namespace runtime {

BusyPointer::BusyPointer() : BusyPointer(rt()) {}

BusyPointer::BusyPointer(Runtime& runtime) : m_runtime(runtime)
{
    m_runtime.beginBusy();
}

BusyPointer::~BusyPointer()
{
    m_runtime.endBusy();
}

} // namespace runtime
