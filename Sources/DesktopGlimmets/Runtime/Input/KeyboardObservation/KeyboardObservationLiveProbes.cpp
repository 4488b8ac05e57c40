#include "Runtime/Input/KeyboardObservation/KeyboardObservationLiveProbes.h"

#include "Runtime/Platform/GlimmetPlatformServices.h"

namespace glimmets {

LiveCGListenAccessProbe::LiveCGListenAccessProbe() : LiveCGListenAccessProbe(GlimmetPlatformServices::shared().keyboardActivitySource()) {}

LiveCGListenAccessProbe::LiveCGListenAccessProbe(std::shared_ptr<KeyboardActivitySource> source)
    : source_(std::move(source)) {}

bool LiveCGListenAccessProbe::preflightListenAccessGranted() { return source_ && source_->rawKeyEventsAvailable(); }

bool LiveCGListenAccessProbe::requestListenAccess() { return preflightListenAccessGranted(); }

LiveSecureEventInputProbe::LiveSecureEventInputProbe() : LiveSecureEventInputProbe(GlimmetPlatformServices::shared().secureInputProbe()) {}

LiveSecureEventInputProbe::LiveSecureEventInputProbe(std::shared_ptr<SecureInputProbe> probe)
    : probe_(std::move(probe)) {}

bool LiveSecureEventInputProbe::isSecureEventInputEnabled() { return probe_ && probe_->isSecureInputActive(); }

}  // namespace glimmets
