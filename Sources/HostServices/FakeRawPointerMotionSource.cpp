/*
 * A fake listener shares a State with its source. move sets the pointer and a moved flag, which
 * drainEvents takes and clears. sendQuery starts a query, answer marks it ready, and takeAnswer
 * returns the pointer once per answered query. The listening flag admits one listener at a time
 * and is cleared when that listener is destroyed.
 */
#include "FakeRawPointerMotionSource.h"

namespace glimmets {

namespace {

class FakeRawPointerMotionListener final : public RawPointerMotionListener {
public:
    explicit FakeRawPointerMotionListener(std::shared_ptr<FakeRawPointerMotionSource::State> state)
        : state_(std::move(state)) {
        state_->listening = true;
    }
    ~FakeRawPointerMotionListener() override { state_->listening = false; }

    int fileDescriptor() const override { return -1; }
    // Yields true once per run of moves: three moves before a drain give one true, and the next
    // drain gives false.
    bool drainEvents() override { return std::exchange(state_->moved, false); }
    void sendQuery() override {
        state_->inFlight = true;
        state_->answerReady = false;
        ++state_->queries;
    }
    bool queryInFlight() const override { return state_->inFlight; }
    std::optional<std::optional<RawPointerState>> takeAnswer() override {
        // An empty outer optional means no answer yet; a ready answer always holds a pointer and
        // never the inner none.
        if (!state_->inFlight || !state_->answerReady) return std::nullopt;
        state_->inFlight = false;
        state_->answerReady = false;
        return std::optional<RawPointerState>(state_->pointer);
    }

private:
    std::shared_ptr<FakeRawPointerMotionSource::State> state_;
};

}  // namespace

std::unique_ptr<RawPointerMotionListener> FakeRawPointerMotionSource::listen() {
    if (!available || state_->listening) return nullptr;
    return std::make_unique<FakeRawPointerMotionListener>(state_);
}

void FakeRawPointerMotionSource::move(double rootX, double rootY, bool primaryDown) {
    state_->pointer = {rootX, rootY, primaryDown};
    state_->moved = true;
}

void FakeRawPointerMotionSource::answer() {
    if (state_->inFlight) state_->answerReady = true;
}

}  // namespace glimmets
