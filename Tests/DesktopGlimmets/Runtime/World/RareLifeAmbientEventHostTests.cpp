// The rare-life host between the director and the creatures, with stand-in creatures whose models
// play the solo beats: the pass order, who is offered, how a started beat is watched to its end,
// reactive encounters, teardown and the diagnostics line.

#include "App/GlimmetRosterWorldHooks.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Foundation/Log.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "World/RareLifeEncounterPilot.h"
#include "World/RareLifeSoloPilot.h"

#include "../Interaction/InteractionTestSupport.h"
#include "StubRareLifeBeatModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using Kind = RareLifeDecisionOutcome::Kind;

namespace {

using UFOModel = StubUFOThoughtModel<StillBehavior>;
using CheckNoticedModel = StubCheckNoticedModel<StillBehavior>;
using DuckGagModel = StubDuckGagModel<StillBehavior>;
using ReadingModel = StubReadingSequenceModel<StillBehavior>;

// The default decision window: a frame this long closes it.
constexpr double windowFrame = RareLifeAmbientEventDirector::defaultDecisionInterval;
// The default step of frame(): one frame at 60 Hz. In these tests it advances a pass without
// closing the decision window on its own, so a started beat is watched across several such frames.
constexpr double shortFrame = 1.0 / 60;

struct World {
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    std::vector<std::string> journal;
    RareLifeAmbientEventHost host{[this] {
        journal.push_back("mode");
        return mode;
    }};
    // Shared pointers: each frame context copies them, so a participant lives on after it leaves
    // this list for as long as some context still holds it.
    std::vector<std::shared_ptr<FakeParticipant>> creatures;

    // The default StillBehavior makes a creature that offers no beat, which keeps a visible
    // participant in play without adding a candidate.
    template <class Model = StillBehavior>
    Model& add(const std::string& storeId) {
        // The reference is taken before ownership moves into the participant; it stays valid while
        // that participant stays in creatures or in a context that holds it.
        auto model = std::make_unique<Model>();
        Model& made = *model;
        creatures.push_back(std::make_shared<FakeParticipant>(storeId, DesktopRect{0, 0, 104, 80}, std::move(model)));
        return made;
    }
    // at() throws on an index past the end instead of reading out of range.
    FakeParticipant& creature(std::size_t index) { return *creatures.at(index); }

    // Built afresh on each call from the current creatures, so removing one here takes effect from
    // the next frame; the last member is left empty.
    GlimmetWorldFrameContext context(double deltaTime) const {
        return {deltaTime, {creatures.begin(), creatures.end()}, std::nullopt};
    }
    // One pass of the host, then the director's latest outcome. Tests read it before running the
    // next pass.
    const RareLifeDecisionOutcome& frame(double deltaTime = shortFrame) {
        host.runPass(context(deltaTime));
        return host.director().lastOutcome();
    }
    // The candidates gathered by the last pass, in the order the director holds them.
    const std::vector<AmbientEventCandidate>& offered() const { return host.director().pendingCandidates(); }
};

// The runtime lines written while it lives, with the metrics on.
struct RuntimeLogCapture {
    std::vector<std::string> lines;
    // Metrics are reset before being enabled, so the diagnostics line reflects only what happens
    // while the capture lives.
    RuntimeLogCapture() {
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeMetrics::setEnabled(true);
        // Each line is stored as "component: message", the form rareLifeLine looks for.
        setLogSink([this](std::string_view component, std::string_view message) {
            lines.push_back(std::string(component) + ": " + std::string(message));
        });
    }
    // The sink is emptied and the metrics are reset, so later tests neither write into this
    // destroyed object nor inherit its counters.
    ~RuntimeLogCapture() {
        setLogSink({});
        GlimmetRuntimeMetrics::reset();
    }
};

// A stand-in host around the real Mopson model; his draws refuse every roll of his own.
struct MopsonParticipant : FakeParticipant {
    // mutable because behavior() is const yet must hand out a model that the host and the test
    // change.
    mutable MopsonModel mopson{MopsonTuning{}, [] { return 0.99; }};
    MopsonParticipant() : FakeParticipant("mopson", DesktopRect{0, 0, 104, 80}) {}
    // The host sees the real model instead of the one a FakeParticipant would otherwise carry.
    GlimmetBehavior& behavior() const override { return mopson; }
};

// The first captured line from the rare-life component, or nothing. rfind with position 0 matches
// only at the start, so this is a prefix test.
std::optional<std::string> rareLifeLine(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        if (line.rfind("GlimmetRareLife: ", 0) == 0) return line;
    }
    return std::nullopt;
}

}  // namespace

