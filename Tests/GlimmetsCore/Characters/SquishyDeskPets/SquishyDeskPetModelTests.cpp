/*
 * Runs one typed test suite over eleven squishy desk pet models, five model classes and six Tuckit
 * Pudgies built from catalogue ids, and checks that they share one state machine of idle, flying,
 * landing, grabbed and squeezed. Two builder structs give each type parameter a common `make` and
 * an expected species id. The fixture starts a model in flight or landing by calling grab, release
 * and land in that order. The tests trace gravity, drag, clamped steps, wall and ceiling hits,
 * contact impulses, squeezes and the blink timer with exact numbers. Two plain tests check the
 * member table and that two species on one tuning step identically.
 */
#include "Characters/SquishyDeskPets/SquishyDeskPetSpecies.h"
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Characters/TuckitPudgies/TuckitPudgiesModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace glimmets;

namespace {

using State = SquishyDeskPetState;

// How a test makes one species' model, with its species id.
template <class SpeciesModel>
struct SquishySpecies {
    using Model = SpeciesModel;
    // The expected id comes from the model class's own static speciesID, which the first test
    // compares with speciesIdentifier().
    static constexpr std::string_view speciesID = Model::speciesID;
    static Model make(SquishyDeskPetTuning tuning, std::function<double()> open) { return Model(tuning, std::move(open)); }
};

// The Tuckit Pudgies share one model class and differ only by the id passed at construction. That
// id is taken from the catalogue's id array at Index, so Index must stay inside that array.
template <std::size_t Index>
struct TuckitPudgy {
    using Model = TuckitPudgiesModel;
    static constexpr std::string_view speciesID = TuckitPudgiesIdentity::speciesIDs[Index];
    static Model make(SquishyDeskPetTuning tuning, std::function<double()> open) {
        return Model(speciesID, tuning, std::move(open));
    }
};

// Lets test bodies name the model type of whichever builder is the type parameter.
template <class Species>
using ModelOf = typename Species::Model;

// Every species on the squishy design runs the same machine: each case runs over the five squishy
// model classes and the six Tuckit Pudgies.
template <class Species>
struct SquishyDeskPetModelTest : testing::Test {
    using Model = ModelOf<Species>;

    // Open intervals of 0.48 s, so a test knows when the blink closes.
    static Model make() { return Species::make(SquishyDeskPetTuning::catalogue(), [] { return 0.48; }); }

    // The grab before the release is required: release starts a flight only from a held pet, as
    // the drop test checks.
    static Model flying(DesktopPoint velocity) {
        Model model = make();
        model.grab();
        model.release(velocity);
        return model;
    }

    // Releasing with zero velocity and then landing gives a landing pet with no horizontal speed
    // to change its facing.
    static Model landing() {
        Model model = flying({0, 0});
        model.land();
        return model;
    }
};

using Members = testing::Types<SquishySpecies<DumplingModel>, SquishySpecies<PudgeModel>,
                               SquishySpecies<SquishyBiscuitModel>, SquishySpecies<TaterModel>,
                               SquishySpecies<WafflesModel>, TuckitPudgy<0>, TuckitPudgy<1>, TuckitPudgy<2>,
                               TuckitPudgy<3>, TuckitPudgy<4>, TuckitPudgy<5>>;
TYPED_TEST_SUITE(SquishyDeskPetModelTest, Members);

TYPED_TEST(SquishyDeskPetModelTest, StartsIdleWithTheCatalogueTuningAndItsOwnID) {
    ModelOf<TypeParam> model = TestFixture::make();
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_FALSE(model.eyesClosed());
    // The catalogue tuning is compared as a whole. Its -1700, 0.38 and 0.02 match the gravity, the
    // landing time and the 0.98-per-second drag traced below, and the last blink value, 0.14, is
    // the closed time the blink test relies on.
    EXPECT_EQ(model.tuning(), (SquishyDeskPetTuning{-1700, 0.38, 0.02, {2.8, 6.5, 0.14}}));
    EXPECT_EQ(model.speciesIdentifier(), TypeParam::speciesID);
    EXPECT_FALSE(model.isAirborne());
    EXPECT_FALSE(model.isHeld());
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_FALSE(model.isParachuteVisible());
    EXPECT_FALSE(model.usesPointerMicroPhysics());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // The cast checks that the model also implements GlimmetDragFacing; a null result fails the
    // test.
    EXPECT_NE(dynamic_cast<GlimmetDragFacing*>(&model), nullptr);
}

TYPED_TEST(SquishyDeskPetModelTest, AFallingStartComesDownAndLandsOnce) {
    ModelOf<TypeParam> model = TestFixture::make();
    model.startFalling();
    EXPECT_EQ(model.state(), State::flying);
    EXPECT_EQ(model.facing(), 1);
    // startFalling keeps the facing, and the very first step moves downward under gravity.
    EXPECT_LT(model.step(0.05).y, 0);
    model.land();
    EXPECT_EQ(model.state(), State::landing);
}

TYPED_TEST(SquishyDeskPetModelTest, ClampsTheStepAndAZeroStepChangesNothing) {
    ModelOf<TypeParam> model = TestFixture::flying({300, 0});
    // Zero, negative and NaN steps each move nothing and leave the velocity at 300, 0.
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(model.step(dt), (DesktopPoint{})) << dt;
        EXPECT_EQ(model.velocity(), (DesktopPoint{300, 0})) << dt;
    }
    // 0.2 s counts as 0.05 s.
    ModelOf<TypeParam> twin = TestFixture::flying({300, 0});
    // A 0.2 s step counts as 0.05 s, so it must equal a fresh twin's 0.05 s step exactly; the
    // earlier no-op steps left the model unchanged.
    EXPECT_EQ(model.step(0.2), twin.step(0.05));
}

