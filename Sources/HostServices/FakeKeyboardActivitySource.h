#pragma once

#include "KeyboardActivitySource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace glimmets {

// Key edges made by a test. Each listener tracks held keys and counts as a real one does; a press or
// release reaches every listener in the order they were installed, on the calling thread. Listening
// fails while `available` is false. Sending allocates nothing.
class FakeKeyboardActivitySource final : public KeyboardActivitySource {
public:
    FakeKeyboardActivitySource();
    ~FakeKeyboardActivitySource() override;

    bool available = true;
    double now = 0;  // the time counted for a key-down

    bool rawKeyEventsAvailable() override;
    std::unique_ptr<KeyboardActivityListener> listen(EdgeHandler onEdge, LostHandler onLost) override;

    void press(std::uint32_t linuxKeyCode);
    void release(std::uint32_t linuxKeyCode);
    // Press then release.
    void tap(std::uint32_t linuxKeyCode);
    // The source goes away: every listener hears it once and nothing more.
    void loseSource();

    int listenerCount() const;
    int availabilityQueries() const;

private:
    class Listener;
    struct Entry;
    struct State;

    template <class Send>
    void forEachListener(Send send);

    std::shared_ptr<State> state_;
};

}  // namespace glimmets
