#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlobalPointerButtonSource.h"
#include "Sensing/WindowObservationSample.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace glimmets {

// Records global left-button events (down, dragged, up) while started. Only the newest marks are
// kept, so a long run does not grow. The system delivers events on a thread of its own; a lock guards
// the installed monitor and the marks.
class WindowObservationPointerMonitor {
public:
    // The marks kept, newest last; older ones are dropped.
    static constexpr std::size_t markCapacity = 256;

    using Clock = std::function<double()>;  // seconds since 1970; called on the event thread
    // Root coordinates to desktop space; called on the event thread.
    using ToDesktop = std::function<DesktopPoint(double rootX, double rootY)>;

    WindowObservationPointerMonitor(std::shared_ptr<GlobalPointerButtonSource> source, Clock clock, ToDesktop toDesktop);
    ~WindowObservationPointerMonitor();
    WindowObservationPointerMonitor(const WindowObservationPointerMonitor&) = delete;
    WindowObservationPointerMonitor& operator=(const WindowObservationPointerMonitor&) = delete;

    // True when a monitor is installed (already, or now: the marks are emptied first).
    bool start();
    // Removes the monitor, outside the lock.
    void stop();

    bool isMonitoring() const;
    // Oldest first.
    std::vector<WindowObservationPointerMark> marks() const;

private:
    struct State {
        std::mutex lock;
        std::unique_ptr<GlobalPointerButtonMonitor> token;
        std::array<WindowObservationPointerMark, markCapacity> ring{};
        std::size_t next = 0;   // where the next mark goes
        std::size_t count = 0;  // marks held, up to the capacity
        Clock clock;
        ToDesktop toDesktop;

        void record(GlobalPointerButtonEvent event, double rootX, double rootY);
    };

    std::shared_ptr<GlobalPointerButtonSource> source_;
    std::shared_ptr<State> state_;
};

}  // namespace glimmets
