#pragma once

namespace glimmets {

// The tuning of a Zuzoro Rozav floor walker. Durations are seconds, walkSpeed points per second,
// gravity points per second squared (negative: y grows upwards), airDragPerSecond the fraction of
// horizontal speed lost per second.
struct ZuzoroRozavTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double maximumIdleDuration = 0;
    double wanderDuration = 0;
    double maximumWanderDuration = 0;
    double ambientActionCooldown = 0;
    double ambientActionChance = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;
    double walkFrameDuration = 0;
    // How long each dangling frame shows while the creature is held; 0: it holds one pose.
    double grabbedFrameDuration = 0;

    // `raw` with every bad value replaced: non-finite or out-of-range durations and chances fall back
    // to the creature's own (clean) values, maxima below their minimum become the minimum. The grabbed
    // frame duration is kept as given.
    static ZuzoroRozavTuning cleaned(const ZuzoroRozavTuning& raw, const ZuzoroRozavTuning& fallback);

    // The cleaning rules one by one, for species that clean fields of their own.
    // A finite duration of at least 0.01 s, else the fallback.
    static double cleanedDuration(double value, double fallback);
    // A finite value not below `minimum` (the cleaned minimum), else the minimum.
    static double cleanedMaximum(double value, double minimum);
    // A finite cooldown of at least 0, else the fallback.
    static double cleanedCooldown(double value, double fallback);
    // A finite chance clamped to [0, 1], else the fallback.
    static double cleanedChance(double value, double fallback);
    // A frame duration above 0.01 s, else 0.01 (NaN too: it would freeze the cycle).
    static double cleanedFrameDuration(double value);

    bool operator==(const ZuzoroRozavTuning&) const = default;
};

// The catalogue of a member with a long pose of its own (a rest or a nap): the template's values and
// the range the pose's length is drawn from, in seconds.
struct ZuzoroRozavLongPoseCatalogue {
    ZuzoroRozavTuning values;
    double duration = 0;
    double maximumDuration = 0;
};

namespace ZuzoroRozavTuningRules {

// The template's fields of a member tuning that names them as the template does. The grabbed frame
// duration is 0: such a member holds one pose while held.
template <class Tuning>
ZuzoroRozavTuning templateFields(const Tuning& tuning) {
    return {.gravity = tuning.gravity,
            .walkSpeed = tuning.walkSpeed,
            .idleDuration = tuning.idleDuration,
            .maximumIdleDuration = tuning.maximumIdleDuration,
            .wanderDuration = tuning.wanderDuration,
            .maximumWanderDuration = tuning.maximumWanderDuration,
            .ambientActionCooldown = tuning.ambientActionCooldown,
            .ambientActionChance = tuning.ambientActionChance,
            .landingDuration = tuning.landingDuration,
            .airDragPerSecond = tuning.airDragPerSecond,
            .walkFrameDuration = tuning.walkFrameDuration};
}

// `raw` with the catalogue's values as the fallbacks: the template's fields cleaned as
// ZuzoroRozavTuning::cleaned does, the pose's length as a duration and its maximum to at least that.
template <class Tuning, double Tuning::*Duration, double Tuning::*MaximumDuration>
Tuning cleanedWithLongPose(const Tuning& raw, const ZuzoroRozavLongPoseCatalogue& catalogue) {
    const ZuzoroRozavTuning clean = ZuzoroRozavTuning::cleaned(templateFields(raw), catalogue.values);
    Tuning tuning = raw;
    tuning.gravity = clean.gravity;
    tuning.walkSpeed = clean.walkSpeed;
    tuning.idleDuration = clean.idleDuration;
    tuning.maximumIdleDuration = clean.maximumIdleDuration;
    tuning.wanderDuration = clean.wanderDuration;
    tuning.maximumWanderDuration = clean.maximumWanderDuration;
    tuning.ambientActionCooldown = clean.ambientActionCooldown;
    tuning.ambientActionChance = clean.ambientActionChance;
    tuning.landingDuration = clean.landingDuration;
    tuning.airDragPerSecond = clean.airDragPerSecond;
    tuning.walkFrameDuration = clean.walkFrameDuration;
    tuning.*Duration = ZuzoroRozavTuning::cleanedDuration(raw.*Duration, catalogue.duration);
    tuning.*MaximumDuration = ZuzoroRozavTuning::cleanedMaximum(raw.*MaximumDuration, tuning.*Duration);
    return tuning;
}

}  // namespace ZuzoroRozavTuningRules

