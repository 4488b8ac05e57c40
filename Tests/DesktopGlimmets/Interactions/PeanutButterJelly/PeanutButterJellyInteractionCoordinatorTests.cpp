// The sandwich reunion over creatures without windows and a stage standing in for the application:
// when "Combine" may be asked for, the timed run together and its transform, what cancels it, and the
// separation with its cooldown.

#include "Interactions/PeanutButterJelly/PeanutButterJellyInteractionCoordinator.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include "../../Characters/Abuela/SandalThrowCreature.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;
using Coordinator = PeanutButterJellyInteractionCoordinator;
using Kind = PeanutButterJellyStandaloneKind;
using Phase = PeanutButterJellyPairPhase;
using Mode = Coordinator::SessionMode;
using Event = PeanutButterJellyActivityEvent;

// dynamic_cast to a reference throws std::bad_cast when the creature carries another model, so a
// wrong model fails loudly.
PeanutButterJellyStandaloneModel& standalone(const Creature& c) {
    return dynamic_cast<PeanutButterJellyStandaloneModel&>(c.behavior());
}
PeanutButterJellyCombinedModel& combinedModel(const Creature& c) {
    return dynamic_cast<PeanutButterJellyCombinedModel&>(c.behavior());
}

// Creatures are 104 wide, and the frame starts at midX − 52 so the given midX is the centre. minY
// sets the floor the creature stands on.
std::unique_ptr<Creature> sandwich(Kind kind, double midX, double minY = 0) {
    return std::make_unique<Creature>(std::string(speciesID(kind)),
                                      std::make_unique<PeanutButterJellyStandaloneModel>(kind, std::nullopt, [] { return 1.0; }),
                                      DesktopRect{midX - 52, minY, 104, 80});
}

// The application as the coordinator sees it: screens by creature, and a host that makes creatures,
// puts the halves away (telling the coordinator, as the roster would) and records what it was asked.
struct FakeStage final : Coordinator::Stage {
    Coordinator* coordinator = nullptr;
    bool hostPresent = true;
    bool summonAllowed = true;
    std::map<const GlimmetInteractionParticipant*, std::string> screens;
    // The two halves this stage hides and reports as removed once the combined sandwich appears.
    std::vector<Creature*> halvesOut;
    std::vector<std::unique_ptr<Creature>> made;
    std::optional<DesktopPoint> combinedAt;
    std::optional<DesktopPoint> summonedAt;
    std::optional<DesktopPoint> separatedAt;
    int achievements = 0;

    bool hasTransformHost() override { return hostPresent; }
    // The coordinator learns, inside this very call, that both halves are gone, before it receives
    // the combined creature back.
    GlimmetInteractionParticipant* presentCombined(DesktopPoint origin) override {
        combinedAt = origin;
        made.push_back(std::make_unique<Creature>("peanut-butter-jelly-combo", std::make_unique<PeanutButterJellyCombinedModel>(),
                                                  DesktopRect{origin.x, origin.y, 104, 80}));
        for (Creature* half : halvesOut) {
            half->visible = false;
            coordinator->participantRemoved(*half);
        }
        return made.back().get();
    }
    GlimmetInteractionParticipant* ensureStandaloneVisible(const std::string& speciesId, DesktopPoint origin) override {
        // The origin is stored before the refusal check, so a refused summon still shows where it
        // would have gone. sandwich takes a centre, hence + 52, which puts the frame's x at
        // origin.x.
        summonedAt = origin;
        if (!summonAllowed) return nullptr;
        const Kind kind = speciesId == "jelly" ? Kind::jelly : Kind::peanutButter;
        made.push_back(sandwich(kind, origin.x + 52, origin.y));
        return made.back().get();
    }
    bool canSummonStandalone(const std::string&) override { return summonAllowed; }
    bool presentSeparated(DesktopPoint midBottom) override {
        separatedAt = midBottom;
        return true;
    }
    std::string screenIdentifier(const GlimmetInteractionParticipant& creature) override {
        const auto found = screens.find(&creature);
        // Unlisted creatures all share one screen, so a creature is elsewhere only when it is
        // given a different identifier.
        return found == screens.end() ? "0:0:1920:1050" : found->second;
    }
    void recordTransformAchievement() override { ++achievements; }
};

