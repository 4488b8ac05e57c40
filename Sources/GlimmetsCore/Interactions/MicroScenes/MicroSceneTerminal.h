#pragma once

#include "MicroSceneDecodeError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Why a running scene was stopped early.
enum class MicroSceneCancelReason : std::uint8_t {
    userManipulation,        // a reserved creature is grabbed, dragged or held by a magnet
    participantUnavailable,  // a reserved creature is gone, missing from the pass or hidden
    lifecycleReset,          // reduced motion switched on while a creature scene runs
    displayInvalidated,      // the creatures are on different displays, or the area no longer fits
    interactionConflict,     // kept in the vocabulary; nothing raises it
    hostTeardown,            // the scene's owner is dismissed
};

std::string_view toString(MicroSceneCancelReason reason);
// Exact, case-sensitive.
std::optional<MicroSceneCancelReason> microSceneCancelReasonFromString(std::string_view rawValue);

// How a scene ended: played to its duration, or cancelled for a reason.
class MicroSceneTerminal {
public:
    static MicroSceneTerminal completed() { return MicroSceneTerminal(std::nullopt); }
    static MicroSceneTerminal cancelled(MicroSceneCancelReason reason) { return MicroSceneTerminal(reason); }

    bool isCompleted() const { return !cancelReason_; }
    // No reason for a completed scene.
    std::optional<MicroSceneCancelReason> cancelReason() const { return cancelReason_; }

    // One key: {"completed":{}} or {"cancelled":{"_0":"<reason>"}}.
    std::string toJson() const;
    // Keys other than "completed" and "cancelled" are not counted; exactly one of those two must be there.
    static MicroSceneDecodeResult<MicroSceneTerminal> fromJson(std::string_view json);

    bool operator==(const MicroSceneTerminal&) const = default;

private:
    explicit MicroSceneTerminal(std::optional<MicroSceneCancelReason> reason) : cancelReason_(reason) {}

    std::optional<MicroSceneCancelReason> cancelReason_;
};

}  // namespace glimmets
