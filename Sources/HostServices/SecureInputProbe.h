#pragma once

namespace glimmets {

// Whether typing is private to the whole desktop right now (the screen is locked or its saver is up),
// so that nothing may observe it. Asking grabs nothing and changes nothing.
class SecureInputProbe {
public:
    virtual ~SecureInputProbe() = default;
    virtual bool isSecureInputActive() = 0;
};

// Answers what a test set, and counts the questions.
class FakeSecureInputProbe final : public SecureInputProbe {
public:
    explicit FakeSecureInputProbe(bool active = false) : active(active) {}

    bool isSecureInputActive() override {
        ++queries;
        return active;
    }

    bool active;
    int queries = 0;
};

}  // namespace glimmets
