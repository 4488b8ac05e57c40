/*
 * Routes chosen Unix signals into Qt through a process-wide socket pair: the handler writes the
 * signal number as one byte, and a QSocketNotifier on the read end calls drain on the event loop,
 * which emits signalReceived once for each byte read.
 */
#include "UnixSignalWatcher.h"

#include "Foundation/Log.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glimmets {

namespace {
int gSignalPipe[2] = {-1, -1};

void handleSignal(int signalNumber) {
    // errno is saved and restored because the interrupted code may be reading it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] auto written = ::write(gSignalPipe[1], &byte, 1);
    errno = saved;
}
}  // namespace

UnixSignalWatcher::UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent) : QObject(parent) {
    // The pair is made once per process; later watchers reuse it.
    if (gSignalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
            logLine("GlimmetRuntime", "signal pipe could not be created; termination signals use the default action");
            return;
        }
        ::fcntl(gSignalPipe[1], F_SETFL, O_NONBLOCK);
        ::fcntl(gSignalPipe[0], F_SETFL, O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnixSignalWatcher::drain);
    for (int signalNumber : signalNumbers) {
        struct sigaction action {};
        action.sa_handler = handleSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets interrupted system calls resume instead of failing.
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

UnixSignalWatcher::~UnixSignalWatcher() = default;

// Both ends are non-blocking, so the loop stops once the pair is empty instead of waiting.
void UnixSignalWatcher::drain() {
    unsigned char byte = 0;
    while (::read(gSignalPipe[0], &byte, 1) == 1) emit signalReceived(byte);
}

}  // namespace glimmets
