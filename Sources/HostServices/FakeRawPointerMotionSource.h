#pragma once

#include "RawPointerMotionSource.h"

#include <memory>

namespace glimmets {

// Raw motion a test makes: `move` reports a motion and sets what the next answered query says; queries
// are answered when the test says so. One listener at a time; listening fails while unavailable.
class FakeRawPointerMotionSource final : public RawPointerMotionSource {
public:
    struct State {
        bool moved = false;
        bool inFlight = false;
        bool answerReady = false;
        RawPointerState pointer;
        int queries = 0;
        bool listening = false;
    };

    bool available = true;

    std::unique_ptr<RawPointerMotionListener> listen() override;

    void move(double rootX, double rootY, bool primaryDown = false);
    // The query in flight is answered with the latest pointer.
    void answer();
    int queries() const { return state_->queries; }
    bool isListening() const { return state_->listening; }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace glimmets