TEST(RareLifeAmbientEventHost, APassEndsOverBeatsReadsTheModeGathersThenStarts) {
    World world;
    // The first full window starts the duck, so it is a running beat when the second pass begins.
    DuckGagModel& duck = world.add<DuckGagModel>("mopson");
    ASSERT_EQ(world.frame(windowFrame).kind, Kind::started);
    UFOModel& ufo = world.add<UFOModel>("duvived");
    // The journals are hooked up and cleared only after that first start, so they record just the
    // second pass.
    ufo.beat.journal = duck.beat.journal = &world.journal;
    world.journal.clear();

    const auto& outcome = world.frame(windowFrame);
    EXPECT_EQ(outcome.kind, Kind::started);
    EXPECT_EQ(outcome.eventID, "duvived.ufoThought");
    // The order within a pass: the running duck is checked for liveness first, then the mode is
    // read, then every creature is asked to offer (the running duck too), and only then is the
    // chosen beat started.
    EXPECT_EQ(world.journal,
              (std::vector<std::string>{"live? duck", "mode", "offer? duck", "offer? ufo", "start ufo"}));
}

TEST(RareLifeAmbientEventHost, WithNoVisibleCreatureNothingIsOfferedAdvancedOrStarted) {
    World world;
    UFOModel& ufo = world.add<UFOModel>("duvived");
    // The only creature is hidden, so none is in play.
    world.creature(0).visible = false;
    world.frame(shortFrame);
    for (int i = 0; i < 3; ++i) {
        // With nobody visible, the director stays inactive and neither its window nor its session
        // clock moves, however long the frames are.
        EXPECT_EQ(world.frame(windowFrame).kind, Kind::waitingForDecisionWindow);
        EXPECT_FALSE(world.host.director().isSimulationActive());
        EXPECT_DOUBLE_EQ(world.host.director().accumulatedTowardDecision(), 0);
        EXPECT_EQ(world.host.director().lastSubmittedCandidateCount(), 0);
        EXPECT_DOUBLE_EQ(world.host.director().sessionClock(), 0);
    }
    EXPECT_EQ(ufo.beat.starts, 0);

    // A visible creature that offers nothing is enough to run the window.
    world.add("paratrooper");
    // The first visible creature starts the window: 5 s accumulate.
    world.frame(5);
    EXPECT_TRUE(world.host.director().isSimulationActive());
    EXPECT_DOUBLE_EQ(world.host.director().accumulatedTowardDecision(), 5);
    // 5 + (window − 5) closes the window exactly; the hidden UFO is still not offered, so the
    // outcome has no candidates.
    EXPECT_EQ(world.frame(windowFrame - 5).kind, Kind::noCandidates);
    EXPECT_EQ(ufo.beat.starts, 0);
}

TEST(RareLifeAmbientEventHost, TheActivityModeIsReadOnEveryPass) {
    World world;
    world.add("paratrooper");
    for (const auto mode : {GlimmetActivityMode::quiet, GlimmetActivityMode::playful, GlimmetActivityMode::normal}) {
        world.mode = mode;
        world.frame();
        EXPECT_EQ(world.host.director().activityMode(), mode);
    }
    // Quiet allows no major encounter; the director learns the mode before deciding the offer.
    world.mode = GlimmetActivityMode::quiet;
    int starts = 0;
    // Refused under quiet mode before any start, so the start callback never runs.
    EXPECT_FALSE(world.host.admitReactiveOffer(RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate("zeviriz", 1),
                                               [&] { return ++starts, true; }));
    EXPECT_EQ(world.host.director().activityMode(), GlimmetActivityMode::quiet);
    EXPECT_EQ(starts, 0);
}

