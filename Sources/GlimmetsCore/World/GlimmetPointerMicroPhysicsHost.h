#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetPointerMicroPhysicsTracker.h"
#include "Motion/GlimmetPointerRelationClassifier.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace glimmets {

// One creature that is interested in the pointer this frame.
struct GlimmetPointerMicroPhysicsParticipant {
    std::uint64_t identity = 0;  // the creature host's participant id
    DesktopRect bodyFrame;       // desktop coordinates

    bool operator==(const GlimmetPointerMicroPhysicsParticipant&) const = default;
};

// One frame of pointer physics: the sample, each participant's relation to the pointer, and the
// participants whose contact region the pointer swept into since the previous sample.
struct GlimmetPointerMicroPhysicsWorldFrame {
    GlimmetPointerMicroPhysicsSample sample;
    std::unordered_map<std::uint64_t, GlimmetPointerRelation> relations;
    std::unordered_set<std::uint64_t> contactCrossings;

    bool operator==(const GlimmetPointerMicroPhysicsWorldFrame&) const = default;
};

// Turns the pointer into one sample per frame and classifies it against the interested creatures.
// The pointer position, the time and the screen-topology token come from providers, so the running
// application hands it the frame's single pointer reading and tests hand it scripted ones.
class GlimmetPointerMicroPhysicsHost {
public:
    struct Providers {
        std::function<DesktopPoint()> position;
        std::function<double()> timestamp;
        std::function<std::uint64_t()> continuityToken;
    };

    static GlimmetPointerMicroPhysicsTuning defaultTuning();
    static GlimmetPointerRelationTuning defaultRelationTuning();

    explicit GlimmetPointerMicroPhysicsHost(Providers providers);

    // At most once per frame. None when nobody is interested (the tracker then forgets its run, and
    // the pointer is not read at all) or when the pointer or the time is not finite.
    std::optional<GlimmetPointerMicroPhysicsWorldFrame> capture(
        std::span<const GlimmetPointerMicroPhysicsParticipant> participants);
    // The next sample starts a new continuous run.
    void reset() { tracker.reset(); }

    GlimmetPointerMicroPhysicsTracker tracker;
    GlimmetPointerRelationTuning relationTuning;

private:
    Providers providers_;
};

}  // namespace glimmets
