#pragma once

namespace glimmets {

// What a user drag of a creature asks of the window server beyond the toolkit's own cursor: the pointer
// hidden over every application, and whether a translucent window can be shown without painting the
// desktop black.
class PointerGrabService {
public:
    virtual ~PointerGrabService() = default;
    // Each hide is undone by one show; the server undoes them itself if the application vanishes.
    virtual void setCursorHidden(bool hidden) = 0;
    virtual bool compositingManagerRuns() = 0;
};

// Where no window server is asked: nothing is hidden server-wide, translucency is the platform's business.
class NoPointerGrabService final : public PointerGrabService {
public:
    void setCursorHidden(bool) override {}
    bool compositingManagerRuns() override { return true; }
};

}  // namespace glimmets
