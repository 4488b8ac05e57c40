/*
 * Turns one choreography moment into a movement plan for the duck. plan() returns the bare idle
 * plan while suspended, sends activity-mode input to an in-place performance, and otherwise plans
 * travel toward a key target. Key-target planning picks the destination (the latest target, or the
 * committed one while a move is in the air), then measures the distance and rows crossed from the
 * resolved origin. It then chooses a motion family and arc height through familyForTravel,
 * compressFamily and arcHeight. The frenzy policy can turn either path into a planted performance,
 * and nothing is kept between calls.
 */
#include "KeyboardDuckMovementPlanner.h"

#include "KeyboardDuckFrenzyBurstPolicy.h"

#include "Foundation/RawValueTable.h"

#include <cmath>
#include <cstdlib>

namespace glimmets {

namespace {

using Family = KeyboardDuckMotionFamily;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;

// Each family is paired with its own case name as text, and toString and
// keyboardDuckMotionFamilyFromString look up this one table in both directions.
constexpr RawValueTable<Family, 7> familyNames{{
    {Family::hop, "hop"},
    {Family::compactHop, "compactHop"},
    {Family::roll, "roll"},
    {Family::flip, "flip"},
    {Family::intensityOnly, "intensityOnly"},
    {Family::plantedFrenzy, "plantedFrenzy"},
    {Family::none, "none"},
}};

// Below this the duck already stands on its destination.
constexpr double arrivalTolerance = 0.01;
// A move too frantic to travel: the duck performs on the spot, reported without distance or rows.
constexpr double plantedArcHeight = 0.15;
// Shrinks travel arcs when motion is compressed: a hop over 1 key unit gets clamp(0.45, 0.35, 1.1)
// = 0.45, which compresses to 0.45 × 0.65 ≈ 0.29.
constexpr double compressedArcScale = 0.65;

// lo when v is at or below it, then hi when v is above that.
double clamp(double v, double lo, double hi) {
    if (v <= lo) v = lo;
    // The upper bound is applied last, so if lo were above hi the result would be hi.
    if (v > hi) v = hi;
    return v;
}

// An exact point takes precedence over the key ID and is clamped onto the board (0..boardWidth,
// 0..boardHeight). Otherwise the current key's landing anchor is used, and there is no origin when
// neither is known or the key is missing from the layout.
std::optional<KeyboardPoint> resolveOrigin(const KeyboardDuckMovementPlannerRequest& request) {
    const KeyboardLayout& layout = request.layout.get();
    if (request.currentPointInKeyUnits) {
        return KeyboardPoint{clamp(request.currentPointInKeyUnits->x, 0, layout.boardWidth()),
                             clamp(request.currentPointInKeyUnits->y, 0, layout.boardHeight())};
    }
    if (request.currentKeyID) {
        if (const auto* key = layout.key(*request.currentKeyID)) return key->landingAnchorInKeyUnits;
    }
    return std::nullopt;
}

// The origin key is used only for its row, so a request with a point but no key ID counts as
// starting on row index 0.
const KeyboardKeyGeometry* originKey(const KeyboardDuckMovementPlannerRequest& request) {
    return request.currentKeyID ? request.layout.get().key(*request.currentKeyID) : nullptr;
}

// Keeps the idle plan's empty destination and none family but still reports where the duck is.
KeyboardDuckMovementPlan idleWithOrigin(const KeyboardDuckMovementPlannerRequest& request) {
    KeyboardDuckMovementPlan plan = KeyboardDuckMovementPlan::idle;
    plan.originInKeyUnits = resolveOrigin(request);
    return plan;
}

// Activity input names no target key, so the duck never travels here: burst or planted comedy
// gives plantedFrenzy, compressed motion gives a low intensityOnly, and anything else gives a
// taller intensityOnly.
KeyboardDuckMovementPlan activityPlan(const KeyboardDuckMovementPlannerRequest& request) {
    const auto& snapshot = request.snapshot;
    KeyboardDuckMovementPlan plan = KeyboardDuckMovementPlan::idle;
    plan.originInKeyUnits = resolveOrigin(request);
    // The frenzy check comes first, so a burst is planted even when motion is also compressed.
    if (KeyboardDuckFrenzyBurstPolicy::isBurstIntensity(snapshot.adaptedIntensity) ||
        KeyboardDuckFrenzyBurstPolicy::prefersPlantedComedy(snapshot.adaptation)) {
        plan.motionFamily = Family::plantedFrenzy;
        plan.compressedPath = true;
        plan.arcHeightInKeyUnits = plantedArcHeight;
    } else if (snapshot.compressMotion()) {
        plan.motionFamily = Family::intensityOnly;
        plan.compressedPath = true;
        plan.arcHeightInKeyUnits = 0.25;
    } else {
        plan.motionFamily = Family::intensityOnly;
        plan.arcHeightInKeyUnits = 0.5;
    }
    return plan;
}

KeyboardDuckMovementPlan keyTargetPlan(const KeyboardDuckMovementPlannerRequest& request) {
    const KeyboardLayout& layout = request.layout.get();
    const auto& snapshot = request.snapshot;
    const auto& latest = snapshot.latestTargetKeyID;
    // With no latest target, or one the layout doesn't know, the duck stays idle where it is.
    if (!latest || !layout.key(*latest)) return idleWithOrigin(request);

    // A target overtaken by a newer one is abandoned only where skipping is allowed; a move in the air
    // otherwise finishes where it was going.
    const auto& committed = request.committedDestinationKeyID;
    const KeyboardKeyID* destinationID = &*latest;
    bool skippedStale = false;
    // Example: committed A, latest B. If skipping is allowed the duck heads to B and skippedStale
    // is set. If not, and it is hopping or landing, it finishes at A. In any other phase it heads
    // to B without marking a skip.
    if (committed && *committed != *latest) {
        if (snapshot.allowSkipStaleTarget()) {
            skippedStale = true;
        } else if (snapshot.phase == Phase::hopping || snapshot.phase == Phase::landing) {
            destinationID = &*committed;
        }
    }
    const KeyboardKeyGeometry* destination = layout.key(*destinationID);
    // A committed key that is missing from the layout also ends in idle.
    if (!destination) return idleWithOrigin(request);

    const KeyboardPoint anchor = destination->landingAnchorInKeyUnits;
    // With no known origin the origin becomes the anchor itself, so the distance is 0.
    const KeyboardPoint origin = resolveOrigin(request).value_or(anchor);
    const double distance = std::hypot(anchor.x - origin.x, anchor.y - origin.y);
    const int destinationRow = KeyboardDuckMovementPlanner::rowIndex(destination->rowID);
    const KeyboardKeyGeometry* from = originKey(request);
    const int originRow = from ? KeyboardDuckMovementPlanner::rowIndex(from->rowID) : 0;

    KeyboardDuckMovementPlan plan;
    plan.destinationKeyID = destination->id;
    plan.destinationAnchorInKeyUnits = anchor;
    plan.skippedStaleTarget = skippedStale;
    plan.originInKeyUnits = origin;

    // The duck counts as arrived only when currentKeyID names the destination; a point alone
    // within 0.01 of the anchor still travels.
    if (request.currentKeyID && *request.currentKeyID == destination->id && distance < arrivalTolerance) {
        plan.motionFamily = Family::none;
        return plan;
    }
    if (KeyboardDuckFrenzyBurstPolicy::shouldDemoteTravelToPlanted(snapshot.adaptedIntensity, snapshot.adaptation,
                                                                   distance, snapshot.sourceMode)) {
        plan.motionFamily = Family::plantedFrenzy;
        plan.compressedPath = true;
        plan.arcHeightInKeyUnits = plantedArcHeight;
        return plan;
    }

    // Example: from "qwerty" (index 1) to "bottom" (index 4) gives rowDelta 3; the subtraction
    // runs on int before widening.
    const std::int64_t rowDelta = std::abs(destinationRow - originRow);
    // Example: a distance of 7 with rowDelta 3 gives flip; compression turns that into roll, and
    // preferOneToOne turns a flip into roll only when not compressing.
    Family family = KeyboardDuckMovementPlanner::familyForTravel(distance, rowDelta, snapshot.adaptation);
    if (snapshot.compressMotion()) {
        family = KeyboardDuckMovementPlanner::compressFamily(family);
    } else if (snapshot.preferOneToOne() && family == Family::flip) {
        family = Family::roll;
    }
    plan.motionFamily = family;
    plan.compressedPath = snapshot.compressMotion();
    plan.distanceInKeyUnits = distance;
    plan.rowDelta = rowDelta;
    plan.arcHeightInKeyUnits = KeyboardDuckMovementPlanner::arcHeight(distance, family, snapshot.compressMotion());
    return plan;
}

}  // namespace

std::string_view toString(KeyboardDuckMotionFamily family) { return rawValueOf(familyNames, family); }

std::optional<KeyboardDuckMotionFamily> keyboardDuckMotionFamilyFromString(std::string_view raw) {
    return caseForRawValue(familyNames, raw);
}

namespace KeyboardDuckMovementPlanner {

KeyboardDuckMovementPlan plan(const KeyboardDuckMovementPlannerRequest& request) {
    // Returns the bare idle plan with no origin, unlike idleWithOrigin.
    if (request.snapshot.phase == Phase::suspended) return KeyboardDuckMovementPlan::idle;
    if (request.snapshot.sourceMode == KeyboardSemanticInputSourceMode::activity) return activityPlan(request);
    return keyTargetPlan(request);
}

// The match is exact text against compactRowOrder: "home" gives 2, and "Home" or an unknown id
// gives 0, the same as "number".
int rowIndex(std::optional<std::string_view> rowID) {
    if (!rowID) return 0;
    for (std::size_t index = 0; index < compactRowOrder.size(); ++index) {
        if (compactRowOrder[index] == *rowID) return static_cast<int>(index);
    }
    return 0;
}

// The checks run in order: a distance of 1 on the same row gives hop; 2.5 across one row gives
// compactHop; 2 across two rows gives roll; and 5 across three rows also gives roll, because flip
// needs more than 6 key units.
KeyboardDuckMotionFamily familyForTravel(double distance, std::int64_t rowDelta,
                                         const KeyboardDuckCadenceAdaptationPolicy&) {
    if (distance <= 1.25 && rowDelta == 0) return Family::hop;
    if (distance <= 3.0 && rowDelta < 2) return Family::compactHop;
    if (rowDelta >= 3 && distance > 6.0) return Family::flip;
    return Family::roll;
}

// Only hop and flip change, becoming compactHop and roll; every other family passes through
// unchanged.
KeyboardDuckMotionFamily compressFamily(KeyboardDuckMotionFamily family) {
    switch (family) {
        case Family::hop: return Family::compactHop;
        case Family::flip: return Family::roll;
        case Family::compactHop:
        case Family::roll:
        case Family::intensityOnly:
        case Family::plantedFrenzy:
        case Family::none:
            break;
    }
    return family;
}

// Example: a roll over 4 key units gives 0.72, clamped to 0.55, or 0.3575 when compressed.
// plantedFrenzy and none return before the compression scale is applied.
double arcHeight(double distance, KeyboardDuckMotionFamily family, bool compress) {
    double base = 0;
    switch (family) {
        case Family::hop: base = clamp(0.45 * distance, 0.35, 1.1); break;
        case Family::compactHop: base = clamp(0.28 * distance, 0.2, 0.7); break;
        case Family::roll: base = clamp(0.18 * distance, 0.15, 0.55); break;
        case Family::flip: base = clamp(0.4 * distance, 0.6, 1.6); break;
        case Family::intensityOnly: base = compress ? 0.25 : 0.5; break;
        case Family::plantedFrenzy: return plantedArcHeight;
        case Family::none: return 0;
    }
    return compress ? base * compressedArcScale : base;
}

}  // namespace KeyboardDuckMovementPlanner

}  // namespace glimmets
