#pragma once

#include "Keyboard/KeyboardObservationProbes.h"
#include "KeyboardActivitySource.h"
#include "SecureInputProbe.h"

#include <memory>

namespace glimmets {

// Listen access on this desktop: granted where key edges can be heard at all. There is no prompt, so a
// request gives the same answer as the preflight.
class LiveCGListenAccessProbe final : public KeyboardObservationAccessProbing {
public:
    LiveCGListenAccessProbe();  // the application's key source
    explicit LiveCGListenAccessProbe(std::shared_ptr<KeyboardActivitySource> source);

    bool preflightListenAccessGranted() override;
    bool requestListenAccess() override;

private:
    std::shared_ptr<KeyboardActivitySource> source_;
};

// Secure input on this desktop: the screen is locked or its saver is up.
class LiveSecureEventInputProbe final : public KeyboardObservationSecureInputProbing {
public:
    LiveSecureEventInputProbe();  // the application's probe
    explicit LiveSecureEventInputProbe(std::shared_ptr<SecureInputProbe> probe);

    bool isSecureEventInputEnabled() override;

private:
    std::shared_ptr<SecureInputProbe> probe_;
};

}  // namespace glimmets
