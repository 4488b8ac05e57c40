#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace glimmets {

enum class GlimmetSystemSleepEvent : std::uint8_t { willSleep, didWake };

// Tells its observers that the computer is about to sleep or has woken. The application's center hears
// logind's PrepareForSleep on the system bus (true: will sleep, false: woke); without a system bus or
// logind it says so in one log line and never posts. Observers are called on the main thread in the order
// they were added. Main thread only.
class GlimmetSystemSleepCenter {
public:
    using Token = std::uint64_t;
    using Observer = std::function<void()>;

    GlimmetSystemSleepCenter() = default;
    virtual ~GlimmetSystemSleepCenter() = default;
    GlimmetSystemSleepCenter(const GlimmetSystemSleepCenter&) = delete;
    GlimmetSystemSleepCenter& operator=(const GlimmetSystemSleepCenter&) = delete;

    // The application's: made on first use; it starts listening to logind with its first observer.
    static GlimmetSystemSleepCenter& shared();

    Token addObserver(GlimmetSystemSleepEvent event, Observer observer);
    // An unknown token does nothing.
    void removeObserver(Token token);
    int observerCount(GlimmetSystemSleepEvent event) const;

    // Calls every observer of the event; one removed meanwhile is not called.
    void post(GlimmetSystemSleepEvent event);

private:
    struct Entry {
        Token token;
        GlimmetSystemSleepEvent event;
        std::shared_ptr<Observer> observer;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    std::function<void(GlimmetSystemSleepCenter&)> startListening_;  // run once, at the first observer
};

// Listens to logind's PrepareForSleep on the system bus and posts to the center. Returns whether it
// listens; otherwise one line is logged with the reason.
bool listenToLogindSleep(GlimmetSystemSleepCenter& center);

}  // namespace glimmets
