/*
 * Keeps the handlers that tests install for pointer buttons in a map keyed by increasing ids. send
 * copies the handlers under the mutex and calls them outside it, so a handler may destroy its
 * monitor without deadlocking. Each monitor holds a weak pointer to the shared cell that holds the
 * source pointer. A monitor that outlives its source finds the cell expired and erases nothing.
 */
#include "FakeGlobalPointerButtonSource.h"

#include <vector>

namespace glimmets {

class FakeGlobalPointerButtonSource::Monitor final : public GlobalPointerButtonMonitor {
public:
    Monitor(std::weak_ptr<FakeGlobalPointerButtonSource*> source, int id) : source_(std::move(source)), id_(id) {}
    ~Monitor() override {
        if (const auto source = source_.lock()) {
            std::lock_guard lock((*source)->mutex_);
            (*source)->handlers_.erase(id_);
        }
    }

private:
    std::weak_ptr<FakeGlobalPointerButtonSource*> source_;
    int id_;
};

std::unique_ptr<GlobalPointerButtonMonitor> FakeGlobalPointerButtonSource::install(Handler handler) {
    std::lock_guard lock(mutex_);
    if (!available) return nullptr;
    // Ids start at 1 and are never reused, so destroying a monitor erases only its own handler.
    const int id = nextID_++;
    handlers_.emplace(id, std::move(handler));
    return std::make_unique<Monitor>(self_, id);
}

void FakeGlobalPointerButtonSource::send(GlobalPointerButtonEvent event, double rootX, double rootY) {
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, handler] : handlers_) handlers.push_back(handler);
    }
    for (const Handler& handler : handlers) handler(event, rootX, rootY);
}

int FakeGlobalPointerButtonSource::installedMonitors() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(handlers_.size());
}

}  // namespace glimmets
