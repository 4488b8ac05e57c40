#include "SingleInstanceLock.h"

#include "Foundation/Log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace glimmets {

SingleInstanceLock::Attempt SingleInstanceLock::tryAcquire(const std::string& path) {
    // Close-on-exec: a browser or helper started by the app must not keep the lock after the app ends.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        logLine("SingleInstanceLock", "cannot open " + path + ": " + std::strerror(errno));
        return Unavailable{};
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return std::unique_ptr<SingleInstanceLock>(new SingleInstanceLock(descriptor));
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) return HeldElsewhere{};
    logLine("SingleInstanceLock", "cannot lock " + path + ": " + std::strerror(error));
    return Unavailable{};
}

SingleInstanceLock::~SingleInstanceLock() { ::close(descriptor_); }

}  // namespace glimmets
