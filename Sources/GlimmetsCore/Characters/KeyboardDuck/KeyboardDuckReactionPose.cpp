/*
 * Converts each reaction pose to and from its stored raw text through one six-entry table, so both
 * directions share the same pairs. The text equals the case name, and parsing gives no value for
 * text the table lacks.
 */
#include "Characters/KeyboardDuck/KeyboardDuckReactionPose.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

constexpr RawValueTable<KeyboardDuckReactionPose, 6> names{{
    {KeyboardDuckReactionPose::idle, "idle"},
    {KeyboardDuckReactionPose::plantedSquashBob, "plantedSquashBob"},
    {KeyboardDuckReactionPose::deleteAnnoyPeck, "deleteAnnoyPeck"},
    {KeyboardDuckReactionPose::returnWhap, "returnWhap"},
    {KeyboardDuckReactionPose::spaceBothWingSlam, "spaceBothWingSlam"},
    {KeyboardDuckReactionPose::wingTapLeft, "wingTapLeft"},
}};

}  // namespace

std::string_view toString(KeyboardDuckReactionPose pose) { return rawValueOf(names, pose); }

std::optional<KeyboardDuckReactionPose> keyboardDuckReactionPoseFromString(std::string_view raw) {
    return caseForRawValue(names, raw);
}

}  // namespace glimmets
