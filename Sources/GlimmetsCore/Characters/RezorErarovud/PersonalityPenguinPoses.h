#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The per-pose values every personality penguin's pose enumeration offers, read from its table, so
// that a species names its poses and writes its table and nothing more.
template <class Pose>
struct PersonalityPenguinPoses {
    const PersonalityPenguinPoseTable& (*table)();

    // No pose for a raw value outside the table.
    std::optional<Pose> fromRawValue(int rawValue) const {
        if (rawValue < 0 || rawValue >= static_cast<int>(table().definitions.size())) return std::nullopt;
        return static_cast<Pose>(rawValue);
    }
    const PersonalityPoseDefinition& definition(Pose pose) const { return table().definition(static_cast<int>(pose)); }
    const std::string& assetStem(Pose pose) const { return definition(pose).assetStem; }
    // None for a still pose.
    std::optional<int> clipFrameCount(Pose pose) const {
        const int count = definition(pose).clipFrameCount;
        if (count <= 0) return std::nullopt;
        return count;
    }
    std::vector<std::string> clipFrameStems(Pose pose) const { return definition(pose).clipFrameStems(); }
    // The weighted ambient choice, never `excluding`; the first pose when nothing is left.
    Pose selectAmbient(std::optional<Pose> excluding, double randomUnit) const {
        std::optional<int> excluded;
        if (excluding) excluded = static_cast<int>(*excluding);
        return static_cast<Pose>(PersonalityPenguinDesign::selectAmbient(table().ambientRoster, excluded, randomUnit,
                                                                         table().firstPose));
    }
};

// The ten personality-penguin values of a species whose non-finite pose cooldown becomes
// `NonFiniteCooldown` seconds.
template <int NonFiniteCooldown>
struct PersonalityPenguinSpeciesTuning : PersonalityPenguinTuning {
    PersonalityPenguinSpeciesTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                                    double airDragPerSecond, double walkFrameDuration, double personalityPoseDuration,
                                    double personalityClipFrameDuration, double personalityCooldown,
                                    int personalityEveryNthIdle)
        : PersonalityPenguinTuning(gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond,
                                   walkFrameDuration, personalityPoseDuration, personalityClipFrameDuration,
                                   personalityCooldown, personalityEveryNthIdle, NonFiniteCooldown) {}
};

// The shared penguin machine seen through a species' pose enumeration.
template <class Pose>
class PersonalityPenguinSpeciesModel : public PersonalityPenguinModel {
public:
    Pose personalityPose() const { return static_cast<Pose>(personalityPoseRaw()); }
    std::optional<Pose> lastPersonalityPose() const {
        const auto last = lastPersonalityPoseRaw();
        return last ? poses_.fromRawValue(*last) : std::nullopt;
    }
    // Only the poses with clip frames.
    bool startPersonalityClip(Pose pose) { return startPersonalityClipRaw(static_cast<int>(pose)); }

protected:
    PersonalityPenguinSpeciesModel(PersonalityPenguinPoses<Pose> poses, const PersonalityPenguinTuning& tuning,
                                   PeekRule peekRule, std::optional<double> initialFacing,
                                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
        : PersonalityPenguinModel(tuning, poses.table(), peekRule, initialFacing, std::move(activityPolicy),
                                  std::move(randomUnit)),
          poses_(poses) {}

    bool start(Pose pose) { return startPersonality(static_cast<int>(pose)); }

private:
    PersonalityPenguinPoses<Pose> poses_;
};

}  // namespace glimmets
