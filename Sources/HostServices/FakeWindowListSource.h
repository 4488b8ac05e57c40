#pragma once

#include "WindowListSource.h"

#include <mutex>

namespace glimmets {

// An in-memory window list for tests: hands out the entries it was given and counts the reads.
class FakeWindowListSource final : public WindowListSource {
public:
    explicit FakeWindowListSource(std::vector<WindowInfo> windows = {}) : windows_(std::move(windows)) {}

    void setWindows(std::vector<WindowInfo> windows);
    int reads() const;

    std::vector<WindowInfo> copyWindowList() override;

    // An entry as the X11 source makes it: number, bounds in root pixels, on screen; the rest when given.
    static WindowInfo entry(std::uint32_t number, double x, double y, double width, double height);

private:
    mutable std::mutex mutex_;
    std::vector<WindowInfo> windows_;
    int reads_ = 0;
};

}  // namespace glimmets