TYPED_TEST(SquishyDeskPetModelTest, FliesUnderGravityWithHorizontalAirDrag) {
    ModelOf<TypeParam> model = TestFixture::flying({300, 0});
    EXPECT_TRUE(model.isAirborne());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint moved = model.step(0.05);
    // The vertical speed falls by 1700 × 0.05 = 85, and the move uses the new speed: -85 × 0.05 =
    // -4.25. The horizontal speed is scaled by 0.98^0.05 ≈ 0.99899, so 300 becomes 299.697, and
    // 299.697 × 0.05 ≈ 14.985.
    EXPECT_NEAR(moved.x, 14.985, 0.001);
    EXPECT_NEAR(moved.y, -4.25, 1e-9);
    EXPECT_NEAR(model.velocity().x, 299.697, 0.001);
    EXPECT_NEAR(model.velocity().y, -85, 1e-9);
}

TYPED_TEST(SquishyDeskPetModelTest, LandsForTheLandingDurationThenRests) {
    ModelOf<TypeParam> model = TestFixture::flying({120, 50});
    model.land();
    EXPECT_EQ(model.state(), State::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 0}));
    int steps = 0;
    double lastProgress = 0;
    // The cap of 100 steps ends the loop if landing never finishes.
    while (model.state() == State::landing && steps < 100) {
        EXPECT_EQ(model.step(1.0 / 60), (DesktopPoint{}));
        ++steps;
        if (model.state() == State::landing) {
            EXPECT_GT(model.landingProgress(), lastProgress);
            EXPECT_DOUBLE_EQ(model.presentation().landingProgress, model.landingProgress());
            lastProgress = model.landingProgress();
        }
    }
    // At 1/60 s a step, 22 steps reach 0.367 s and the 23rd reaches 0.383 s, past the 0.38 s
    // landing.
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_EQ(model.landingProgress(), 0);
    // Landing only ends a flight.
    model.land();
    EXPECT_EQ(model.state(), State::idle);
}

TYPED_TEST(SquishyDeskPetModelTest, ReleaseMagnetDropAndLostSupportActOnlyOnAHeldPet) {
    using Drop = void (*)(ModelOf<TypeParam>&);
    // Each drop is a plain function pointer, so one loop can try all three on fresh models.
    const std::vector<std::pair<const char*, Drop>> drops{
        {"release", [](ModelOf<TypeParam>& m) { m.release({40, 0}); }},
        {"magnet", [](ModelOf<TypeParam>& m) { m.dropFromMagnet(); }},
        {"support", [](ModelOf<TypeParam>& m) { m.leaveSupport(); }},
    };
    // Resting, squeezed and landing pets ignore every drop; only a grabbed pet starts flying.
    for (const auto& [name, drop] : drops) {
        ModelOf<TypeParam> resting = TestFixture::make();
        drop(resting);
        EXPECT_EQ(resting.state(), State::idle) << name;
        ModelOf<TypeParam> squeezed = TestFixture::make();
        squeezed.beginSqueezeHold();
        drop(squeezed);
        EXPECT_EQ(squeezed.state(), State::squeezed) << name;
        ModelOf<TypeParam> landing = TestFixture::landing();
        drop(landing);
        EXPECT_EQ(landing.state(), State::landing) << name;
        ModelOf<TypeParam> held = TestFixture::make();
        held.grab();
        drop(held);
        EXPECT_EQ(held.state(), State::flying) << name;
    }
}

