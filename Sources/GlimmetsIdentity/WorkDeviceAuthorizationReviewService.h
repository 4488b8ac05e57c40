#pragma once

#include "WorkDeviceAuthorizationRepository.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// The read-only summary of one request shown to whoever reviews it before deciding.
struct WorkDeviceAuthorizationReviewContext {
    WorkDeviceAuthorizationID requestID;
    // As stored, not trimmed again.
    std::optional<std::string> userLabel;
    Timestamp requestedAt;
    Timestamp expiresAt;
    // The effective status at the review instant.
    WorkDeviceAuthorizationStatus status = WorkDeviceAuthorizationStatus::pending;
};

// Reviews a request by identifier alone and changes nothing. Any status is reviewed; the context's status
// tells which it is. Fails with authorizationNotFound for an unknown request; reader failures pass on.
class WorkDeviceAuthorizationReviewService {
public:
    explicit WorkDeviceAuthorizationReviewService(std::shared_ptr<WorkDeviceAuthorizationReviewReading> reader)
        : reader_(std::move(reader)) {}

    WorkDeviceAuthorizationReviewContext review(const WorkDeviceAuthorizationID& requestID, Timestamp at) const;

private:
    std::shared_ptr<WorkDeviceAuthorizationReviewReading> reader_;
};

}  // namespace glimmets
