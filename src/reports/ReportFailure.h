#pragma once

#include <functional>

namespace reports {

/// Runs one build step of a report. A database failure inside it is shown in a message box rather
/// than left to end the program, and the report keeps what it showed; returns false then.
bool runReportStep(const std::function<void()>& step);

} // namespace reports
