/*
 * Fetches a request by identifier alone, with no secret, through the shared reader. It returns its
 * display fields and its effective status at the given instant.
 */
#include "WorkDeviceAuthorizationReviewService.h"

#include "IdentityFailure.h"

namespace glimmets {

WorkDeviceAuthorizationReviewContext WorkDeviceAuthorizationReviewService::review(
    const WorkDeviceAuthorizationID& requestID, Timestamp at) const {
    const auto record = reader_->authorization(requestID);
    if (!record) fail(WorkDeviceAuthorizationError::authorizationNotFound);
    return {record->requestID, record->userLabel, record->createdAt, record->expiresAt, record->effectiveStatus(at)};
}

}  // namespace glimmets