// A horizontal speed of -3 is enough to turn it left. A release with only vertical speed and
// faceToward(0) both keep the old facing, and any positive value turns it right.
TYPED_TEST(SquishyDeskPetModelTest, ReleaseTurnsOnlyForAHorizontalSpeed) {
    ModelOf<TypeParam> model = TestFixture::flying({-3, 10});
    EXPECT_EQ(model.facing(), -1);
    model.grab();
    model.release({0, 200});
    EXPECT_EQ(model.facing(), -1);
    model.faceToward(0);
    EXPECT_EQ(model.facing(), -1);
    model.faceToward(5);
    EXPECT_EQ(model.facing(), 1);
}

TYPED_TEST(SquishyDeskPetModelTest, ContactImpulses) {
    ModelOf<TypeParam> held = TestFixture::make();
    held.grab();
    // A held pet ignores an impulse 15.9 long but leaves the hand at {12, 12}, about 16.97 long,
    // even though each component is below 15.9. The threshold is therefore on the vector's length.
    // The impulse becomes its velocity.
    held.applyContactImpulse({15.9, 0});
    EXPECT_EQ(held.state(), State::grabbed);
    held.applyContactImpulse({12, 12});
    EXPECT_EQ(held.state(), State::flying);
    EXPECT_EQ(held.velocity(), (DesktopPoint{12, 12}));
    // In flight any impulse replaces the velocity.
    held.applyContactImpulse({0.5, -0.25});
    EXPECT_EQ(held.velocity(), (DesktopPoint{0.5, -0.25}));

    ModelOf<TypeParam> idle = TestFixture::make();
    ModelOf<TypeParam> squeezed = TestFixture::make();
    squeezed.beginSqueezeHold();
    ModelOf<TypeParam> landing = TestFixture::landing();
    // Idle, squeezed and landing pets ignore even a {400, 400} impulse: their state and zero
    // velocity are unchanged.
    for (ModelOf<TypeParam>* model : {&idle, &squeezed, &landing}) {
        const State before = model->state();
        model->applyContactImpulse({400, 400});
        EXPECT_EQ(model->state(), before);
        EXPECT_EQ(model->velocity(), (DesktopPoint{}));
    }
}

TYPED_TEST(SquishyDeskPetModelTest, WallAndCeilingActOnlyInFlight) {
    ModelOf<TypeParam> model = TestFixture::flying({200, 100});
    model.hitHorizontalBoundary();
    // A side hit multiplies the horizontal speed by -0.3: 200 becomes -60.
    EXPECT_EQ(model.velocity().x, -60);
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    model.applyContactImpulse({10, -40});
    // A ceiling hit zeroes only an upward speed; the later downward -40 survives.
    model.hitCeiling();  // falling: nothing to stop
    EXPECT_EQ(model.velocity(), (DesktopPoint{10, -40}));

    // While the pet is held, wall and ceiling hits do nothing, so the release carries exactly its
    // own velocity.
    ModelOf<TypeParam> held = TestFixture::make();
    held.grab();
    held.hitHorizontalBoundary();
    held.hitCeiling();
    held.release({200, 100});
    EXPECT_EQ(held.velocity(), (DesktopPoint{200, 100}));
}

TYPED_TEST(SquishyDeskPetModelTest, SqueezeHoldOnlyFromRest) {
    ModelOf<TypeParam> model = TestFixture::make();
    EXPECT_TRUE(model.beginSqueezeHold());
    EXPECT_EQ(model.state(), State::squeezed);
    EXPECT_TRUE(model.eyesClosed());
    EXPECT_TRUE(model.isSqueezeHeld());
    EXPECT_FALSE(model.isHeld());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // Calling beginSqueezeHold again on a squeezed pet still returns true and keeps it squeezed.
    EXPECT_TRUE(model.beginSqueezeHold()) << "already squeezed";
    EXPECT_EQ(model.state(), State::squeezed);
    model.endSqueezeHold();
    EXPECT_EQ(model.state(), State::idle);
    EXPECT_FALSE(model.eyesClosed());

    ModelOf<TypeParam> landing = TestFixture::landing();
    ModelOf<TypeParam> flying = TestFixture::flying({10, 10});
    ModelOf<TypeParam> held = TestFixture::make();
    held.grab();
    // Landing, flying and held pets refuse the squeeze, and endSqueezeHold leaves their state and
    // open eyes alone.
    for (ModelOf<TypeParam>* refusing : {&landing, &flying, &held}) {
        const State before = refusing->state();
        EXPECT_FALSE(refusing->beginSqueezeHold());
        refusing->endSqueezeHold();
        EXPECT_EQ(refusing->state(), before);
        EXPECT_FALSE(refusing->eyesClosed());
    }
    // A grab takes a squeezed pet out of the squeeze.
    ModelOf<TypeParam> grabbed = TestFixture::make();
    grabbed.beginSqueezeHold();
    grabbed.grab();
    EXPECT_EQ(grabbed.state(), State::grabbed);
    EXPECT_FALSE(grabbed.eyesClosed());
}

