#include "MemoryPressureMonitor.h"

#include <pthread.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace glimmets {

namespace {

// The avg10 figure of the report line that starts with `kind` ("some" or "full").
std::optional<double> tenSecondAverage(std::string_view report, std::string_view kind) {
    std::size_t lineStart = 0;
    while (lineStart < report.size()) {
        std::size_t lineEnd = report.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = report.size();
        const std::string_view line = report.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.starts_with(kind) || line.size() == kind.size() || line[kind.size()] != ' ') continue;
        const auto field = line.find("avg10=");
        if (field == std::string_view::npos) return std::nullopt;
        const char* begin = line.data() + field + 6;
        double value = 0;
        auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
        if (error != std::errc() || end == begin) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

}  // namespace

MemoryPressureMonitor::MemoryPressureMonitor(Handler handler, std::filesystem::path pressureFile,
                                             std::chrono::milliseconds pollInterval)
    : handler_(std::move(handler)), pressureFile_(std::move(pressureFile)), pollInterval_(pollInterval) {
    thread_ = std::thread([this] { run(); });
}

MemoryPressureMonitor::~MemoryPressureMonitor() {
    {
        std::lock_guard guard(stopLock_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::optional<MemoryPressureMonitor::Level> MemoryPressureMonitor::levelFromReport(std::string_view report) {
    const auto some = tenSecondAverage(report, "some");
    const auto full = tenSecondAverage(report, "full");
    if (!some && !full) return std::nullopt;
    if (full && *full >= criticalFullStallPercent) return Level::critical;
    if (some && *some >= warningSomeStallPercent) return Level::warning;
    return Level::normal;
}

std::optional<MemoryPressureMonitor::Level> MemoryPressureMonitor::readLevel() const {
    std::ifstream file(pressureFile_);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    return levelFromReport(contents.str());
}

void MemoryPressureMonitor::run() {
    // Named, so that a look at the process's threads tells it from the ones it was started beside.
    pthread_setname_np(pthread_self(), threadName);
    if (!readLevel()) return;  // no pressure report on this system (or in this container)
    Level previous = Level::normal;
    std::unique_lock lock(stopLock_);
    while (!stopping_) {
        lock.unlock();
        // Only a rise is news: a level that persists was answered when it began. A report that
        // cannot be read this time changes nothing.
        if (const auto level = readLevel()) {
            if (*level > previous && handler_) handler_(*level);
            previous = *level;
        }
        lock.lock();
        stopSignal_.wait_for(lock, pollInterval_, [this] { return stopping_; });
    }
}

}  // namespace glimmets
