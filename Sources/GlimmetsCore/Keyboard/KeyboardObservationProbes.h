#pragma once

#include <cstdint>

namespace glimmets {

// Whether the user allows listening to key events. Implemented by the platform's live probe and by the
// scripted one below.
class KeyboardObservationAccessProbing {
public:
    virtual ~KeyboardObservationAccessProbing() = default;
    // Without prompting.
    virtual bool preflightListenAccessGranted() = 0;
    // May show the system's prompt; callers ask at most once per process.
    virtual bool requestListenAccess() = 0;
};

// Whether secure input is on (a password field has focus), which hides typing from observers.
class KeyboardObservationSecureInputProbing {
public:
    virtual ~KeyboardObservationSecureInputProbing() = default;
    virtual bool isSecureEventInputEnabled() = 0;
};

// Answers from stored values and counts every call, whatever it answers.
class FakeKeyboardObservationAccessProbe final : public KeyboardObservationAccessProbing {
public:
    FakeKeyboardObservationAccessProbe(bool preflightGranted, bool requestGranted)
        : preflightGranted(preflightGranted), requestGranted(requestGranted) {}

    bool preflightListenAccessGranted() override;
    bool requestListenAccess() override;

    std::int64_t preflightCallCount() const { return preflightCallCount_; }
    std::int64_t requestCallCount() const { return requestCallCount_; }

    bool preflightGranted;
    bool requestGranted;

private:
    std::int64_t preflightCallCount_ = 0;
    std::int64_t requestCallCount_ = 0;
};

class FakeKeyboardObservationSecureInputProbe final : public KeyboardObservationSecureInputProbing {
public:
    explicit FakeKeyboardObservationSecureInputProbe(bool enabled) : enabled(enabled) {}

    bool isSecureEventInputEnabled() override;

    std::int64_t callCount() const { return callCount_; }

    bool enabled;

private:
    std::int64_t callCount_ = 0;
};

}  // namespace glimmets