// The coordinator owns the FakeStage; stage is a plain pointer into it. stage is declared before
// coordinator, so fake.get() is read before fake is moved away.
struct SandwichStage {
    FakeStage* stage;
    Coordinator coordinator;
    std::unique_ptr<Creature> peanutButter = sandwich(Kind::peanutButter, 200);
    std::unique_ptr<Creature> jelly = sandwich(Kind::jelly, 600);
    std::vector<Creature*> all{jelly.get(), peanutButter.get()};

    SandwichStage() : SandwichStage(std::make_unique<FakeStage>()) {}
    explicit SandwichStage(std::unique_ptr<FakeStage> fake) : stage(fake.get()), coordinator(std::move(fake)) {
        stage->coordinator = &coordinator;
        stage->halvesOut = {peanutButter.get(), jelly.get()};
        // The activity log is reset through a static call, so each stage's recordedEvents hold
        // only its own events.
        PeanutButterJellyActivityLog::reset();
    }
    std::vector<GlimmetInteractionParticipant*> participants() const { return {all.begin(), all.end()}; }
    bool canCombine(Creature& from) { return coordinator.canRequestActiveCombine(from, participants()); }
    bool combine(Creature& from) { return coordinator.requestCombine(from, participants()); }
    // The roster's pass over every creature the coordinator handles.
    bool pass(double deltaTime = 1.0 / 60) {
        const auto list = participants();
        bool driven = false;
        for (Creature* c : all) {
            if (coordinator.handles(*c)) driven = coordinator.tick(GlimmetInteractionContext{*c, list}, deltaTime) || driven;
        }
        return driven;
    }
};

// The coordinator is driven from Peanut Butter or the combined sandwich, never from Jelly.
TEST(PeanutButterJellyInteractionCoordinator, OnlyPeanutButterAndTheCombinedSandwichAreHandled) {
    SandwichStage s;
    EXPECT_TRUE(s.coordinator.handles(*s.peanutButter));
    EXPECT_FALSE(s.coordinator.handles(*s.jelly));
    Creature combined("peanut-butter-jelly-combo", std::make_unique<PeanutButterJellyCombinedModel>(), {0, 0, 104, 80});
    EXPECT_TRUE(s.coordinator.handles(combined));
}

// Combine is offered to Jelly only when it is free, when no reunion runs, and when a Peanut Butter
// on its screen or a summoned one can join. A busy Peanut Butter still allows it, because one can
// be summoned.
TEST(PeanutButterJellyInteractionCoordinator, CombineIsOfferedOnlyIdleWithAPartnerOnTheScreenOrOneToSummon) {
    struct Case {
        const char* name;
        std::function<void(SandwichStage&)> setUp;
        bool enabled;
    };
    const Case cases[] = {
        {"a free partner on the same screen", [](SandwichStage&) {}, true},
        {"the partner elsewhere, one summoned", [](SandwichStage& s) { s.stage->screens[s.peanutButter.get()] = "1920:0:1920:1050"; }, true},
        {"the partner elsewhere and none to summon",
         [](SandwichStage& s) {
             s.stage->screens[s.peanutButter.get()] = "1920:0:1920:1050";
             s.stage->summonAllowed = false;
         },
         false},
        {"no host and no partner",
         [](SandwichStage& s) {
             s.peanutButter->visible = false;
             s.stage->hostPresent = false;
         },
         false},
        {"the partner busy, one summoned",
         [](SandwichStage& s) { standalone(*s.peanutButter).setPairPose(PeanutButterJellyPairPose::notice, 1); }, true},
        {"the initiator grabbed", [](SandwichStage& s) { s.jelly->dragging = true; }, false},
        {"the initiator hidden",
         [](SandwichStage& s) { s.jelly->visible = false; }, false},
        {"a reunion running", [](SandwichStage& s) { ASSERT_TRUE(s.combine(*s.peanutButter)); }, false},
    };
    for (const Case& c : cases) {
        SandwichStage s;
        c.setUp(s);
        EXPECT_EQ(s.canCombine(*s.jelly), c.enabled) << c.name;
    }
}

