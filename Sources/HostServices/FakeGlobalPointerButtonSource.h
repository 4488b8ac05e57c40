#pragma once

#include "GlobalPointerButtonSource.h"

#include <map>
#include <mutex>

namespace glimmets {

// Left-button events made by a test. Installing fails while `available` is false.
class FakeGlobalPointerButtonSource final : public GlobalPointerButtonSource {
public:
    bool available = true;

    std::unique_ptr<GlobalPointerButtonMonitor> install(Handler handler) override;
    // Calls the handler of every installed monitor.
    void send(GlobalPointerButtonEvent event, double rootX, double rootY);
    int installedMonitors() const;

private:
    class Monitor;
    mutable std::mutex mutex_;
    std::map<int, Handler> handlers_;
    int nextID_ = 1;
    std::shared_ptr<FakeGlobalPointerButtonSource*> self_ = std::make_shared<FakeGlobalPointerButtonSource*>(this);
};

}  // namespace glimmets
