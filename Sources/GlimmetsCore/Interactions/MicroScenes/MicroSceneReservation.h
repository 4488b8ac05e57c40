#pragma once

#include "MicroSceneID.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Why a scene may not start.
enum class MicroSceneStartRejection : std::uint8_t {
    sceneSlotOccupied,               // another scene holds the slot
    reducedMotion,                   // for a starter's own checks
    requiredAssetsUnavailable,       // for a starter's own checks
    participantManipulated,          // dragged, grabbed or held by a magnet
    participantAirborneOrLanding,
    participantHiddenOrUnavailable,  // not present
    participantPhotoModePaused,
    differentDisplays,               // the creatures are on different displays
    areaDoesNotFit,                  // for a starter's own checks
    alreadyReserved,                 // for a starter's own checks
    invalidRequest,                  // no usable key, or a key twice
};

std::string_view toString(MicroSceneStartRejection rejection);
// Exact, case-sensitive.
std::optional<MicroSceneStartRejection> microSceneStartRejectionFromString(std::string_view rawValue);

// The one scene slot and the creatures its scene holds.
class MicroSceneReservationBudget {
public:
    static constexpr int maxActiveMajorScenes = 1;

    // Takes the slot for the scene and its trimmed keys. Nothing changes when refused. No usable key is
    // an invalid request even while the slot is taken; a key given twice is one only once the slot is free.
    [[nodiscard]] std::optional<MicroSceneStartRejection> tryBegin(const MicroSceneID& sceneID,
                                                                   const std::vector<std::string>& participantIDs);
    // Always allowed, also on an empty budget.
    void release();

    // Exact membership; the key is not trimmed.
    bool contains(std::string_view participantID) const;

    const std::optional<MicroSceneID>& activeSceneID() const { return activeSceneID_; }
    const std::set<std::string, std::less<>>& reservedParticipantIDs() const { return reservedParticipantIDs_; }
    bool isSlotOccupied() const { return activeSceneID_.has_value(); }

    bool operator==(const MicroSceneReservationBudget&) const = default;

private:
    std::optional<MicroSceneID> activeSceneID_;
    std::set<std::string, std::less<>> reservedParticipantIDs_;
};

// How a creature is being handled at the moment a scene wants it or holds it.
struct MicroSceneParticipantHandling {
    bool present = true;
    bool dragging = false;
    bool grabbed = false;
    bool heldByMagnet = false;
    bool airborneOrLanding = false;
    bool photoModePaused = false;
};

// Turns a creature's handling into a refusal to start or a reason to cancel.
namespace MicroSceneDirectManipulationPolicy {

// Absence first, then photo mode, then the user's hands (drag, grab, magnet), then flight.
std::optional<MicroSceneStartRejection> startRejection(const MicroSceneParticipantHandling& handling);
// True exactly when there is no start rejection.
bool canAcquireParticipant(const MicroSceneParticipantHandling& handling);
// A running scene whose creature is in the user's hands is cancelled.
bool shouldCancelForManipulation(bool dragging, bool grabbed, bool heldByMagnet);

}  // namespace MicroSceneDirectManipulationPolicy

}  // namespace glimmets
