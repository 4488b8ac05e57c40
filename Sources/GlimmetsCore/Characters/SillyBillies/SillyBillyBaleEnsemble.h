#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Characters/SillyBillies/SillyBillyGroupGag.h"

namespace glimmets {

// The hay-bale ensemble: when at least three idle goats stand by a hay bale, the one nearest to it
// faints and the others near it turn to look, for a moment; then the desktop rests a long while.
// Screen points, y up; `floorX` is the centre of a goat's panel or of the bale, `floorY` its bottom.
namespace SillyBillyBaleEnsemble {

inline constexpr auto& floorGoatSpeciesIDs = SillyBillyGroupGag::floorGoatSpeciesIDs;
inline constexpr int minimumIdleGoats = 3;
inline constexpr double horizontalReach = 220;  // exclusive
inline constexpr double floorYTolerance = 48;   // inclusive
inline constexpr double cooldown = 90;          // seconds between the starts of two beats on one desktop
inline constexpr double acknowledgeDuration = 0.6;

constexpr bool isFloorGoat(std::string_view speciesID) { return SillyBillyGroupGag::isFloorGoat(speciesID); }

struct GoatFrame {
    SillyBillyGoatID id;
    std::string speciesID;
    double floorX = 0;
    double floorY = 0;
    bool isIdle = false;     // in its idle state and not held
    bool isGrabbed = false;  // dragged, held, or in its grabbed state
    bool isMidBale = false;  // busy with its own hay-bale act (Biscuit)

    bool operator==(const GoatFrame&) const = default;
};

struct BaleFrame {
    std::string id;
    double floorX = 0;
    double floorY = 0;

    bool operator==(const BaleFrame&) const = default;
};

struct Beat {
    std::string desktopID;
    std::string baleID;
    SillyBillyGoatID faintingGoatID;
    std::vector<SillyBillyGoatID> acknowledgingGoatIDs;  // in the order of the goat frames

    // The fainting goat, then the acknowledging ones.
    std::vector<SillyBillyGoatID> participantIDs() const;
    bool operator==(const Beat&) const = default;
};

struct Acknowledgement {
    SillyBillyGoatID goatID;
    // The fainting goat's floorX minus this goat's; never 0. Positive: face right.
    double horizontalDirection = 0;

    bool operator==(const Acknowledgement&) const = default;
};

struct Step {
    std::optional<SillyBillyGoatID> beginFaintGoatID;
    std::vector<Acknowledgement> acknowledgements;

    static const Step quiet;
    bool operator==(const Step&) const = default;
};

}  // namespace SillyBillyBaleEnsemble

// The beat in progress and when each desktop last had one. Owned by the ensemble's coordinator, which
// builds the frames once per world pass, calls `consider` and carries out the step on the goats.
class SillyBillyBaleEnsembleSession {
public:
    using GoatFrame = SillyBillyBaleEnsemble::GoatFrame;
    using BaleFrame = SillyBillyBaleEnsemble::BaleFrame;
    using Beat = SillyBillyBaleEnsemble::Beat;
    using Step = SillyBillyBaleEnsemble::Step;

    SillyBillyBaleEnsembleSession() = default;

    // One pass of the rules; `now` is in seconds on a monotonic clock. A quiet pass does not allocate.
    Step consider(std::string_view desktopID, double now, std::span<const GoatFrame> goats,
                  std::span<const BaleFrame> bales, bool reducedMotion);
    // The faint the last step asked for did not begin: the start is taken back, cooldown included.
    // Only right after the `consider` that started the beat; later it does nothing.
    void faintDidNotBegin();

    const std::optional<Beat>& activeBeat() const { return activeBeat_; }
    double acknowledgeUntil() const { return acknowledgeUntil_; }
    const std::map<std::string, double, std::less<>>& lastFiredAt() const { return lastFiredAt_; }
    bool startIsRefusable() const { return startIsRefusable_; }

    bool operator==(const SillyBillyBaleEnsembleSession&) const = default;

private:
    std::optional<Beat> activeBeat_;
    double acknowledgeUntil_ = 0;
    std::map<std::string, double, std::less<>> lastFiredAt_;
    bool startIsRefusable_ = false;
};

}  // namespace glimmets
