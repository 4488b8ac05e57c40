/*
 * Hands tests a settable window list under one mutex and counts reads, so a test can tell how
 * often the list was fetched from any thread.
 */
#include "FakeWindowListSource.h"

namespace glimmets {

void FakeWindowListSource::setWindows(std::vector<WindowInfo> windows) {
    std::lock_guard lock(mutex_);
    windows_ = std::move(windows);
}

int FakeWindowListSource::reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

std::vector<WindowInfo> FakeWindowListSource::copyWindowList() {
    std::lock_guard lock(mutex_);
    // Each fetch counts once, even when the list is empty.
    ++reads_;
    return windows_;
}

WindowInfo FakeWindowListSource::entry(std::uint32_t number, double x, double y, double width, double height) {
    // Bounds are a nested dictionary keyed by the standard bounds keys; the entry always says on
    // screen and carries only number, bounds and that flag.
    WindowInfoBounds bounds{{std::string(WindowInfoBoundsKey::x), x},
                            {std::string(WindowInfoBoundsKey::y), y},
                            {std::string(WindowInfoBoundsKey::width), width},
                            {std::string(WindowInfoBoundsKey::height), height}};
    return WindowInfo{{std::string(WindowInfoKey::number), number},
                      {std::string(WindowInfoKey::bounds), std::move(bounds)},
                      {std::string(WindowInfoKey::isOnScreen), true}};
}

}  // namespace glimmets
