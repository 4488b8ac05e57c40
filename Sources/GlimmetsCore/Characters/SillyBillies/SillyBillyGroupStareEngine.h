#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Characters/SillyBillies/SillyBillyGroupGag.h"

namespace glimmets {

struct SillyBillyGroupStareGoat {
    SillyBillyGoatID id;
    std::string speciesID;
    double x = 0;             // centre of the panel, screen points
    bool isIdle = false;      // in its idle state and not held
    bool isGrabbed = false;   // held by the user or in its grabbed state
    bool isFainting = false;  // in its fainting state and not held

    bool operator==(const SillyBillyGroupStareGoat&) const = default;
};

struct SillyBillyGroupStareFace {
    SillyBillyGoatID starerID;
    // The stare's targetX minus this goat's x; never 0. Positive: face right.
    double horizontalDirection = 0;

    bool operator==(const SillyBillyGroupStareFace&) const = default;
};

struct SillyBillyGroupStare {
    std::vector<SillyBillyGoatID> starerIDs;
    SillyBillyGoatID targetID;
    double targetX = 0;  // where the target lay when the stare began
    double remaining = 0;
    // One per starer that does not stand at targetX, in the order of starerIDs.
    std::vector<SillyBillyGroupStareFace> faces;

    bool operator==(const SillyBillyGroupStare&) const = default;
};

// The group stare: when a goat falls into its faint, up to five idle goats turn toward it at once and
// stare for a little over a second. Ticked once per world pass by the group-stare coordinator with
// every goat; picking the fallen goat up or its going away ends the stare, a goat that stops standing
// idle drops out of it.
class SillyBillyGroupStareEngine {
public:
    static constexpr auto& speciesIDs = SillyBillyGroupGag::floorGoatSpeciesIDs;
    static constexpr double minimumDuration = 0.8;
    static constexpr double maximumDuration = 1.4;
    static constexpr double duration = 1.1;
    static constexpr int maximumStarers = 5;

    SillyBillyGroupStareEngine() = default;

    // One step; the stare that runs after it (the same as `active()`), or null. A step that starts no
    // stare and has none running does not allocate once the fallen goats have been seen.
    const SillyBillyGroupStare* tick(std::span<const SillyBillyGroupStareGoat> goats, double deltaTime,
                                     bool reducedMotion);
    // The goat leaves the gag: its going away or being picked up ends a stare at it, and takes it out of
    // the starers otherwise.
    void interrupt(std::string_view goatID);

    const SillyBillyGroupStare* active() const { return active_ ? &*active_ : nullptr; }
    // The ids fallen at the previous tick, sorted, each once.
    const std::vector<SillyBillyGoatID>& previouslyFallen() const { return previouslyFallen_; }

    bool operator==(const SillyBillyGroupStareEngine&) const = default;

private:
    bool wasFallen(std::string_view id) const;
    void rememberFallen(std::span<const SillyBillyGroupStareGoat> goats);
    const SillyBillyGroupStare* continueStare(std::span<const SillyBillyGroupStareGoat> goats, double step);
    const SillyBillyGroupStare* beginStare(std::span<const SillyBillyGroupStareGoat> goats, double step);

    std::optional<SillyBillyGroupStare> active_;
    std::vector<SillyBillyGoatID> previouslyFallen_;
};

}  // namespace glimmets
