#pragma once

#include "PointerGrabService.h"

namespace glimmets {

// A server-wide cursor kept as a count, and a compositing manager a test switches on or off.
class FakePointerGrabService final : public PointerGrabService {
public:
    bool compositor = true;
    int hides = 0;
    int shows = 0;

    void setCursorHidden(bool hidden) override { ++(hidden ? hides : shows); }
    bool compositingManagerRuns() override { return compositor; }
    bool isHidden() const { return hides > shows; }
};

}  // namespace glimmets
