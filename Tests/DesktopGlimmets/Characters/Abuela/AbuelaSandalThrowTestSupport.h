/*
 * Builds a windowless sandal-throw scene for tests around an AbuelaSandalThrowCoordinator whose
 * Services lambdas read and write the Scene's own fields. A test can flip `sound` or `reduced`
 * mid-run and then inspect `cues` and `announcements` directly. Creatures enter only through
 * add(), which keeps the owning `creatures` list and the raw `participants` list in step, and the
 * coordinator only ever sees the raw list. Time advances through step() or until(), and each frame
 * runs the world pass before Abuela's tick. The global mischief log is reset on construction and
 * on destruction, so records never carry from one case into the next.
 */
#pragma once

// Abuela and Grandson without windows around a sandal-throw coordinator whose cues, announcements,
// sound setting, reduce-motion setting and screens the test holds.

#include "Characters/Abuela/AbuelaModel.h"
#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"
#include "Characters/Grandson/GrandsonModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "SandalThrowCreature.h"
#include "World/HarmlessMischiefLog.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::sandaltest {

inline std::unique_ptr<AbuelaModel> calmAbuela() {
    // Each callable the model receives returns a constant, so nothing taken from them varies
    // between runs.
    return std::make_unique<AbuelaModel>(AbuelaTuning{}, [] { return 1.0; }, [] { return 100.0; },
                                         [] { return 0.5; });
}
// The id defaults to a fresh random one; a test passes its own when it must match records written
// with record().
inline std::unique_ptr<GrandsonModel> calmGrandson(Uuid id = Uuid::random()) {
    auto model = std::make_unique<GrandsonModel>(id, GrandsonTuning{}, [] { return 1.0; }, [] { return 100.0; },
                                                 [] { return 0.9; });
    // Keeps the Grandson from starting rare-life offers on his own, so only the test's requests
    // change his state.
    model->setAutonomousRareLifeOffersEnabled(false);
    return model;
}

// One screen; Abuela on its floor at x 300, a Grandson 200 points to her right.
struct Scene {
    // One 60 Hz frame, about 0.0167 s. It is the default step size, and until() counts elapsed
    // time in these units.
    static constexpr double frame = 1.0 / 60;
    // The second rect is the visible frame, 25 points shorter than the full 1440 × 900 frame.
    static GlimmetScreen screen() { return {{0, 0, 1440, 900}, {0, 0, 1440, 875}}; }

    testsupport::FakeScreens screens{{screen()}};
    std::vector<std::string> cues;
    std::vector<std::string> announcements;
    // Both settings are read through the Services lambdas at each call, so changing them mid-test
    // affects the coordinator's next query.
    bool sound = true;
    bool reduced = false;
    // Runs after each cue is recorded.
    std::function<void(const std::string& stem)> onCue;
    // Made in the constructor with services(), whose lambdas capture `this`. The user-declared
    // destructor suppresses the implicit move and the unique_ptr members delete the copy, so a
    // Scene always stays where it was built.
    std::unique_ptr<AbuelaSandalThrowCoordinator> coordinator;
    std::vector<std::unique_ptr<Creature>> creatures;
    // Raw pointers into `creatures`, in the same order; this is the list handed to the
    // coordinator.
    std::vector<GlimmetInteractionParticipant*> participants;
    Creature* abuela = nullptr;
    Creature* grandson = nullptr;

    // Both creatures are 104 × 80 at y 0: Abuela at x 300 and the Grandson at x 500. When
    // withGrandson is false, `grandson` stays null.
    explicit Scene(bool withGrandson = true) {
        testsupport::ensureWidgetApplication();
        HarmlessMischiefLog::reset();
        // The coordinator must exist before any creature is added, and the log must be cleared
        // before it.
        coordinator = std::make_unique<AbuelaSandalThrowCoordinator>(services());
        abuela = &add("abuela", calmAbuela(), {300, 0, 104, 80});
        if (withGrandson) grandson = &add("grandson", calmGrandson(), {500, 0, 104, 80});
    }
    ~Scene() { HarmlessMischiefLog::reset(); }

    AbuelaSandalThrowCoordinator::Services services() {
        AbuelaSandalThrowCoordinator::Services s;
        s.reducedMotion = [this] { return reduced; };
        s.soundEnabled = [this](const GlimmetInteractionParticipant&) { return sound; };
        s.pixelScale = [](const GlimmetInteractionParticipant&) { return 1.0; };
        s.screens = [this](const GlimmetInteractionParticipant&) -> const GlimmetScreenSource* { return &screens; };
        s.panel = [](GlimmetInteractionParticipant&) -> GlimmetPanel* { return nullptr; };
        // The expectation fails the test if the coordinator ever hands over a cue with `on` false.
        // The cue is pushed before onCue runs, so a hook already sees it in `cues`.
        s.playCue = [this](const std::string& stem, bool on) {
            EXPECT_TRUE(on) << "cues reach the player only with sound on";
            cues.push_back(stem);
            if (onCue) onCue(stem);
        };
        s.announce = [this](std::string_view text) { announcements.emplace_back(text); };
        s.sandalImage = [](const std::string&) { return PixelArtImageRef(); };
        return s;
    }

    // The address comes from the unique_ptr, so it stays valid when the vector reallocates. That
    // keeps both `participants` and the returned reference sound.
    Creature& add(std::string id, std::unique_ptr<GlimmetBehavior> model, DesktopRect frame) {
        creatures.push_back(std::make_unique<Creature>(std::move(id), std::move(model), frame));
        participants.push_back(creatures.back().get());
        return *creatures.back();
    }
    // An unchecked static_cast. It relies on the constructor having given `abuela` an AbuelaModel
    // and `grandson` a GrandsonModel.
    AbuelaModel& abuelaModel() const { return static_cast<AbuelaModel&>(abuela->behavior()); }
    GrandsonModel& grandsonModel() const { return static_cast<GrandsonModel&>(grandson->behavior()); }

    // The thrower defaults to Abuela. Every participant is offered as a possible target, and the
    // third argument is left empty.
    bool request(Creature* from = nullptr) { return coordinator->requestThrow(from ? *from : *abuela, participants, {}); }
    // One world pass and Abuela's tick; what the tick answered.
    bool step(double dt = frame, Creature* source = nullptr) {
        // The world pass has to run before the tick in every frame; the coordinator is driven in
        // that order here.
        coordinator->beginWorldInteractionPass(participants);
        return coordinator->tick({source ? *source : *abuela, participants}, dt);
    }
    // Frames until the condition holds (at most `limit` seconds); the seconds they took.
    template <class Condition>
    double until(Condition condition, double limit = 10) {
        // The condition is checked before each step, so a condition that already holds returns 0.
        // With the default limit of 10 s that is about 600 frames, and a result at or above the
        // limit means the condition never held.
        double t = 0;
        while (!condition() && t < limit) {
            step();
            t += frame;
        }
        return t;
    }
    std::optional<GlimmetReturningPropSessionPhase> phase() const {
        // There is no phase while the presentation has no session.
        const auto& session = coordinator->presentation().session();
        if (!session) return std::nullopt;
        return session->phase();
    }
    void record(const Uuid& actor) {
        // Each call logs one checkIfNoticed entry for `actor` under a fresh occurrence id at tick
        // 0, for cases that need mischief already on record.
        HarmlessMischiefLog::record({.occurrenceID = Uuid::random(),
                                     .actorInstanceID = actor,
                                     .category = HarmlessMischiefCategory::checkIfNoticed,
                                     .semanticTick = 0,
                                     .context = std::nullopt});
    }
};

}  // namespace glimmets::sandaltest
