// The real observation hub with the real Astronomer: an event is watched to its end and logged, and an
// observer the user or another creature takes away loses its event.

#include "Characters/Astronomer/AstronomerModel.h"

#include "../../Runtime/Interaction/InteractionTestSupport.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "WorldObjects/SpaceActivityLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace glimmets {
namespace {

using testsupport::FakeParticipant;

// A host without a window whose creature is an Astronomer.
class AstronomerHost : public FakeParticipant {
public:
    // The host is 220 × 100 at x 100, y 0.
    AstronomerHost() : FakeParticipant("astronomer", DesktopRect{100, 0, 220, 100}) {}
    GlimmetBehavior& behavior() const override { return astronomer; }
    // mutable because behavior() is const yet must hand out a modifiable model. Its callables
    // return constants, so runs repeat.
    mutable AstronomerModel astronomer{{}, [] { return 0.99; }, [] { return 100.0; }};
};

// Only the id and importance vary; kind, category and the remaining arguments are fixed for every
// test event.
GlimmetWorldObservationEvent meteor(std::string id, int importance) {
    return GlimmetWorldObservationEvent(std::move(id), GlimmetObservationKind{"meteor"},
                                        GlimmetObservationCategory::space, std::nullopt, std::nullopt, importance, 30);
}

// A single 60 Hz frame whose only participant is this host, so the hub can assign no other
// observer.
GlimmetWorldFrameContext frame(const std::shared_ptr<AstronomerHost>& host) {
    GlimmetWorldFrameContext context;
    context.deltaTime = 1.0 / 60;
    context.participants.push_back(host);
    return context;
}

}  // namespace

// The activity log is global and is cleared first. The event is assigned on the first pass. The
// loop then steps the Astronomer before each pass for at most 6 s, stopping once the hub drops the
// session. Finishing must pass through the excited state, log exactly one completion, and leave
// the model's completed id taken by the hub.
TEST(AstronomerObservationHub, APostedEventIsWatchedToItsEndAndLogged) {
    SpaceActivityLog::reset();
    GlimmetWorldObservationHub hub;
    auto host = std::make_shared<AstronomerHost>();
    hub.post(meteor("perseid", 80));
    hub.runPass(frame(host));
    ASSERT_EQ(host->astronomer.activeObservationEventID(), "perseid");
    EXPECT_EQ(host->astronomer.state(), AstronomerState::aligningTelescope);

    bool excited = false;
    for (int i = 0; i < 60 * 6 && hub.hasSession("perseid"); ++i) {
        host->astronomer.step(1.0 / 60);
        excited = excited || host->astronomer.state() == AstronomerState::excited;
        hub.runPass(frame(host));
    }
    EXPECT_TRUE(excited);
    EXPECT_FALSE(hub.hasSession("perseid"));
    EXPECT_TRUE(hub.rememberedCompleted("perseid"));
    EXPECT_EQ(SpaceActivityLog::recordedEvents(),
              std::vector{SpaceActivityEvent::observationCompleted("perseid", "meteor")});
    EXPECT_EQ(host->astronomer.completedObservationEventID(), std::nullopt);  // taken by the hub
}

// Each take-away follows one step, so the observation has already begun. After the next pass the
// Astronomer must be idle with no event and no assignment. The session must survive, waiting for
// another observer.
TEST(AstronomerObservationHub, AHiddenDraggedOrMagnetHeldObserverLosesItsEvent) {
    const std::vector<std::pair<const char*, std::function<void(AstronomerHost&)>>> takeAways{
        {"hidden", [](AstronomerHost& h) { h.visible = false; }},
        {"dragged", [](AstronomerHost& h) { h.dragging = true; }},
        {"held by the magnet", [](AstronomerHost& h) { h.heldByAnotherCreature = true; }},
    };
    for (const auto& [why, takeAway] : takeAways) {
        GlimmetWorldObservationHub hub;
        auto host = std::make_shared<AstronomerHost>();
        hub.post(meteor("comet", 40));
        hub.runPass(frame(host));
        ASSERT_EQ(host->astronomer.activeObservationEventID(), "comet") << why;
        host->astronomer.step(1.0 / 60);
        takeAway(*host);
        hub.runPass(frame(host));
        EXPECT_EQ(host->astronomer.activeObservationEventID(), std::nullopt) << why;
        EXPECT_EQ(host->astronomer.state(), AstronomerState::idle) << why;
        EXPECT_FALSE(hub.assignedObserver("comet")) << why;
        EXPECT_TRUE(hub.hasSession("comet")) << why;  // waiting for another observer
    }
}

}  // namespace glimmets
