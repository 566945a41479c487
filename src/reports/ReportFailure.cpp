/*
 * Turns a store::DbError thrown by a step into a message box and a false result; other exceptions
 * pass through.
 */
#include "ReportFailure.h"

#include "DbError.h"
#include "Runtime.h"

namespace reports {

bool runReportStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const store::DbError& e) {
        runtime::rt().msgBox(QString::fromUtf8(e.what()), runtime::Buttons::OK, runtime::Icon::Critical);
        return false;
    }
}

} // namespace reports
