#pragma once

namespace runtime {

class Runtime;

/// Shows the busy pointer (hourglass) for its lifetime, also when an exception leaves the scope.
/// Guards nest; the pointer returns to normal when the outermost one ends.
class BusyPointer {
public:
    /// Uses the installed runtime, rt().
    BusyPointer();
    explicit BusyPointer(Runtime& runtime);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Runtime& m_runtime;
};

} // namespace runtime
