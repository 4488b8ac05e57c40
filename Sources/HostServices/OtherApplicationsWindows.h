#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace glimmets {

// The other applications' windows as Hide Others and Show All treat them: iconified through the window
// manager and brought back by it. Menu commands only; round trips are fine here.
class OtherApplicationsWindows {
public:
    // Another client's window, with the root window it is listed on.
    struct Window {
        std::uint32_t root = 0;
        std::uint32_t window = 0;

        bool operator==(const Window&) const = default;
    };

    virtual ~OtherApplicationsWindows() = default;
    // False where there is no window manager to ask (no X11 session).
    virtual bool isAvailable() const = 0;
    // Asks the window manager to iconify every client window that is not in `own`, not in `skip`,
    // neither a dock nor the desktop and not already iconic; returns those it asked about.
    virtual std::vector<Window> iconifyOthers(const std::set<std::uint64_t>& own, const std::vector<Window>& skip) = 0;
    // Asks the window manager to bring back those still iconic; the others are left alone.
    virtual void restore(const std::vector<Window>& windows) = 0;
};

class NoOtherApplicationsWindows final : public OtherApplicationsWindows {
public:
    bool isAvailable() const override { return false; }
    std::vector<Window> iconifyOthers(const std::set<std::uint64_t>&, const std::vector<Window>&) override { return {}; }
    void restore(const std::vector<Window>&) override {}
};

}  // namespace glimmets