TEST(RareLifeAmbientEventHost, CreaturesOutOfPlayAreNeverOffered) {
    struct Case {
        const char* name;
        // A plain function pointer: the captureless lambdas below convert to it.
        void (*set)(FakeParticipant&);
    };
    const std::vector<Case> cases = {
        {"hidden", [](FakeParticipant& p) { p.visible = false; }},
        {"paused by photo mode", [](FakeParticipant& p) { p.photoPaused = true; }},
        {"dragged", [](FakeParticipant& p) { p.dragging = true; }},
        {"hidden for an interaction", [](FakeParticipant& p) { p.suppressed = true; }},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so one case's state cannot leak into the next.
        World world;
        world.add("paratrooper");  // keeps the simulation active
        UFOModel& ufo = world.add<UFOModel>("duvived");
        // Index 1 is the UFO creature, the only one with a beat to offer.
        c.set(world.creature(1));
        world.frame();
        EXPECT_TRUE(world.offered().empty()) << c.name;
        EXPECT_EQ(world.frame(windowFrame).kind, Kind::noCandidates) << c.name;
        EXPECT_EQ(ufo.beat.starts, 0) << c.name;
    }
}

TEST(RareLifeAmbientEventHost, EachSpeciesOffersOnceFromItsFirstEligibleCreature) {
    World world;
    world.add("paratrooper");
    UFOModel& busy = world.add<UFOModel>("duvived-busy");
    // The first duvived creature declines, so the offer passes to the next of its species.
    busy.beat.offers = false;
    world.add<UFOModel>("duvived-first");
    world.add<UFOModel>("duvived-second");
    world.add<ReadingModel>("doveva");
    world.add<DuckGagModel>("mopson");
    world.frame();
    // One candidate per species: duvived-second is left out because duvived-first already offered,
    // and the busy one offered nothing.
    EXPECT_EQ(world.offered(), (std::vector<AmbientEventCandidate>{
                                   RareLifeSoloPilot::duvivedUFOThoughtCandidate("duvived-first"),
                                   RareLifeSoloPilot::dovevaReadingSequenceCandidate("doveva"),
                                   RareLifeSoloPilot::mopsonDuckGagCandidate("mopson"),
                               }));
    EXPECT_EQ(world.host.director().lastSubmittedCandidateCount(), 3);
}

TEST(RareLifeAmbientEventHost, TheChosenBeatStartsOnItsCreatureAndCompletesWhenItIsOver) {
    World world;
    world.add("paratrooper");
    DuckGagModel& duck = world.add<DuckGagModel>("mopson");
    // The short frame gathers offers but does not close the window, so nothing starts and the
    // creature is not synced.
    world.frame();
    EXPECT_EQ(world.creature(1).syncs, 0);

    const auto& outcome = world.frame(windowFrame);
    ASSERT_EQ(outcome.kind, Kind::started);
    EXPECT_EQ(outcome.eventID, "mopson.duckGag");
    EXPECT_EQ(duck.beat.starts, 1);
    EXPECT_EQ(world.creature(1).syncs, 1) << "the duck shows on the frame it starts";
    EXPECT_EQ(world.host.liveSessionEventIDs(), std::vector<std::string>{"mopson.duckGag"});

    // While the beat reports itself live, each pass keeps its session and counts it as one active
    // minor event.
    for (int i = 0; i < 3; ++i) world.frame();
    EXPECT_EQ(world.host.liveSessionEventIDs().size(), 1u);
    EXPECT_EQ(world.host.director().activeMinorCount(), 1);

    // The next pass sees the beat over and completes its session.
    duck.beat.live = false;
    world.frame();
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_EQ(world.host.completedSessionCount(), 1u);
    EXPECT_EQ(world.host.cancelledSessionCount(), 0u);
    EXPECT_TRUE(world.host.director().activeEvents().empty());
    // A completed beat enters the recent history and gets a last-run stamp, which later offers are
    // weighed against.
    EXPECT_EQ(world.host.director().recentEventIDs(), std::vector<std::string>{"mopson.duckGag"});
    EXPECT_TRUE(world.host.director().lastRunByEventID().contains("mopson.duckGag"));
}

