#pragma once

#include <functional>
#include <memory>

namespace glimmets {

enum class GlobalPointerButtonEvent { down, dragged, up };

// An installed monitor; destroying it removes it, after which its handler is not called any more.
class GlobalPointerButtonMonitor {
public:
    virtual ~GlobalPointerButtonMonitor() = default;
};

// Listens to the left button everywhere on the desktop, over any application's windows, without
// taking the events from them.
class GlobalPointerButtonSource {
public:
    // The pointer position in root coordinates (pixels, y down) when the event happened.
    using Handler = std::function<void(GlobalPointerButtonEvent event, double rootX, double rootY)>;

    virtual ~GlobalPointerButtonSource() = default;
    // None where the desktop offers no such events. The handler runs on a thread of the monitor.
    virtual std::unique_ptr<GlobalPointerButtonMonitor> install(Handler handler) = 0;
};

}  // namespace glimmets
