#pragma once

#include "OtherApplicationsWindows.h"

#include <map>

namespace glimmets {

// Other clients' windows a test lists, each iconic or not, docks and desktops left alone as the real
// one does; iconifying and restoring change the list at once.
class FakeOtherApplicationsWindows final : public OtherApplicationsWindows {
public:
    struct Client {
        std::uint32_t root = 1;
        bool iconic = false;
        bool dockOrDesktop = false;
    };
    bool available = true;
    std::map<std::uint32_t, Client> clients;  // by window
    std::vector<Window> restored;             // asked to come back, in order

    bool isAvailable() const override { return available; }
    std::vector<Window> iconifyOthers(const std::set<std::uint64_t>& own, const std::vector<Window>& skip) override;
    void restore(const std::vector<Window>& windows) override;
};

}  // namespace glimmets