TEST(RareLifeAmbientEventHost, MopsonDuckGagStartsThroughTheHost) {
    World world;
    auto participant = std::make_shared<MopsonParticipant>();
    MopsonModel& mopson = participant->mopson;
    mopson.autonomousRareLifeOffersEnabled = false;  // as the catalogue makes him
    world.creatures.push_back(participant);

    world.frame();
    EXPECT_EQ(world.offered(), std::vector<AmbientEventCandidate>{RareLifeSoloPilot::mopsonDuckGagCandidate("mopson")});
    const auto& outcome = world.frame(windowFrame);
    ASSERT_EQ(outcome.kind, Kind::started);
    EXPECT_EQ(outcome.eventID, "mopson.duckGag");
    EXPECT_TRUE(mopson.isDuckGagActive());
    EXPECT_EQ(world.creature(0).syncs, 1);

    world.frame();
    EXPECT_EQ(world.host.liveSessionEventIDs(), std::vector<std::string>{"mopson.duckGag"});
    // The real model is stepped on its own until the gag ends: at most 200 steps of 0.05 s, ten
    // seconds of model time.
    for (int i = 0; i < 200 && mopson.isDuckGagActive(); ++i) mopson.step(0.05);
    ASSERT_EQ(mopson.state(), MopsonState::idle);
    // The pass after the model returns to idle ends the session as completed.
    world.frame();
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_EQ(world.host.completedSessionCount(), 1u);

    // His own minute-long rest keeps him out of the next offers.
    world.frame(windowFrame);
    EXPECT_TRUE(world.offered().empty());
}

TEST(RareLifeAmbientEventHost, ARefusedStartIsRejectedAndNotWatched) {
    World world;
    UFOModel& ufo = world.add<UFOModel>("duvived");
    // The stub's start is called but reports failure.
    ufo.beat.refuses = true;
    const auto& outcome = world.frame(windowFrame);
    EXPECT_EQ(outcome.kind, Kind::startRejected);
    EXPECT_EQ(outcome.eventID, "duvived.ufoThought");
    // Start was attempted exactly once; the rejection leaves no live session and no active event.
    EXPECT_EQ(ufo.beat.starts, 1);
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_TRUE(world.host.director().activeEvents().empty());
}

TEST(RareLifeAmbientEventHost, AReadingSequenceEndedInTheUsersHandsIsCancelled) {
    // The same ending beat, once while the user has the creature and once not.
    for (const bool grabbedOrFlying : {true, false}) {
        World world;
        ReadingModel& doveva = world.add<ReadingModel>("doveva");
        ASSERT_EQ(world.frame(windowFrame).kind, Kind::started);
        doveva.beat.live = false;
        doveva.grabbedOrFlying = grabbedOrFlying;
        world.frame();
        // In the user's hands the ended session counts as cancelled; otherwise it counts as
        // completed.
        EXPECT_EQ(world.host.cancelledSessionCount(), grabbedOrFlying ? 1u : 0u);
        EXPECT_EQ(world.host.completedSessionCount(), grabbedOrFlying ? 0u : 1u);
        // Either way it enters the history with its cooldown stamp.
        EXPECT_EQ(world.host.director().recentEventIDs(), std::vector<std::string>{"doveva.readingSequence"});
        EXPECT_TRUE(world.host.director().lastRunByEventID().contains("doveva.readingSequence"));
        EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    }
}

TEST(RareLifeAmbientEventHost, GrandsonStaysLiveWhileItsMischiefIsPending) {
    World world;
    CheckNoticedModel& grandson = world.add<CheckNoticedModel>("grandson");
    ASSERT_EQ(world.frame(windowFrame).kind, Kind::started);
    // The beat no longer reports itself live, yet the session stays open while mischief is
    // pending.
    grandson.beat.live = false;  // left the check-noticed state, mischief still pending
    for (int i = 0; i < 3; ++i) world.frame();
    EXPECT_EQ(world.host.liveSessionEventIDs(), std::vector<std::string>{"grandson.checkNoticed"});
    // Once the mischief is no longer pending, the next pass completes the session.
    grandson.mischiefPending = false;
    world.frame();
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_EQ(world.host.completedSessionCount(), 1u);
}

TEST(RareLifeAmbientEventHost, AReleasedCreaturesEventIsCancelledOnTheNextFrame) {
    World world;
    world.add("paratrooper");
    world.add<UFOModel>("duvived");
    ASSERT_EQ(world.frame(windowFrame).kind, Kind::started);
    // This drops the last reference to the UFO creature, so the next frame's context no longer has
    // it.
    world.creatures.pop_back();  // the controller is released
    world.frame();
    EXPECT_EQ(world.host.cancelledSessionCount(), 1u);
    EXPECT_EQ(world.host.completedSessionCount(), 0u);
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_TRUE(world.host.director().activeEvents().empty());
}