// The tuning of a member with a rest (Vav, Zireduv): set by name, a field left out keeps the
// catalogue value. The model runs on cleaned().
template <ZuzoroRozavLongPoseCatalogue Catalogue>
struct ZuzoroRozavRestTuningOf {
    static constexpr ZuzoroRozavLongPoseCatalogue catalogue = Catalogue;

    double gravity = Catalogue.values.gravity;
    double walkSpeed = Catalogue.values.walkSpeed;
    double idleDuration = Catalogue.values.idleDuration;
    double maximumIdleDuration = Catalogue.values.maximumIdleDuration;
    double wanderDuration = Catalogue.values.wanderDuration;
    double maximumWanderDuration = Catalogue.values.maximumWanderDuration;
    double ambientActionCooldown = Catalogue.values.ambientActionCooldown;
    double ambientActionChance = Catalogue.values.ambientActionChance;
    double restDuration = Catalogue.duration;
    double maximumRestDuration = Catalogue.maximumDuration;
    double landingDuration = Catalogue.values.landingDuration;
    double airDragPerSecond = Catalogue.values.airDragPerSecond;
    double walkFrameDuration = Catalogue.values.walkFrameDuration;

    ZuzoroRozavRestTuningOf cleaned() const {
        using Self = ZuzoroRozavRestTuningOf;
        return ZuzoroRozavTuningRules::cleanedWithLongPose<Self, &Self::restDuration,
                                                           &Self::maximumRestDuration>(*this, Catalogue);
    }
    ZuzoroRozavTuning templateFields() const { return ZuzoroRozavTuningRules::templateFields(*this); }

    bool operator==(const ZuzoroRozavRestTuningOf&) const = default;
};

// The tuning of a member that naps (Dizu, Zadi): as a rest tuning, the pose's range named for sleep.
template <ZuzoroRozavLongPoseCatalogue Catalogue>
struct ZuzoroRozavSleepTuningOf {
    static constexpr ZuzoroRozavLongPoseCatalogue catalogue = Catalogue;

    double gravity = Catalogue.values.gravity;
    double walkSpeed = Catalogue.values.walkSpeed;
    double idleDuration = Catalogue.values.idleDuration;
    double maximumIdleDuration = Catalogue.values.maximumIdleDuration;
    double wanderDuration = Catalogue.values.wanderDuration;
    double maximumWanderDuration = Catalogue.values.maximumWanderDuration;
    double ambientActionCooldown = Catalogue.values.ambientActionCooldown;
    double ambientActionChance = Catalogue.values.ambientActionChance;
    double sleepDuration = Catalogue.duration;
    double maximumSleepDuration = Catalogue.maximumDuration;
    double landingDuration = Catalogue.values.landingDuration;
    double airDragPerSecond = Catalogue.values.airDragPerSecond;
    double walkFrameDuration = Catalogue.values.walkFrameDuration;

    ZuzoroRozavSleepTuningOf cleaned() const {
        using Self = ZuzoroRozavSleepTuningOf;
        return ZuzoroRozavTuningRules::cleanedWithLongPose<Self, &Self::sleepDuration,
                                                           &Self::maximumSleepDuration>(*this, Catalogue);
    }
    ZuzoroRozavTuning templateFields() const { return ZuzoroRozavTuningRules::templateFields(*this); }

    bool operator==(const ZuzoroRozavSleepTuningOf&) const = default;
};

}  // namespace glimmets