TEST(PeanutButterJellyInteractionCoordinator, TheReunionRunsTogetherAndTransformsAfterOnePointFourFiveSeconds) {
    for (const bool peanutButterOnTheRight : {false, true}) {
        SandwichStage s;
        if (peanutButterOnTheRight) {
            s.peanutButter->frame.x = 600 - 52;
            s.jelly->frame.x = 200 - 52;
        }
        s.jelly->frame.y = 30;  // standing higher (another floor)
        // The meeting point is the midpoint of the two centres, (200 + 600) / 2 = 400, whichever
        // side each stands on.
        ASSERT_TRUE(s.combine(*s.jelly));
        EXPECT_EQ(s.coordinator.phase(), Phase::approaching);
        EXPECT_EQ(s.coordinator.meetingX(), 400);
        EXPECT_EQ(standalone(*s.peanutButter).pairPose(), PeanutButterJellyPairPose::approach);
        EXPECT_EQ(standalone(*s.peanutButter).facing(), 1);
        EXPECT_EQ(standalone(*s.jelly).facing(), -1);
        EXPECT_FALSE(s.combine(*s.jelly)) << "one reunion at a time";

        double t = 0;
        std::map<Phase, double> entered;
        // Steps of 0.01 s with a tolerance of 0.011 allow each phase to be seen one step late.
        // entered keeps the first time each phase appears.
        while (s.coordinator.sessionMode() == Mode::choreography && t < 3) {
            s.pass(0.01);
            t += 0.01;
            if (const auto phase = s.coordinator.phase(); phase && !entered.count(*phase)) entered[*phase] = t;
            if (s.coordinator.phase() == Phase::fingertipTouch) {
                EXPECT_LT(s.peanutButter->frame.midX(), 400);
                EXPECT_GT(s.jelly->frame.midX(), 400);
            }
        }
        EXPECT_NEAR(entered[Phase::reaching], 0.7, 0.011);
        EXPECT_NEAR(entered[Phase::fingertipTouch], 1.1, 0.011);
        EXPECT_NEAR(t, 1.45, 0.011);
        // The touch starts from where the reach began, a step short of the approach place.
        EXPECT_NEAR(s.peanutButter->frame.midX(), 400 - 47, 0.2) << "each half touch-close to the meeting point";
        EXPECT_NEAR(s.jelly->frame.midX(), 400 + 47, 0.2);
        EXPECT_EQ(s.peanutButter->frame.y, 0) << "each kept on its own floor";
        EXPECT_EQ(s.jelly->frame.y, 30);

        ASSERT_EQ(s.coordinator.sessionMode(), Mode::combined);
        ASSERT_TRUE(s.stage->combinedAt);
        // The combined sandwich is centred on the meeting point: 400 − 52 = 348.
        EXPECT_EQ(s.stage->combinedAt->x, 400 - 52);
        EXPECT_EQ(s.stage->combinedAt->y, 0) << "on the lower floor";
        EXPECT_EQ(s.coordinator.sessionCombined(), s.stage->made.back().get());
        EXPECT_EQ(s.coordinator.sessionPeanutButter(), nullptr);
        EXPECT_EQ(s.stage->achievements, 1);
        EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents(), std::vector<Event>{Event::transformCommitted});
        EXPECT_EQ(standalone(*s.peanutButter).pairPose(), PeanutButterJellyPairPose::none);
    }
}

