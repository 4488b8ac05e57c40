#pragma once

#include <memory>
#include <string>
#include <variant>

namespace glimmets {

// An exclusive lock on a file in a private folder, held while the object lives and let go by the kernel
// however the process ends (a crash leaves the file, never the lock). The one running instance of the
// application holds it, so that two launches can never both own its documents.
class SingleInstanceLock final {
public:
    // Another process holds the lock.
    struct HeldElsewhere {};
    // The lock file cannot be opened or locked at all (the reason is logged).
    struct Unavailable {};
    using Attempt = std::variant<std::unique_ptr<SingleInstanceLock>, HeldElsewhere, Unavailable>;

    // Never waits. The file is made with mode 0600 when missing and never removed: removing it would let
    // a third launch lock a new file while the second still holds the old one.
    static Attempt tryAcquire(const std::string& path);

    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

private:
    explicit SingleInstanceLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

}  // namespace glimmets
