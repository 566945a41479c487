#pragma once

#include <functional>
#include <optional>

namespace testsupport {

/// How the child of runInChild() is held in.
struct ChildLimits {
    /// Run as user "nobody", so that file modes hold even where the tests run as root.
    bool unprivileged = false;
    /// No file the child writes may grow beyond this many bytes (a stand-in for a full disk); writes
    /// past it fail with EFBIG instead of ending the child.
    std::optional<long> fileSizeLimit;
};

/// Runs `body` in a forked child under `limits` and returns the child's exit code: `body`'s result,
/// or 128 plus the signal that ended it. The private temporary folder is made traversable for an
/// unprivileged child; the folders it must write into are the test's to open.
int runInChild(const std::function<int()>& body, const ChildLimits& limits);

} // namespace testsupport
