#pragma once

#include "KeyboardDuckChoreographyStateMachine.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The kind of movement a plan asks for. Stored by a raw text equal to the case name.
enum class KeyboardDuckMotionFamily : std::uint8_t {
    hop,            // a short hop to a near key on the same row
    compactHop,     // a low hop over a short distance or one row
    roll,           // rolling travel (acrobatic)
    flip,           // a flip over a long distance across three or more rows (acrobatic)
    intensityOnly,  // no travel: a performance in place to the typing intensity
    plantedFrenzy,  // no travel: a planted, frantic performance
    none,
};

inline constexpr std::array<KeyboardDuckMotionFamily, 7> allKeyboardDuckMotionFamilies{
    KeyboardDuckMotionFamily::hop,           KeyboardDuckMotionFamily::compactHop,
    KeyboardDuckMotionFamily::roll,          KeyboardDuckMotionFamily::flip,
    KeyboardDuckMotionFamily::intensityOnly, KeyboardDuckMotionFamily::plantedFrenzy,
    KeyboardDuckMotionFamily::none,
};

std::string_view toString(KeyboardDuckMotionFamily family);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckMotionFamily> keyboardDuckMotionFamilyFromString(std::string_view raw);

// One moment of the choreography to plan for. The layout is referred to, not copied: it must outlive the
// request (the stage's layouts live for the whole process).
struct KeyboardDuckMovementPlannerRequest {
    std::reference_wrapper<const KeyboardLayout> layout;
    std::optional<KeyboardKeyID> currentKeyID;            // the key the duck stands on
    std::optional<KeyboardPoint> currentPointInKeyUnits;  // the duck's exact position, when known
    KeyboardDuckChoreographySnapshot snapshot;
    std::optional<KeyboardKeyID> committedDestinationKeyID;  // the destination of the move under way

    bool operator==(const KeyboardDuckMovementPlannerRequest& other) const {
        return layout.get() == other.layout.get() && currentKeyID == other.currentKeyID &&
               currentPointInKeyUnits == other.currentPointInKeyUnits && snapshot == other.snapshot &&
               committedDestinationKeyID == other.committedDestinationKeyID;
    }
};

// One planned movement of the duck, in key units.
struct KeyboardDuckMovementPlan {
    std::optional<KeyboardKeyID> destinationKeyID;
    std::optional<KeyboardPoint> destinationAnchorInKeyUnits;
    KeyboardDuckMotionFamily motionFamily = KeyboardDuckMotionFamily::none;
    bool skippedStaleTarget = false;  // a committed destination is abandoned for the latest target
    bool compressedPath = false;      // shortened to keep up with fast typing
    std::optional<KeyboardPoint> originInKeyUnits;
    double distanceInKeyUnits = 0;
    std::int64_t rowDelta = 0;  // rows crossed, never negative
    double arcHeightInKeyUnits = 0;

    static const KeyboardDuckMovementPlan idle;

    bool operator==(const KeyboardDuckMovementPlan&) const = default;
};
inline const KeyboardDuckMovementPlan KeyboardDuckMovementPlan::idle{};

// Where the duck goes next and how. Pure and stateless: everything comes in with the request.
namespace KeyboardDuckMovementPlanner {

// Row ids from top to bottom.
inline constexpr std::array<std::string_view, 5> compactRowOrder{"number", "qwerty", "home", "lower", "bottom"};

KeyboardDuckMovementPlan plan(const KeyboardDuckMovementPlannerRequest& request);

// The row's place in compactRowOrder; an absent or unknown row counts as the top row.
int rowIndex(std::optional<std::string_view> rowID);
// By distance and rows crossed; the adaptation does not change the result.
KeyboardDuckMotionFamily familyForTravel(double distance, std::int64_t rowDelta,
                                         const KeyboardDuckCadenceAdaptationPolicy& adaptation);
// The family used when motion is compressed.
KeyboardDuckMotionFamily compressFamily(KeyboardDuckMotionFamily family);
double arcHeight(double distance, KeyboardDuckMotionFamily family, bool compress);

}  // namespace KeyboardDuckMovementPlanner

}  // namespace glimmets
