#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace glimmets {

// Watches the kernel's memory pressure (the pressure-stall report of /proc/pressure/memory) on a
// thread of its own and calls the handler, on that thread, each time the pressure rises to a
// warning or to a critical level. Where the report is unavailable it watches nothing; whoever
// holds memory can still be told directly.
class MemoryPressureMonitor {
public:
    enum class Level { normal, warning, critical };
    using Handler = std::function<void(Level level)>;

    static constexpr const char* systemPressureFile = "/proc/pressure/memory";
    // The watching thread's name (fifteen characters: the kernel's limit).
    static constexpr const char* threadName = "glimmets.memory";
    // Share of the last ten seconds, in per cent, in which some tasks (warning) or all of them
    // (critical) stalled waiting for memory.
    static constexpr double warningSomeStallPercent = 10.0;
    static constexpr double criticalFullStallPercent = 5.0;

    explicit MemoryPressureMonitor(Handler handler,
                                   std::filesystem::path pressureFile = systemPressureFile,
                                   std::chrono::milliseconds pollInterval = std::chrono::seconds(2));
    ~MemoryPressureMonitor();
    MemoryPressureMonitor(const MemoryPressureMonitor&) = delete;
    MemoryPressureMonitor& operator=(const MemoryPressureMonitor&) = delete;

    // The level a pressure report shows; none for text that is not such a report.
    static std::optional<Level> levelFromReport(std::string_view report);

private:
    void run();
    std::optional<Level> readLevel() const;

    Handler handler_;
    std::filesystem::path pressureFile_;
    std::chrono::milliseconds pollInterval_;
    std::mutex stopLock_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace glimmets
