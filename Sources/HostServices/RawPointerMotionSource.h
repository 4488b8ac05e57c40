#pragma once

#include <memory>
#include <optional>

namespace glimmets {

// Where the pointer is and whether its primary button is down, in root pixels (y down).
struct RawPointerState {
    double rootX = 0;
    double rootY = 0;
    bool primaryDown = false;
};

// A listening connection of its own that hears that the pointer moved or a button changed anywhere on
// the desktop, without the position; the position comes from one query sent without waiting and
// answered on a later read. Nothing here blocks. Main thread only.
class RawPointerMotionListener {
public:
    virtual ~RawPointerMotionListener() = default;
    // Readable whenever something arrived.
    virtual int fileDescriptor() const = 0;
    // Reads everything that arrived; true when a motion or button change was among it.
    virtual bool drainEvents() = 0;
    // Sends one pointer query and flushes; its answer comes through takeAnswer.
    virtual void sendQuery() = 0;
    virtual bool queryInFlight() const = 0;
    // None while the query in flight is unanswered (or none is in flight); once answered the query is
    // over, and the inner value is empty when the server answered with an error.
    virtual std::optional<std::optional<RawPointerState>> takeAnswer() = 0;
};

class RawPointerMotionSource {
public:
    virtual ~RawPointerMotionSource() = default;
    // None where the desktop offers no raw motion (no server, no XInput 2).
    virtual std::unique_ptr<RawPointerMotionListener> listen() = 0;
};

class NoRawPointerMotionSource final : public RawPointerMotionSource {
public:
    std::unique_ptr<RawPointerMotionListener> listen() override { return nullptr; }
};

}  // namespace glimmets
