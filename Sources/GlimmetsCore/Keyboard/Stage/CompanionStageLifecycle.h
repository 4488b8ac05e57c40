#pragma once

#include "CompanionStageDescriptor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace glimmets {

enum class CompanionStagePhase : std::uint8_t { absent, deploying, presented, suspended, tearingDown };

inline constexpr std::array<CompanionStagePhase, 5> allCompanionStagePhases{
    CompanionStagePhase::absent, CompanionStagePhase::deploying, CompanionStagePhase::presented,
    CompanionStagePhase::suspended, CompanionStagePhase::tearingDown};

// Work begun for one deployment; it goes stale once the stage is torn down or the deployment aborted.
struct CompanionStageWorkToken {
    std::uint64_t generation = 0;

    bool operator==(const CompanionStageWorkToken&) const = default;
};

// The phase of one companion stage, and a generation that every teardown or abort advances so that work
// begun before it can no longer present the stage. Shared by reference between the stage's owner and the
// hooks it installs; main thread only, no lock.
class CompanionStageLifecycle final {
public:
    explicit CompanionStageLifecycle(CompanionStageID id) : id_(std::move(id)) {}
    CompanionStageLifecycle(const CompanionStageLifecycle&) = delete;
    CompanionStageLifecycle& operator=(const CompanionStageLifecycle&) = delete;

    const CompanionStageID& id() const { return id_; }
    CompanionStagePhase phase() const { return phase_; }
    std::uint64_t workGeneration() const { return generation_; }

    // A token of the current generation. An absent or deploying stage is deploying afterwards; a stage
    // in any other phase keeps it.
    CompanionStageWorkToken beginDeploy();
    // A deploying stage becomes presented and `onPresented` is called (it stays installed), given the
    // current token or none. A stale token, or any other phase, changes nothing.
    void markPresented(std::optional<CompanionStageWorkToken> token = std::nullopt);
    // Drops a pending deployment: absent with the next generation, `onPresented` removed. Nothing when
    // already absent.
    void abortDeploy();
    // The user grabbed a presented stage: it is suspended.
    void requestDirectManipulationInterrupt();
    void beginTeardown();
    // Always: absent with the next generation, `onPresented` removed.
    void teardown();

    // The token is of the current generation and the stage is not absent.
    bool isValid(const CompanionStageWorkToken& token) const;

    // Called each time the stage becomes presented.
    std::function<void()> onPresented;

private:
    CompanionStageID id_;
    CompanionStagePhase phase_ = CompanionStagePhase::absent;
    std::uint64_t generation_ = 0;
};

}  // namespace glimmets
