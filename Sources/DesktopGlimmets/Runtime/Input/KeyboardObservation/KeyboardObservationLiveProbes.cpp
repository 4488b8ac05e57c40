#include "Runtime/Input/KeyboardObservation/KeyboardObservationLiveProbes.h"

#include "X11/X11KeyboardActivitySource.h"
#include "X11/X11SecureInputProbe.h"

namespace glimmets {

LiveCGListenAccessProbe::LiveCGListenAccessProbe() : LiveCGListenAccessProbe(applicationKeyboardActivitySource()) {}

LiveCGListenAccessProbe::LiveCGListenAccessProbe(std::shared_ptr<KeyboardActivitySource> source)
    : source_(std::move(source)) {}

bool LiveCGListenAccessProbe::preflightListenAccessGranted() { return source_ && source_->rawKeyEventsAvailable(); }

bool LiveCGListenAccessProbe::requestListenAccess() { return preflightListenAccessGranted(); }

LiveSecureEventInputProbe::LiveSecureEventInputProbe() : LiveSecureEventInputProbe(applicationSecureInputProbe()) {}

LiveSecureEventInputProbe::LiveSecureEventInputProbe(std::shared_ptr<SecureInputProbe> probe)
    : probe_(std::move(probe)) {}

bool LiveSecureEventInputProbe::isSecureEventInputEnabled() { return probe_ && probe_->isSecureInputActive(); }

}  // namespace glimmets