// A summoned partner appears 94 beside the initiator, on its floor. Jelly's centre at 600 puts the
// origin at 600 − 94 − 52 = 454 with y 12, and Peanut Butter at 200 puts Jelly's origin at 200 +
// 94 − 52 = 242.
TEST(PeanutButterJellyInteractionCoordinator, APartnerOnAnotherScreenIsNotUsedOneIsSummonedBeside) {
    SandwichStage s;
    s.stage->screens[s.peanutButter.get()] = "1920:0:1920:1050";
    s.jelly->frame.y = 12;
    ASSERT_TRUE(s.combine(*s.jelly));
    ASSERT_TRUE(s.stage->summonedAt);
    EXPECT_EQ(s.stage->summonedAt->x, 600 - 94 - 52);
    EXPECT_EQ(s.stage->summonedAt->y, 12);
    EXPECT_EQ(s.coordinator.sessionPeanutButter(), s.stage->made.back().get());
    EXPECT_EQ(s.coordinator.sessionJelly(), s.jelly.get());

    // From Peanut Butter, Jelly comes to the right; a summoned creature that is not free is refused.
    SandwichStage other;
    other.stage->screens[other.jelly.get()] = "elsewhere";
    ASSERT_TRUE(other.combine(*other.peanutButter));
    EXPECT_EQ(other.stage->summonedAt->x, 200 + 94 - 52);
    SandwichStage refused;
    refused.stage->summonAllowed = false;
    refused.jelly->visible = false;
    // With no summon allowed and the hidden Jelly unusable, the request fails and no session is
    // left behind.
    EXPECT_FALSE(refused.combine(*refused.peanutButter));
    EXPECT_FALSE(refused.coordinator.hasSession());
}

// After 0.2 s of approach, each spoiler must end the reunion with only a cancellation logged, both
// poses cleared, no transform and no cooldown.
TEST(PeanutButterJellyInteractionCoordinator, AHalfThatStopsBeingFreeCancelsWithoutACooldown) {
    const std::function<void(SandwichStage&)> spoilers[] = {
        [](SandwichStage& s) { s.coordinator.participantBeganDirectManipulation(*s.jelly); },
        [](SandwichStage& s) { s.coordinator.participantRemoved(*s.peanutButter); },
        [](SandwichStage& s) { s.jelly->visible = false; s.pass(); },
        [](SandwichStage& s) { s.jelly->dragging = true; s.pass(); },
        [](SandwichStage& s) { s.peanutButter->magnet = true; s.pass(); },
        [](SandwichStage& s) { s.stage->screens[s.jelly.get()] = "1920:0:1920:1050"; s.pass(); },
        [](SandwichStage& s) {
            // The pair choreography is dropped before the grab, so it is the grab the next pass
            // has to notice.
            standalone(*s.jelly).cancelPairChoreography();
            standalone(*s.jelly).grab();
            s.pass();
        },
        [](SandwichStage& s) { s.coordinator.dismiss(); },
    };
    for (std::size_t i = 0; i < std::size(spoilers); ++i) {
        SandwichStage s;
        ASSERT_TRUE(s.combine(*s.jelly));
        s.pass(0.2);
        spoilers[i](s);
        EXPECT_FALSE(s.coordinator.hasSession()) << "case " << i;
        EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents(), std::vector<Event>{Event::pairCancelledBeforeTransform})
            << "case " << i;
        EXPECT_EQ(standalone(*s.peanutButter).pairPose(), PeanutButterJellyPairPose::none) << "case " << i;
        EXPECT_EQ(standalone(*s.jelly).pairPose(), PeanutButterJellyPairPose::none) << "case " << i;
        EXPECT_EQ(s.coordinator.cooldownRemaining(), 0) << "case " << i;
        EXPECT_FALSE(s.stage->combinedAt) << "case " << i;
    }
}

TEST(PeanutButterJellyInteractionCoordinator, ATransformTheHostCannotPresentCancelsTheReunion) {
    SandwichStage s;
    ASSERT_TRUE(s.combine(*s.jelly));
    s.stage->hostPresent = false;
    // 200 steps of 0.01 s give 2 s, well past the 1.45 s at which the transform falls due.
    for (int i = 0; i < 200 && s.coordinator.hasSession(); ++i) s.pass(0.01);
    EXPECT_FALSE(s.coordinator.hasSession());
    EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents(), std::vector<Event>{Event::pairCancelledBeforeTransform});
    EXPECT_EQ(s.stage->achievements, 0);
}

