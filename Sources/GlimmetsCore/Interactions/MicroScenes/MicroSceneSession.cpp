/*
 * Drives the one scene through its phases: begin moves idle to active, advance adds time until the
 * duration completes it, complete or cancel records the single ending, and resetAfterTerminal
 * returns to idle with the generation kept. Each mutator checks the phase first and silently
 * ignores calls made in the wrong one. Participant keys are normalized here for both the session
 * and the reservation budget.
 */
#include "MicroSceneSession.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

constexpr RawValueNames<MicroScenePhase, 4> phaseNames{"idle", "preparing", "active", "terminal"};

}  // namespace

std::string_view toString(MicroScenePhase phase) { return rawValueOf(phaseNames, phase); }

std::optional<MicroScenePhase> microScenePhaseFromString(std::string_view rawValue) {
    return caseForRawValue(phaseNames, rawValue);
}

std::vector<std::string> microSceneParticipantKeys(const std::vector<std::string>& rawKeys) {
    std::vector<std::string> keys;
    keys.reserve(rawKeys.size());
    for (const std::string& raw : rawKeys) {
        std::string key = trimmingWhitespaceAndNewlines(raw);
        // {" a ", "", "a"} becomes {"a", "a"}; duplicates are left for the reservation budget to
        // refuse.
        if (!key.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

bool MicroSceneSession::begin(const MicroSceneID& sceneID, const std::vector<std::string>& participantIDs,
                              double duration, std::string phaseName) {
    // A terminal session must be reset first; preparing and active refuse too.
    if (phase_ != MicroScenePhase::idle) return false;
    // The negated test also rejects NaN.
    if (!std::isfinite(duration) || !(duration > 0)) return false;
    std::vector<std::string> keys = microSceneParticipantKeys(participantIDs);
    if (keys.empty()) return false;

    // Counted only once every check has passed, so a refused begin leaves the generation alone.
    ++generation_;
    sceneID_ = sceneID;
    participantIDs_ = std::move(keys);
    duration_ = duration;
    elapsed_ = 0;
    phaseName_ = std::move(phaseName);
    terminal_.reset();
    phase_ = MicroScenePhase::active;
    return true;
}

void MicroSceneSession::advance(double deltaTime) {
    if (!isLive() || !std::isfinite(deltaTime) || deltaTime < 0) return;
    elapsed_ += deltaTime;
    // Example: duration 2 with steps 1.5 and 0.7 reaches 2.2 and completes; complete keeps 2.2
    // because it only ever raises elapsed.
    if (duration_ <= elapsed_) complete();
}

void MicroSceneSession::complete() {
    if (!isLive()) return;
    elapsed_ = std::max(elapsed_, duration_);
    terminal_ = MicroSceneTerminal::completed();
    phase_ = MicroScenePhase::terminal;
    phaseName_ = "completed";
}

void MicroSceneSession::cancel(MicroSceneCancelReason reason) {
    // A scene that has already ended is ignored, so a cancel after completion, or a second cancel,
    // keeps the first ending.
    if (!isLive()) return;
    terminal_ = MicroSceneTerminal::cancelled(reason);
    phase_ = MicroScenePhase::terminal;
    phaseName_ = "cancelled";
}

void MicroSceneSession::resetAfterTerminal() {
    if (!isTerminal()) return;
    const std::uint64_t kept = generation_;
    *this = MicroSceneSession();
    generation_ = kept;
}

double MicroSceneSession::normalizedProgress() const {
    if (phase_ == MicroScenePhase::idle) return 0;
    if (isTerminal() && terminal_ && terminal_->isCompleted()) return 1;
    if (!(duration_ > 0)) return 0;
    const double ratio = elapsed_ / duration_;
    if (std::isnan(ratio)) return 0;
    return std::clamp(ratio, 0.0, 1.0);
}

}  // namespace glimmets
