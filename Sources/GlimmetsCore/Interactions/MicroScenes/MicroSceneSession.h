#pragma once

#include "MicroSceneID.h"
#include "MicroSceneProgress.h"
#include "MicroSceneTerminal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

enum class MicroScenePhase : std::uint8_t {
    idle,       // no scene; the only phase a scene can begin from
    preparing,  // live; entered by nothing yet, but every check counts it as running
    active,     // live; the scene is playing
    terminal,   // ended (completed or cancelled), waiting to be reset
};

std::string_view toString(MicroScenePhase phase);
// Exact, case-sensitive.
std::optional<MicroScenePhase> microScenePhaseFromString(std::string_view rawValue);

// Participant keys as scenes hold them: each trimmed of white space and newlines, blank ones dropped,
// order and duplicates kept.
std::vector<std::string> microSceneParticipantKeys(const std::vector<std::string>& rawKeys);

// The one scene that may run: what it is, who is in it, how far it has played and how it ended. Knows
// nothing of windows; its owner drives it.
class MicroSceneSession {
public:
    bool begin(const MicroSceneID& sceneID, const std::vector<std::string>& participantIDs, double duration,
               std::string phaseName);
    // Negative and non-finite steps are ignored; reaching the duration completes the scene.
    void advance(double deltaTime);
    // A scene completed early jumps to its full duration.
    void complete();
    // Elapsed time stays; only the first ending of a scene is recorded.
    void cancel(MicroSceneCancelReason reason);
    // Back to the initial value, the generation kept. Only from `terminal`.
    void resetAfterTerminal();

    const std::optional<MicroSceneID>& sceneID() const { return sceneID_; }
    MicroScenePhase phase() const { return phase_; }
    const std::vector<std::string>& participantIDs() const { return participantIDs_; }
    const std::string& phaseName() const { return phaseName_; }
    double elapsed() const { return elapsed_; }
    double duration() const { return duration_; }
    const std::optional<MicroSceneTerminal>& terminal() const { return terminal_; }
    // Scenes begun by this value, wrapping around; tells one run from the next.
    std::uint64_t generation() const { return generation_; }

    bool isLive() const { return phase_ == MicroScenePhase::preparing || phase_ == MicroScenePhase::active; }
    bool isTerminal() const { return phase_ == MicroScenePhase::terminal; }
    // 0 … 1; a completed scene is always 1.
    double normalizedProgress() const;

    // Smooth-step of x clamped to [0, 1] (not a number counts as 0).
    static constexpr double easedProgress(double x) { return MicroSceneProgress::smoothStep(x); }

    bool operator==(const MicroSceneSession&) const = default;

private:
    std::optional<MicroSceneID> sceneID_;
    MicroScenePhase phase_ = MicroScenePhase::idle;
    std::vector<std::string> participantIDs_;
    std::string phaseName_ = "idle";
    double elapsed_ = 0;
    double duration_ = 0;
    std::optional<MicroSceneTerminal> terminal_;
    std::uint64_t generation_ = 0;
};

}  // namespace glimmets