TEST(RareLifeAmbientEventHost, AStartWhoseCreatureWentAwayBeforeItWasRecordedIsCancelledAtOnce) {
    World world;
    world.add("paratrooper");
    UFOModel& ufo = world.add<UFOModel>("duvived");
    // Built while the UFO creature is still listed, so this context alone keeps it alive after
    // pop_back.
    GlimmetWorldFrameContext context = world.context(windowFrame);
    world.creatures.pop_back();
    // The frame's list holds the last reference: the creature goes away as its start returns.
    ufo.beat.onStart = [&context] { context.participants.pop_back(); };
    world.host.runPass(context);
    // The director still records the start, but the host finds the creature gone and cancels the
    // session within the same pass.
    EXPECT_EQ(world.host.director().lastOutcome().kind, Kind::started);
    EXPECT_EQ(world.host.cancelledSessionCount(), 1u);
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_TRUE(world.host.director().activeEvents().empty());
}

TEST(RareLifeAmbientEventHost, ReactiveOffersAreRememberedByEventIDUntilReported) {
    World world;
    world.add("paratrooper");
    // A minor solo candidate turned into an encounter, so it can be admitted only as a reactive
    // offer.
    auto encounter = RareLifeSyntheticCandidates::minorSolo("test.encounter", "test");
    encounter.eventClass = AmbientEventClass::encounter;

    // Neither a failing start nor a missing start callback is admitted, and nothing is remembered
    // for it.
    EXPECT_FALSE(world.host.admitReactiveOffer(encounter, [] { return false; })) << "a start that fails";
    EXPECT_TRUE(world.host.liveEncounterSessionIDs().empty());
    EXPECT_FALSE(world.host.admitReactiveOffer(encounter, {})) << "no start at all";

    ASSERT_TRUE(world.host.admitReactiveOffer(encounter, [] { return true; }));
    // at() throws if the event ID was not remembered, failing the test.
    const std::uint64_t first = world.host.liveEncounterSessionIDs().at("test.encounter");
    ASSERT_TRUE(world.host.admitReactiveOffer(encounter, [] { return true; }));
    const std::uint64_t second = world.host.liveEncounterSessionIDs().at("test.encounter");
    // The map keeps one session per event ID; the newer session replaces the older one.
    EXPECT_NE(first, second) << "a second admission replaces the first";
    EXPECT_EQ(world.host.liveEncounterSessionIDs().size(), 1u);

    // Reports for an unknown event ID are ignored and change no counter.
    world.host.noteEncounterCompleted("unknown");
    world.host.noteEncounterCancelled("unknown");
    EXPECT_EQ(world.host.completedSessionCount() + world.host.cancelledSessionCount(), 0u);

    world.host.noteEncounterCompleted("test.encounter");
    EXPECT_EQ(world.host.completedSessionCount(), 1u);
    ASSERT_EQ(world.host.director().activeEvents().size(), 1u);
    // The replaced first session remains active in the director, because only the session
    // remembered under the ID is ended.
    EXPECT_EQ(world.host.director().activeEvents().front().sessionID, first) << "only the remembered one ends";
    world.host.noteEncounterCancelled("test.encounter");
    // After the ID is reported once it is forgotten, so these reports are ignored.
    world.host.noteEncounterCompleted("test.encounter");
    EXPECT_EQ(world.host.completedSessionCount(), 1u) << "an encounter is reported once";
    EXPECT_EQ(world.host.cancelledSessionCount(), 0u);
}

TEST(RareLifeAmbientEventHost, AnAdmittedJoyrideIsLeftToItsCoordinator) {
    World world;
    // This creature's own UFO beat still runs through the ordinary pass and shows up below as
    // duvived.ufoThought.
    world.add<UFOModel>("zeviriz");  // even a creature with the joyride's id and a beat of its own
    int starts = 0;
    ASSERT_TRUE(world.host.admitReactiveOffer(RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate("zeviriz", 1),
                                              [&] { return ++starts, true; }));
    EXPECT_EQ(starts, 1);
    // Four full windows: the pass keeps running but never picks the joyride as its outcome.
    for (int i = 0; i < 4; ++i) {
        const auto& outcome = world.frame(windowFrame);
        EXPECT_NE(outcome.eventID, "zeviriz.planeJoyride");
    }
    EXPECT_EQ(starts, 1) << "the pass never starts the joyride";
    ASSERT_NE(world.host.director().activeMajor(), nullptr);
    EXPECT_EQ(world.host.director().activeMajor()->eventID, "zeviriz.planeJoyride") << "nor ends it";
    EXPECT_EQ(world.host.liveSessionEventIDs(), std::vector<std::string>{"duvived.ufoThought"});

    // Only the encounter report ends the major event, and it counts as cancelled.
    world.host.noteEncounterCancelled("zeviriz.planeJoyride");
    EXPECT_EQ(world.host.director().activeMajor(), nullptr);
    EXPECT_EQ(world.host.cancelledSessionCount(), 1u);
}