// A split presents the halves at the combined sandwich's bottom middle: 300 + 104 / 2 = 352 and y
// 10. It then blocks both combining and splitting for 5 s of ticks.
TEST(PeanutButterJellyInteractionCoordinator, SeparateSplitsTheCombinedSandwichThenNothingStartsForFiveSeconds) {
    SandwichStage s;
    Creature combined("peanut-butter-jelly-combo", std::make_unique<PeanutButterJellyCombinedModel>(), {300, 10, 104, 80});
    const std::vector<Creature*> halves = s.all;
    s.all = {&combined};  // a half's tick would end the combined sandwich's session
    ASSERT_TRUE(s.coordinator.requestSeparation(combined));
    EXPECT_EQ(s.coordinator.sessionMode(), Mode::separating);
    EXPECT_EQ(combinedModel(combined).state(), PeanutButterJellyCombinedState::separating);
    EXPECT_FALSE(s.coordinator.requestSeparation(combined)) << "already splitting";

    for (int i = 0; i < 400 && s.coordinator.hasSession(); ++i) {
        // The combined model is stepped alongside each pass so its own split animation can reach
        // the point where the coordinator commits the separation.
        combinedModel(combined).step(0.05);
        s.pass(0.05);
    }
    ASSERT_TRUE(s.stage->separatedAt);
    EXPECT_EQ(s.stage->separatedAt->x, 352) << "the combined sandwich's mid-x";
    EXPECT_EQ(s.stage->separatedAt->y, 10);
    EXPECT_EQ(PeanutButterJellyActivityLog::recordedEvents(), std::vector<Event>{Event::separateCommitted});
    EXPECT_EQ(s.coordinator.cooldownRemaining(), 5);

    // Both requests are refused until five seconds of ticks have gone.
    s.all = halves;
    Creature another("peanut-butter-jelly-combo", std::make_unique<PeanutButterJellyCombinedModel>(), {300, 10, 104, 80});
    EXPECT_FALSE(s.canCombine(*s.jelly));
    EXPECT_FALSE(s.combine(*s.jelly));
    EXPECT_FALSE(s.coordinator.requestSeparation(another));
    // 98 passes of 0.05 s give 4.9 s, still inside the cooldown; three more reach 5.05 s and free
    // it.
    for (int i = 0; i < 98; ++i) s.pass(0.05);
    EXPECT_FALSE(s.canCombine(*s.jelly)) << "4.9 s";
    for (int i = 0; i < 3; ++i) s.pass(0.05);
    EXPECT_TRUE(s.canCombine(*s.jelly)) << "5.05 s";
}

// Removing the combined sandwich while it splits ends the session with the 5 s cooldown, just as a
// finished split does.
TEST(PeanutButterJellyInteractionCoordinator, TheCombinedSandwichLeavingStartsTheCooldownAndItsOwnSplitIsFollowed) {
    SandwichStage s;
    ASSERT_TRUE(s.combine(*s.jelly));
    for (int i = 0; i < 200 && s.coordinator.sessionMode() == Mode::choreography; ++i) s.pass(0.01);
    ASSERT_EQ(s.coordinator.sessionMode(), Mode::combined);
    auto* combined = dynamic_cast<Creature*>(s.coordinator.sessionCombined());
    ASSERT_NE(combined, nullptr);
    s.all = {combined};

    // The combined model splitting by itself is seen on its tick.
    EXPECT_FALSE(s.pass());
    ASSERT_TRUE(combinedModel(*combined).beginSeparation());
    EXPECT_TRUE(s.pass());
    EXPECT_EQ(s.coordinator.sessionMode(), Mode::separating);

    s.coordinator.participantRemoved(*combined);
    EXPECT_FALSE(s.coordinator.hasSession());
    EXPECT_EQ(s.coordinator.cooldownRemaining(), 5);
}

}  // namespace
}  // namespace glimmets
