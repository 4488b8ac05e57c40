/*
 * Builds Ruzara's sanitised tuning records from their editable forms. Each constructor takes the
 * configuration and then overwrites only the fields that need bounds. Fields not touched in a
 * body, such as gravity, walkSpeed and the nested records, keep the configuration's values
 * unchanged.
 */
#include "RuzaraTuning.h"

#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using motion::atLeast;

}  // namespace

RuzaraReducedMotionTuning::RuzaraReducedMotionTuning(double teleportMaximumDistance, double danceBeatDurationScale,
                                                     double magicBridgeDurationScale, bool suppressHardContactLaunch)
    : teleportMaximumDistance(std::isfinite(teleportMaximumDistance) ? std::clamp(teleportMaximumDistance, 0.0, 8.0)
                                                                     : 8.0),
      danceBeatDurationScale(motion::atLeastOr(danceBeatDurationScale, 1, 1.35)),
      magicBridgeDurationScale(motion::atLeastOr(magicBridgeDurationScale, 1, 1.2)),
      suppressHardContactLaunch(suppressHardContactLaunch) {}

RuzaraConjurationTuning::RuzaraConjurationTuning(double gestureDuration, double strainDuration,
                                                 double revealDuration, double reactionDuration,
                                                 double dismissDuration)
    : gestureDuration(motion::atLeastOr(gestureDuration, 0.01, 0.68)),
      strainDuration(motion::atLeastOr(strainDuration, 0.01, 0.6)),
      revealDuration(motion::atLeastOr(revealDuration, 0.01, 0.72)),
      reactionDuration(motion::atLeastOr(reactionDuration, 0.01, 1.3)),
      dismissDuration(motion::atLeastOr(dismissDuration, 0.01, 0.68)) {}

RuzaraTuning::RuzaraTuning() : RuzaraTuning(Config{}) {}

// The base copy comes first, so every field not clamped below carries the configuration's value.
RuzaraTuning::RuzaraTuning(const Config& config) : RuzaraTuningValues(config) {
    walkDuration = motion::atLeastOr(config.walkDuration, 0.01, 3.2);
    // These fields use atLeast with no fallback, unlike walkDuration and personalityCooldown,
    // which fall back to a default.
    personalityPoseDuration = atLeast(config.personalityPoseDuration, 0.01);
    personalityCooldown = motion::atLeastOr(config.personalityCooldown, 0, 12.0);
    // Counts of zero or below become 1.
    personalityEveryNthIdle = std::max(config.personalityEveryNthIdle, 1);
    walkFrameCount = std::max(config.walkFrameCount, 1);
    danceBeatDuration = atLeast(config.danceBeatDuration, 0.01);
    dancePhraseRestDuration = atLeast(config.dancePhraseRestDuration, 0);
    danceMagicBridgeDuration = atLeast(config.danceMagicBridgeDuration, 0.01);
    danceMagicBridgeMinimumPhrases = std::max(config.danceMagicBridgeMinimumPhrases, 1);
    // This line must follow the minimum's clamp because the maximum is raised to the clamped
    // minimum. For example, minimum 5 and maximum 2 give 5 and 5.
    danceMagicBridgeMaximumPhrases = std::max(config.danceMagicBridgeMaximumPhrases, danceMagicBridgeMinimumPhrases);
}

}  // namespace glimmets
