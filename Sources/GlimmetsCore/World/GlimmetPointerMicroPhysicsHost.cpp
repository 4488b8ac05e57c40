/*
 * Each frame, reads the three providers, feeds them to the tracker, and classifies the resulting
 * sample against each participant's body frame. A relation is recorded for every participant. A
 * contact crossing is recorded only when the sample is continuous with a previous position and the
 * segment from there enters the contact region from outside. An empty participant list resets the
 * tracker before any provider is read.
 */
#include "World/GlimmetPointerMicroPhysicsHost.h"

#include "Motion/MotionMath.h"

namespace glimmets {

GlimmetPointerMicroPhysicsTuning GlimmetPointerMicroPhysicsHost::defaultTuning() {
    return GlimmetPointerMicroPhysicsTuning(0.001, 0.25, 1600, 6000, 0.45);
}

GlimmetPointerRelationTuning GlimmetPointerMicroPhysicsHost::defaultRelationTuning() {
    return GlimmetPointerRelationTuning(4, 28);
}

GlimmetPointerMicroPhysicsHost::GlimmetPointerMicroPhysicsHost(Providers providers)
    : tracker(defaultTuning()), relationTuning(defaultRelationTuning()), providers_(std::move(providers)) {}

std::optional<GlimmetPointerMicroPhysicsWorldFrame> GlimmetPointerMicroPhysicsHost::capture(
    std::span<const GlimmetPointerMicroPhysicsParticipant> participants) {
    // The reset comes first, so the next non-empty frame starts a new run.
    if (participants.empty()) {
        tracker.reset();
        return std::nullopt;
    }
    const DesktopPoint position = providers_.position();
    const double timestamp = providers_.timestamp();
    const std::uint64_t token = providers_.continuityToken();
    const auto sample = tracker.sample(position, timestamp, token);
    // The providers have already been read at this point, even when the tracker yields no sample.
    if (!sample) return std::nullopt;

    GlimmetPointerMicroPhysicsWorldFrame frame;
    frame.sample = *sample;
    frame.relations.reserve(participants.size());
    frame.contactCrossings.reserve(participants.size());
    for (const auto& participant : participants) {
        // Participants that share an identity share one map entry, and the later one overwrites
        // the earlier.
        frame.relations[participant.identity] =
            GlimmetPointerRelationClassifier::classify(sample->position, participant.bodyFrame, relationTuning);
        if (!sample->isContinuous || !sample->previousPosition) continue;
        const DesktopPoint from = *sample->previousPosition;
        const auto region = GlimmetPointerRelationClassifier::contactRegion(participant.bodyFrame, relationTuning);
        // A pointer that started inside the region is not counted as a crossing, even when its
        // segment meets the region. Without a region, `restedInside` is false and the segment test
        // alone decides.
        const bool restedInside = region && motion::contains(*region, from);
        if (!restedInside && GlimmetPointerRelationClassifier::segmentIntersectsContactRegion(
                                 from, sample->position, participant.bodyFrame, relationTuning)) {
            frame.contactCrossings.insert(participant.identity);
        }
    }
    return frame;
}

}  // namespace glimmets
