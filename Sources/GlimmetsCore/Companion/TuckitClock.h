#pragma once

namespace glimmets {

// Where the companion's care loop reads the time: seconds since 1970-01-01 00:00 UTC.
class TuckitClock {
public:
    virtual ~TuckitClock() = default;
    virtual double now() const = 0;
};

// The wall clock of this computer.
class SystemTuckitClock final : public TuckitClock {
public:
    double now() const override;
};

// A clock that moves only when told to, so that a care loop can be replayed exactly. Shared by
// reference: it must not be moved while a model that holds it is in use on another thread.
class ManualTuckitClock final : public TuckitClock {
public:
    explicit ManualTuckitClock(double nowValue) : nowValue(nowValue) {}

    double now() const override { return nowValue; }
    void advance(double by) { nowValue += by; }

    double nowValue;
};

}  // namespace glimmets
