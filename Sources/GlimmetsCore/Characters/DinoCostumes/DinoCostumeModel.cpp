/*
 * Builds the five costume rows once, serves them by costume, and builds a costume model from a
 * row. makeAll fills a fixed array in enum order. all() keeps that array in a function-local
 * static, so every row reference it hands out stays valid for the whole process. of() indexes the
 * array by the enum's value, so the rows must stay in DinoCostume's order. The model constructor
 * turns a row and a tuning into WalkerRules, plus a first facing drawn once.
 */
#include "Characters/DinoCostumes/DinoCostumeModel.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Motion/MotionMath.h"

namespace glimmets {

namespace {

// The braces fill the profile in this parameter order, so swapping two arguments of the same type
// swaps two tunings without any compiler error.
SecondaryMotionProfile oneLink(double restAngle, double stiffness, double damping, double ownerAccelerationGain,
                               double impulseGain, double maxAngleOffset, double maxAngularVelocity,
                               double settleAngleTolerance, double settleVelocityTolerance, double settleDuration) {
    return {restAngle,          stiffness,           damping,
            ownerAccelerationGain, impulseGain,       maxAngleOffset,
            maxAngularVelocity, settleAngleTolerance, settleVelocityTolerance,
            settleDuration};
}

// Row order must be hatchling, longNeck, raptor, triceraTots, rexy, because of() indexes by the
// enum value. Each tuning brace holds gravity, walkSpeed, idleDuration, landingDuration,
// airDragPerSecond and walkFrameDuration in that order. For example, the raptor walks at 52 points
// per second with 0.14 s frames.
std::array<DinoCostumeDefinition, 5> makeAll() {
    namespace id = DinoCostumesIdentity;
    // These are the Long-Neck's two links. The neck is stiffer than the head (9 against 6.5), and
    // the head may swing further (0.75 against 0.55).
    const SecondaryMotionProfile neck = oneLink(0, 9, 5.5, 0.22, 0.85, 0.55, 3.2, 0.003, 0.012, 0.12);
    const SecondaryMotionProfile head = oneLink(0, 6.5, 4.2, 0.14, 0.7, 0.75, 3.8, 0.003, 0.012, 0.14);
    // Only the Long-Neck carries a two-link profile, with the neck also serving as its single-link
    // profile. The other four carry nullopt.
    return {{
        {DinoCostume::hatchling, id::hatchlingCostumeSpeciesID, "DinoHatchlingCostumeModel",
         "DinoHatchlingCostumeView", {-1700, 44, 1.2, 0.14, 0.02, 0.12}, 4,
         oneLink(-0.04, 36, 5.2, 0.62, 1.05, 0.42, 9.5, 0.005, 0.025, 0.05), std::nullopt, {0.0038, 0.0014, 32}},
        {DinoCostume::longNeck, id::longNeckCostumeSpeciesID, "DinoLongNeckCostumeModel", "DinoLongNeckCostumeView",
         {-1700, 32, 2.6, 0.28, 0.02, 0.14}, 6, neck, SecondaryMotionTwoLinkProfile(neck, head, 1.2, 0.28, 0.35),
         {0.0018, 0.0006, 18}},
        {DinoCostume::raptor, id::raptorCostumeSpeciesID, "DinoRaptorCostumeModel", "DinoRaptorCostumeView",
         {-1700, 52, 1.7, 0.16, 0.02, 0.14}, 4, oneLink(0.08, 22, 8.5, 0.55, 1.15, 0.62, 7.5, 0.004, 0.02, 0.06),
         std::nullopt, {0.0034, 0.001, 28}},
        {DinoCostume::triceraTots, id::triceraTotsSpeciesID, "DinoTriceraTotsModel", "DinoTriceraTotsView",
         {-1700, 38, 1.9, 0.2, 0.02, 0.16}, 4, oneLink(0.02, 14, 6.8, 0.4, 0.95, 0.48, 5.2, 0.0035, 0.018, 0.09),
         std::nullopt, {0.0028, 0.0008, 22}},
        {DinoCostume::rexy, id::rexySpeciesID, "DinoRexyModel", "DinoRexyView", {-1700, 36, 2.2, 0.22, 0.02, 0.18}, 4,
         oneLink(-0.06, 11, 4.8, 0.35, 1.1, 0.58, 4.5, 0.003, 0.015, 0.1), std::nullopt, {0.0022, 0.0016, 20}},
    }};
}

}  // namespace

// The language guarantees this is built exactly once, even if several first calls arrive together.
const std::array<DinoCostumeDefinition, 5>& DinoCostumeDefinition::all() {
    static const std::array<DinoCostumeDefinition, 5> rows = makeAll();
    return rows;
}

// The costume must be one of the five enumerators, since its underlying value is the index. For
// example, raptor reads row 2.
const DinoCostumeDefinition& DinoCostumeDefinition::of(DinoCostume costume) {
    return all()[static_cast<std::size_t>(costume)];
}

// The tuning is passed separately so that an overriding tuning sets the frame duration, while the
// frame count always comes from the row.
WalkerRules DinoCostumeModel::rules(const DinoCostumeDefinition& definition, const DinoCostumeTuning& tuning) {
    WalkerRules rules;
    // Every walk from rest starts its cycle at frame 0; one that a click blink paused goes on in its phase.
    rules.walkClock = WalkerRules::WalkClock::perWalkResumable;
    rules.walkFrameDuration = tuning.walkFrameDuration;
    rules.walkFrameCount = definition.walkFrameCount;
    return rules;
}

// The coin is called at most once, and an empty coin falls back to the system unit random. The row
// is kept by pointer, so it must outlive the model; rows from all() always do. The tuning is
// copied.
DinoCostumeModel::DinoCostumeModel(const DinoCostumeDefinition& definition, const DinoCostumeTuning& tuning,
                                   const Coin& coin)
    : ClickBlinkWalkerModel(tuning.walker(), rules(definition, tuning),
                            facingFromUnit(coin ? coin() : motion::systemUnitRandom()), {}),
      definition_(&definition), tuning_(tuning) {}

}  // namespace glimmets
