/*
 * Each listen call adds an Entry, holding its handlers and its own KeyboardRawKeyTracker, to a
 * shared State; press, release and loseSource walk these entries under the recursive mutex. A
 * Listener holds only a weak pointer to the State, so after the source is destroyed its destructor
 * does nothing and counters returns empty counters. Destroying a listener marks its entry
 * detached, and the entry is erased only once no send is running.
 */
#include "FakeKeyboardActivitySource.h"

#include <algorithm>

namespace glimmets {

struct FakeKeyboardActivitySource::Entry {
    EdgeHandler onEdge;
    LostHandler onLost;
    KeyboardRawKeyTracker tracker;
    bool attached = true;  // its listener still exists
    // Set by loseSource; lost entries are skipped by sends and by listenerCount but stay in the
    // vector until their listener is destroyed.
    bool lost = false;
};

struct FakeKeyboardActivitySource::State {
    // Recursive: a handler may detach its own listener, or another one, while it is being called.
    mutable std::recursive_mutex mutex;
    std::vector<std::unique_ptr<Entry>> entries;
    int sending = 0;  // detached entries are erased once no send is running
    int availabilityQueries = 0;

    void eraseDetached() {
        // Erasing during a send would destroy an Entry that the loop or a running handler still
        // refers to, so the last send to finish does the erasing.
        if (sending > 0) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->attached; });
    }
};

class FakeKeyboardActivitySource::Listener final : public KeyboardActivityListener {
public:
    // entry_ stays valid while the State lives, because an entry is erased only after this
    // destructor marks it detached.
    Listener(std::weak_ptr<State> state, Entry* entry) : state_(std::move(state)), entry_(entry) {}
    ~Listener() override {
        if (const auto state = state_.lock()) {
            std::lock_guard lock(state->mutex);
            entry_->attached = false;
            state->eraseDetached();
        }
    }

    KeyboardActivityCounters counters() override {
        const auto state = state_.lock();
        if (!state) return {};
        std::lock_guard lock(state->mutex);
        return entry_->tracker.counters();
    }

private:
    std::weak_ptr<State> state_;
    Entry* entry_;
};

FakeKeyboardActivitySource::FakeKeyboardActivitySource() : state_(std::make_shared<State>()) {}

FakeKeyboardActivitySource::~FakeKeyboardActivitySource() = default;

bool FakeKeyboardActivitySource::rawKeyEventsAvailable() {
    std::lock_guard lock(state_->mutex);
    // Counted on every call, whether or not `available` is true.
    ++state_->availabilityQueries;
    return available;
}

std::unique_ptr<KeyboardActivityListener> FakeKeyboardActivitySource::listen(EdgeHandler onEdge, LostHandler onLost) {
    std::lock_guard lock(state_->mutex);
    if (!available) return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->onEdge = std::move(onEdge);
    entry->onLost = std::move(onLost);
    Entry* raw = entry.get();
    state_->entries.push_back(std::move(entry));
    return std::make_unique<Listener>(state_, raw);
}

template <class Send>
void FakeKeyboardActivitySource::forEachListener(Send send) {
    const auto state = state_;  // kept for the whole send, whatever the handlers do
    std::lock_guard lock(state->mutex);
    ++state->sending;
    // By index: handlers may install listeners, which are not sent this edge.
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh on each pass: a listen inside a handler may reallocate the vector, but
        // each Entry sits behind a unique_ptr and does not move.
        Entry& entry = *state->entries[i];
        if (entry.attached && !entry.lost) send(entry);
    }
    --state->sending;
    state->eraseDetached();
}

void FakeKeyboardActivitySource::press(std::uint32_t linuxKeyCode) {
    forEachListener([&](Entry& entry) {
        const auto edge = entry.tracker.press(linuxKeyCode, now);
        if (edge && entry.onEdge) entry.onEdge(*edge);
    });
}

void FakeKeyboardActivitySource::release(std::uint32_t linuxKeyCode) {
    forEachListener([&](Entry& entry) {
        const auto edge = entry.tracker.release(linuxKeyCode);
        if (edge && entry.onEdge) entry.onEdge(*edge);
    });
}

void FakeKeyboardActivitySource::tap(std::uint32_t linuxKeyCode) {
    // Because the tracking is per entry, every listener hears the press before any listener hears
    // the release.
    press(linuxKeyCode);
    release(linuxKeyCode);
}

void FakeKeyboardActivitySource::loseSource() {
    forEachListener([](Entry& entry) {
        entry.lost = true;
        // The handler is moved out before it runs, so the entry keeps no copy of it; with lost
        // set, later sends skip the entry and each listener hears the loss once.
        auto onLost = std::move(entry.onLost);
        entry.onEdge = nullptr;
        if (onLost) onLost();
    });
}

int FakeKeyboardActivitySource::listenerCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->entries.begin(), state_->entries.end(),
                                          [](const std::unique_ptr<Entry>& entry) { return entry->attached && !entry->lost; }));
}

int FakeKeyboardActivitySource::availabilityQueries() const {
    std::lock_guard lock(state_->mutex);
    return state_->availabilityQueries;
}

}  // namespace glimmets
