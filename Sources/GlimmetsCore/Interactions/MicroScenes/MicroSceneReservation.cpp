/*
 * Guards the single scene slot and the set of creature keys its scene reserved, and turns a
 * creature's handling flags into a start refusal. tryBegin trims keys with the session's
 * microSceneParticipantKeys and either takes slot and set together or changes nothing; release
 * clears both.
 */
#include "MicroSceneReservation.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneSession.h"

#include <iterator>
#include <utility>

namespace glimmets {

namespace {

using Rejection = MicroSceneStartRejection;

// Eleven names in the enum's declaration order, one per case.
constexpr RawValueNames<Rejection, 11> rejectionNames{
    "sceneSlotOccupied", "reducedMotion", "requiredAssetsUnavailable", "participantManipulated",
    "participantAirborneOrLanding", "participantHiddenOrUnavailable", "participantPhotoModePaused", "differentDisplays",
    "areaDoesNotFit", "alreadyReserved", "invalidRequest"
};

}  // namespace

std::string_view toString(MicroSceneStartRejection rejection) { return rawValueOf(rejectionNames, rejection); }

std::optional<MicroSceneStartRejection> microSceneStartRejectionFromString(std::string_view rawValue) {
    return caseForRawValue(rejectionNames, rawValue);
}

std::optional<MicroSceneStartRejection> MicroSceneReservationBudget::tryBegin(
    const MicroSceneID& sceneID, const std::vector<std::string>& participantIDs) {
    std::vector<std::string> keys = microSceneParticipantKeys(participantIDs);
    // This is checked before the slot, so a list of only blank keys is invalidRequest even while
    // another scene runs.
    if (keys.empty()) return Rejection::invalidRequest;
    if (isSlotOccupied()) return Rejection::sceneSlotOccupied;
    std::set<std::string, std::less<>> reserved(std::make_move_iterator(keys.begin()),
                                                std::make_move_iterator(keys.end()));
    // Duplicates collapse in the set: ["a", " a"] trims to two keys "a" but leaves one entry, so
    // the sizes differ and the request is refused.
    if (reserved.size() != keys.size()) return Rejection::invalidRequest;
    // Written only after every check, so a refusal leaves the budget untouched.
    activeSceneID_ = sceneID;
    reservedParticipantIDs_ = std::move(reserved);
    return std::nullopt;
}

void MicroSceneReservationBudget::release() {
    activeSceneID_.reset();
    reservedParticipantIDs_.clear();
}

bool MicroSceneReservationBudget::contains(std::string_view participantID) const {
    return reservedParticipantIDs_.find(participantID) != reservedParticipantIDs_.end();
}

std::optional<MicroSceneStartRejection> MicroSceneDirectManipulationPolicy::startRejection(
    const MicroSceneParticipantHandling& handling) {
    // When several flags are set the first check wins, so a hidden creature that is also dragged
    // reports participantHiddenOrUnavailable.
    if (!handling.present) return Rejection::participantHiddenOrUnavailable;
    if (handling.photoModePaused) return Rejection::participantPhotoModePaused;
    if (shouldCancelForManipulation(handling.dragging, handling.grabbed, handling.heldByMagnet)) {
        return Rejection::participantManipulated;
    }
    if (handling.airborneOrLanding) return Rejection::participantAirborneOrLanding;
    return std::nullopt;
}

bool MicroSceneDirectManipulationPolicy::canAcquireParticipant(const MicroSceneParticipantHandling& handling) {
    return !startRejection(handling).has_value();
}

bool MicroSceneDirectManipulationPolicy::shouldCancelForManipulation(bool dragging, bool grabbed, bool heldByMagnet) {
    return dragging || grabbed || heldByMagnet;
}

}  // namespace glimmets
