/*
 * Routes log lines to a replaceable sink held in a function-local static under a mutex, and writes
 * them to stderr when no sink is installed.
 */
#include "Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace glimmets {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void logLine(std::string_view component, std::string_view message) {
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        // The sink is copied under the lock and called outside it, so a slow sink does not hold up
        // setLogSink and a sink that itself logs does not deadlock.
        sink = currentSink();
    }
    if (sink) {
        sink(component, message);
        return;
    }
    std::string line;
    line.reserve(component.size() + message.size() + 3);
    // The line is assembled first so it goes out in a single fwrite.
    line.append(component).append(": ").append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace glimmets