TYPED_TEST(SquishyDeskPetModelTest, TheBlinkStandsStillWhileSqueezedAndResumesWhereItStopped) {
    ModelOf<TypeParam> model = TestFixture::make();  // open for 0.48 s
    // Eight steps run 0.4 s of the 0.48 s open interval.
    for (int i = 0; i < 8; ++i) model.step(0.05);  // 0.4 s gone
    EXPECT_FALSE(model.eyesClosed());
    model.beginSqueezeHold();
    // Two seconds of squeeze close the eyes but freeze the blink timer.
    for (int i = 0; i < 40; ++i) model.step(0.05);
    EXPECT_TRUE(model.eyesClosed());
    model.endSqueezeHold();
    EXPECT_FALSE(model.eyesClosed());
    // After the squeeze the timer resumes from 0.4 s: one more step gives 0.45 s with the eyes
    // open, and the next reaches 0.5 s ≥ 0.48 s, which closes them.
    model.step(0.05);  // 0.45 s
    EXPECT_FALSE(model.eyesClosed());
    model.step(0.05);  // 0.5 s: closed
    EXPECT_TRUE(model.eyesClosed());
    // Three steps give 0.15 s, which is at least the 0.14 s closed time, so the eyes open again.
    for (int i = 0; i < 3; ++i) model.step(0.05);  // closed for 0.14 s, then open
    EXPECT_FALSE(model.eyesClosed());
}

TYPED_TEST(SquishyDeskPetModelTest, AtRestAThrottledStepCountsOnlyTheClampedTime) {
    ModelOf<TypeParam> model = TestFixture::make();
    // The host steps a resting pet about every 0.1 s; each step counts 0.05 s, so the 0.48 s interval
    // takes ten such steps, about a second of real time.
    for (int i = 0; i < 9; ++i) {
        model.step(0.1);
        EXPECT_FALSE(model.eyesClosed()) << i;
    }
    // Nine counted steps reach 0.45 s < 0.48 s; the tenth reaches 0.5 s and closes the eyes.
    model.step(0.1);
    EXPECT_TRUE(model.eyesClosed());
}

TEST(SquishyDeskPetMembers, TheTableNamesSixDistinctSpecies) {
    std::set<std::string_view> ids;
    for (const auto& member : squishyDeskPetMembers) {
        ids.insert(member.speciesID);
        // Looking up each member's kind must return that very table entry, so the test compares
        // addresses.
        EXPECT_EQ(&squishyDeskPetMember(member.kind), &member);
    }
    // A duplicate id would shrink the set and fail this comparison.
    EXPECT_EQ(ids, (std::set<std::string_view>{"dumpling", "pudge", "biscuit", "tater", "waffles", "bean"}));
    EXPECT_EQ(SquishyBiscuitModel::speciesID, "biscuit");
    EXPECT_EQ(squishyDeskPetMember(WafflesModel::kind).speciesID, WafflesModel::speciesID);
}

TEST(SquishyDeskPetMembers, TwoSpeciesOfOneTuningStepAlike) {
    // Both models get catalogue tuning and a fixed 1.0 s open interval, so only the species
    // differs.
    DumplingModel dumpling(SquishyDeskPetTuning::catalogue(), [] { return 1.0; });
    WafflesModel waffles(SquishyDeskPetTuning::catalogue(), [] { return 1.0; });
    // Both are grabbed and thrown with the same velocity through base-class pointers.
    for (auto* model : std::initializer_list<SquishyDeskPetModel*>{&dumpling, &waffles}) {
        model->grab();
        model->release({250, 400});
    }
    // Thirty 1/60 s steps must give equal moves each time and equal final velocities.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(dumpling.step(1.0 / 60), waffles.step(1.0 / 60));
    EXPECT_EQ(dumpling.velocity(), waffles.velocity());
}

}  // namespace