TEST(RareLifeAmbientEventHost, TheShellsTeardownDropsEverythingWithoutHistory) {
    World world;
    UFOModel& ufo = world.add<UFOModel>("duvived");
    ASSERT_EQ(world.frame(windowFrame).kind, Kind::started);
    ASSERT_TRUE(world.host.admitReactiveOffer(RareLifeSyntheticCandidates::minorSolo("test.encounter", "test"),
                                              [] { return true; }));
    // Builds up 5 s toward the next decision, so the reset to 0 below can be seen.
    world.frame(5);

    GlimmetWorldObservationHub hub;
    // A roster with empty arguments, built only so the hooks have one to wrap.
    GlimmetRoster roster({{}, {}}, hub);
    GlimmetRosterWorldHooks(roster, world.host).clearAmbientEvents();
    EXPECT_TRUE(world.host.liveSessionEventIDs().empty());
    EXPECT_TRUE(world.host.liveEncounterSessionIDs().empty());
    EXPECT_TRUE(world.host.director().activeEvents().empty());
    EXPECT_TRUE(world.host.director().recentEventIDs().empty());
    EXPECT_DOUBLE_EQ(world.host.director().accumulatedTowardDecision(), 0);
    // Teardown drops sessions, history and the window without counting anything as completed or
    // cancelled.
    EXPECT_EQ(world.host.completedSessionCount() + world.host.cancelledSessionCount(), 0u);

    // The UFO beat ends after teardown, but the host no longer watches its session, so no count
    // changes.
    ufo.beat.live = false;
    world.frame();
    EXPECT_EQ(world.host.completedSessionCount() + world.host.cancelledSessionCount(), 0u) << "nothing left to end";
}

TEST(RareLifeAmbientEventHost, InstalledItRunsInTheWorldPassAndWritesTheDiagnosticsLine) {
    RuntimeLogCapture capture;
    std::vector<std::string>& lines = capture.lines;

    World world;
    world.add("paratrooper");
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster({{}, {}}, hub);
    // The roster's world passes get their participants from this World on every run.
    roster.worldPasses().worldFrameContext = [&](double deltaTime) { return world.context(deltaTime); };
    {
        // Scoped, so what the host leaves behind after it is destroyed can be checked.
        RareLifeAmbientEventHost host;
        host.install(roster, [] { return GlimmetActivityMode::quiet; });
        // 60 passes of 1/30 s add up to 2.0 s toward the decision.
        for (int i = 0; i < 60; ++i) roster.worldPasses().run(1.0 / 30);
        EXPECT_EQ(host.director().activityMode(), GlimmetActivityMode::quiet);
        EXPECT_NEAR(host.director().accumulatedTowardDecision(), 2.0, 1e-9);

        GlimmetRuntimeDiagnostics::publishIfDue(100.0);
        GlimmetRuntimeMetrics::recordClockTick(0.001, 1, 102.0);
        GlimmetRuntimeDiagnostics::publishIfDue(102.0);
        const auto line = rareLifeLine(lines);
        ASSERT_TRUE(line) << "no rare-life line among " << lines.size();
        // remain shows what is left of the window: 45.0 − 2.0 = 43.0 s.
        EXPECT_TRUE(std::regex_match(*line, std::regex("GlimmetRareLife: mode=quiet active=1 remain=43\\.0s/45\\.0s "
                                                       "major=- minors=0 candidates=0 last=- outcome=waiting .*")))
            << *line;
    }
    // A host that is gone leaves neither its pass nor its line behind.
    EXPECT_FALSE(roster.worldPasses().rareLifeAmbientPass);
    lines.clear();
    // A new tick still publishes lines, but with the host gone none of them comes from rare life.
    GlimmetRuntimeMetrics::recordClockTick(0.001, 1, 104.0);
    GlimmetRuntimeDiagnostics::publishIfDue(104.0);
    EXPECT_FALSE(lines.empty());
    EXPECT_FALSE(rareLifeLine(lines));
}
