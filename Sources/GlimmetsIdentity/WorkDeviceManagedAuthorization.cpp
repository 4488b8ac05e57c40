#include "WorkDeviceManagedAuthorization.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {
constexpr RawValueTable<WorkDeviceManagedAuthorizationStatus, 2> statuses{{
    {WorkDeviceManagedAuthorizationStatus::active, "active"},
    {WorkDeviceManagedAuthorizationStatus::revoked, "revoked"},
}};
}  // namespace

std::string_view rawValue(WorkDeviceManagedAuthorizationStatus status) { return rawValueOf(statuses, status); }

}  // namespace glimmets
