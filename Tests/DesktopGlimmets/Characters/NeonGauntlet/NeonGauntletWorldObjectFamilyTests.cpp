// The street fighters' props in the world-object coordinator, with fighter doubles, fake screens, a
// recording host and scripted draws: who may own which prop, where it is put, the ambient clocks, the
// pick-ups across owners, Razor's baton swing, dropped baton and trash search, and the thrown bottles
// and bins.

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"

#include "NeonGauntletFighterDoubles.h"
#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace S = NeonGauntletWorldObjectKeys;
using Vovad = VovadDouble<StillBehavior>;
using Razor = RazorDouble<StillBehavior>;

// Used as a draw to show how each choice treats a draw that compares false with everything. It
// makes a bin search, a catch, and an ambient spot at the screen's left edge.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Fighter doubles hold still unless a test sets their state, beat or facing by hand. The family is
// set directly so that tests can read its flight records.
struct Fight : WorldObjectWorld {
    std::shared_ptr<NeonGauntletWorldObjectFamily> family = std::make_shared<NeonGauntletWorldObjectFamily>();

    Fight() {
        registerFighterDoubles<Vovad, Razor>();
        coordinator->setFamily(S::neonGauntletProps, family);
    }
    // The id defaults to the fighter's name. Other ids let several doubles of the same class stand
    // side by side.
    FakeParticipant& vovad(DesktopRect frame, Vovad** model, const std::string& id = "vovad") {
        return creature<Vovad>(id, frame, model);
    }
    FakeParticipant& razor(DesktopRect frame, Razor** model, const std::string& id = "razor") {
        return creature<Razor>(id, frame, model);
    }
    std::vector<const GlimmetWorldObject*> all(K kind) const {
        std::vector<const GlimmetWorldObject*> found;
        for (const auto& [id, object] : coordinator->objects()) {
            if (object.kind() == kind) found.push_back(&object);
        }
        return found;
    }
    // Returns null for none and for more than one, so a non-null result also proves exactly one
    // prop of the kind is live.
    const GlimmetWorldObject* only(K kind) const {
        const auto found = all(kind);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Ticks of one creature, a display frame each, until the condition holds; false past the limit.
    template <class Until>
    bool runUntil(FakeParticipant& source, Until&& until, double limit = 5) {
        for (double t = 0; t < limit; t += frameTime) {
            tick(source, frameTime);
            if (until()) return true;
        }
        return false;
    }
    void run(FakeParticipant& source, int frames) {
        for (int i = 0; i < frames; ++i) tick(source, frameTime);
    }
};

// Razor's centre is at 750 and his floor line at 40. The expected frames below are worked from
// these.
const DesktopRect razorSpot{700, 40, 100, 80};

}  // namespace

// MARK: Registration and ownership

TEST(NeonGauntletWorldObjectFamily, TheAppsCoordinatorGetsTheFamilyWithTheConfiguredTuningsAndAmbientBounds) {
    // Built through the shared registry, exactly as the application gets it.
    const auto made = GlimmetWorldObjectFamilies::shared().make(S::neonGauntletProps);
    const auto* family = dynamic_cast<NeonGauntletWorldObjectFamily*>(made.get());
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->configuration().beerBottleTuning, NeonGauntletBeerBottleWorldTuning());
    EXPECT_EQ(family->configuration().trashBinPolicy, NeonGauntletTrashBinInteractionPolicy(48, 28));
    // Intervals are in seconds. A draw of 0 picks the lower bound, as the ambient tests show with
    // the bottle due at 48 s. Puddles have no ambient interval.
    EXPECT_EQ(family->ambientIntervalBounds(K::beerBottle), (GlimmetAmbientIntervalBounds{48, 110}));
    EXPECT_EQ(family->ambientIntervalBounds(K::policeBaton), (GlimmetAmbientIntervalBounds{90, 180}));
    EXPECT_EQ(family->ambientIntervalBounds(K::trashBin), (GlimmetAmbientIntervalBounds{180, 360}));
    EXPECT_EQ(family->ambientIntervalBounds(K::puddle), std::nullopt);
}

TEST(NeonGauntletWorldObjectFamily, BottlesAndBinsForEitherFighterBatonsForRazorOnlyOneOfEachKindAndNoneDuringABeat) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor(razorSpot, &r);

    // canPlace already refuses a baton for Vovad, before any placement is tried.
    EXPECT_TRUE(world.coordinator->canPlace(K::beerBottle, vovad, false));
    EXPECT_FALSE(world.coordinator->canPlace(K::policeBaton, vovad, false));
    EXPECT_TRUE(world.coordinator->canPlace(K::policeBaton, razor, false));
    EXPECT_TRUE(world.coordinator->place(K::beerBottle, vovad, O::user, std::nullopt));
    EXPECT_TRUE(world.coordinator->place(K::trashBin, vovad, O::user, std::nullopt));
    EXPECT_FALSE(world.coordinator->place(K::policeBaton, vovad, O::user, std::nullopt));
    EXPECT_FALSE(world.coordinator->place(K::beerBottle, vovad, O::user, std::nullopt));  // one live per kind
    // Razor may own one of each of the three kinds: 2 from Vovad plus 3 from Razor makes the 5
    // counted below.
    for (const K kind : {K::beerBottle, K::policeBaton, K::trashBin}) {
        EXPECT_TRUE(world.coordinator->place(kind, razor, O::user, std::nullopt));
        EXPECT_FALSE(world.coordinator->place(kind, razor, O::user, std::nullopt));
    }
    EXPECT_EQ(world.coordinator->objects().size(), 5u);
    EXPECT_EQ(world.only(K::policeBaton)->ownerInstanceId(), "razor");

    // Fight control, or any prop beat, refuses a new prop; Razor's trash search too, from the menu.
    world.coordinator->removeAllObjects(vovad);
    world.coordinator->removeAllObjects(razor);
    // A label paired with the one condition to set. The label's first letter chooses which fighter
    // the placement is tried for.
    struct Gate {
        const char* what;
        std::function<void()> set;
    };
    const Gate gates[] = {
        {"Vovad fight-controlled", [&] { v->fightControlled = true; }},
        {"Vovad in beer", [&] { v->stateValue = VovadState::beer; }},
        {"Vovad in baton", [&] { v->stateValue = VovadState::baton; }},
        {"Vovad in trashBin", [&] { v->stateValue = VovadState::trashBin; }},
        {"Razor fight-controlled", [&] { r->fightControlled = true; }},
        {"Razor in baton", [&] { r->stateValue = RazorState::baton; }},
        {"Razor in trashSearch", [&] { r->stateValue = RazorState::trashSearch; }},
    };
    // Both fighters are reset before each gate, so exactly one refusing condition holds per case.
    for (const Gate& gate : gates) {
        v->stateValue = VovadState::idle;
        v->fightControlled = false;
        r->stateValue = RazorState::idle;
        r->fightControlled = false;
        gate.set();
        for (const K kind : {K::beerBottle, K::policeBaton, K::trashBin}) {
            EXPECT_FALSE(world.coordinator->place(kind, gate.what[0] == 'V' ? vovad : razor, O::user, std::nullopt))
                << gate.what;
        }
    }
    // Every gated placement was refused, so nothing was added after the two removals.
    EXPECT_TRUE(world.coordinator->objects().empty());

    // A model of Vovad's class that does not take part in the street props gets none.
    FakeParticipant& bystander = world.creature<VovadStandIn>("vovad-like", {900, 40, 100, 80});
    EXPECT_FALSE(world.coordinator->place(K::beerBottle, bystander, O::user, std::nullopt));
}

// MARK: Where props go

TEST(NeonGauntletWorldObjectFamily, FromTheMenuAPropStandsAheadOnTheFloorLineClampedNotMirroredOrUnderAChosenPoint) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad({300, 60, 100, 80}, &v);
    FakeParticipant& razor = world.razor({1200, 40, 100, 80}, &r);
    v->facingValue = -1;

    ASSERT_TRUE(world.coordinator->place(K::trashBin, vovad, O::user, std::nullopt));
    // Vovad's centre is 350, and he faces left. The bin is centred 96 points ahead, at 254, so its
    // x is 254 − 24 = 230 and its y is his floor line, 60.
    EXPECT_EQ(world.only(K::trashBin)->frame, (DesktopRect{350 - 96 - 24, 60, 48, 56}));
    EXPECT_EQ(world.only(K::trashBin)->presentationVariant, 0);
    EXPECT_EQ(world.only(K::trashBin)->remainingLife, 120);
    // Razor at the right edge facing right: kept inside, on the side it faces, close as it is.
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, razor, O::user, std::nullopt));
    // The bottle's centre would fall at 1250 + 96 = 1346, past the screen's right edge at 1280. It
    // is pushed back to 1244, still on his right.
    EXPECT_EQ(world.only(K::beerBottle)->frame, (DesktopRect{1280 - 36, 40, 36, 18}));
    // At a chosen point: on the fighter's floor line under it.
    ASSERT_TRUE(world.coordinator->place(K::policeBaton, razor, O::user, DesktopPoint{500, 400}));
    // The 52-wide baton is centred on the chosen x of 500, giving 474. Its y is Razor's floor
    // line, 40, not the point's 400.
    EXPECT_EQ(world.only(K::policeBaton)->frame, (DesktopRect{474, 40, 52, 16}));
    // Each placed prop gets its own panel from the host.
    EXPECT_EQ(world.host->panels.size(), 3u);
}

TEST(NeonGauntletWorldObjectFamily, AnAmbientPropLandsAtARandomFloorSpotOnTheFightersFloorNearTheBottom) {
    Fight world;
    Vovad* v = nullptr;
    FakeParticipant& low = world.vovad({300, 46, 100, 80}, &v);
    Razor* r = nullptr;
    FakeParticipant& high = world.razor({700, 300, 100, 80}, &r);

    world.draws = {0.25};
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, low, O::ambient, std::nullopt));
    // The centre runs from 18 to 1262, which keeps the 36-wide bottle on the screen. A draw of
    // 0.25 puts the centre at 18 + 311 = 329, on the low fighter's floor line at 46.
    EXPECT_EQ(world.only(K::beerBottle)->frame, (DesktopRect{18 + 1244 * 0.25 - 18, 46, 36, 18}));
    world.draws = {notANumber};
    // Razor stands at y 300, well above the bottom, so the bin falls back to the visible bottom at
    // 40. The NaN draw puts it at the left edge.
    ASSERT_TRUE(world.coordinator->place(K::trashBin, high, O::ambient, std::nullopt));
    EXPECT_EQ(world.only(K::trashBin)->frame, (DesktopRect{0, 40, 48, 56}));  // the visible bottom
}

// MARK: Ambient props

TEST(NeonGauntletWorldObjectFamily, AmbientBottlesAndBinsComeOnTheirClocksScaledByTheModeWithoutWalking) {
    struct Case {
        GlimmetActivityMode mode;
        double bottleDue;
    };
    // Quiet mode doubles the bottle's 48 s lower bound and playful mode halves it. Each tick below
    // stands for one second.
    for (const Case c : {Case{GlimmetActivityMode::normal, 48}, Case{GlimmetActivityMode::quiet, 96},
                         Case{GlimmetActivityMode::playful, 24}}) {
        Fight world;
        world.mode = c.mode;
        Vovad* v = nullptr;
        FakeParticipant& vovad = world.vovad(vovadSpot, &v);
        // Confirms the double does not walk, so only the clocks act.
        ASSERT_FALSE(v->wantsGroundMotion());
        world.draws = {0, 0};  // the bottle's 48 s and the bin's 180 s
        for (int s = 1; s < c.bottleDue; ++s) world.tick(vovad, 1);
        EXPECT_EQ(world.only(K::beerBottle), nullptr);
        world.tick(vovad, 1);
        ASSERT_NE(world.only(K::beerBottle), nullptr) << static_cast<int>(c.mode);
        EXPECT_EQ(world.only(K::beerBottle)->origin(), O::ambient);
        // The bin's clock ran beside it.
        EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::trashBin), c.bottleDue);
    }

    // Razor's three clocks, the baton's among them.
    Fight world;
    Razor* r = nullptr;
    FakeParticipant& razor = world.razor(razorSpot, &r);
    world.draws = {0, 0, 0};
    for (int s = 0; s < 90; ++s) world.tick(razor, 1);
    EXPECT_NE(world.only(K::beerBottle), nullptr);
    EXPECT_NE(world.only(K::policeBaton), nullptr);
    EXPECT_EQ(world.only(K::trashBin), nullptr);
}

TEST(NeonGauntletWorldObjectFamily, AmbientClocksStandStillWithAPropOfTheKindOnTheScreenInABeatOrUnderFightControl) {
    Fight world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor(razorSpot, &r);
    // Two screens let a later step move Razor off Vovad's screen.
    world.tick(vovad, 1);
    ASSERT_EQ(world.coordinator->ambientElapsed("vovad", K::beerBottle), 1);

    // Razor's bottle on the same screen stops Vovad's bottle clock, not its bin clock.
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, razor, O::user, std::nullopt));
    world.tick(vovad, 1);
    EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::beerBottle), 1);
    EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::trashBin), 2);
    // On the other screen it counts for nothing.
    razor.frame = {1600, 0, 100, 80};
    world.coordinator->removeAllObjects(razor);
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, razor, O::user, std::nullopt));
    world.tick(vovad, 1);
    EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::beerBottle), 2);

    // Its own bottle stops it as well.
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, vovad, O::user, std::nullopt));
    world.tick(vovad, 1);
    EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::beerBottle), 0);  // the placement started it over

    // A prop beat or fight control stops every clock.
    const auto before = world.coordinator->ambientElapsed("vovad", K::trashBin);
    ASSERT_TRUE(before);
    // A baton beat and then fight control each last one tick. The bin clock must not move in
    // either.
    v->stateValue = VovadState::baton;
    world.tick(vovad, 1);
    v->stateValue = VovadState::idle;
    v->fightControlled = true;
    world.tick(vovad, 1);
    EXPECT_EQ(world.coordinator->ambientElapsed("vovad", K::trashBin), before);
}

// MARK: Pick-ups

TEST(NeonGauntletWorldObjectFamily, EitherFighterPicksUpTheNearestRestingPropInReachWhoeverOwnsIt) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor(razorSpot, &r);

    // Razor's bottle just ahead of Vovad.
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, razor, O::user, DesktopPoint{420, 40}));
    // The bottle belongs to Razor, yet Vovad starts his beer beat with it and it leaves the
    // screen.
    EXPECT_TRUE(world.tick(vovad, frameTime));
    EXPECT_EQ(v->beerStarts, 1);
    EXPECT_EQ(v->stateValue, VovadState::beer);
    EXPECT_TRUE(world.coordinator->objects().empty());

    // Vovad never takes a baton, not even one at his feet.
    v->stateValue = VovadState::idle;
    ASSERT_TRUE(world.coordinator->place(K::policeBaton, razor, O::user, DesktopPoint{350, 40}));
    EXPECT_FALSE(world.tick(vovad, frameTime));
    EXPECT_NE(world.only(K::policeBaton), nullptr);
    // Razor does, and a refused start leaves it lying.
    razor.frame = {330, 40, 100, 80};
    r->acceptsStarts = false;
    EXPECT_FALSE(world.tick(razor, frameTime));
    EXPECT_NE(world.only(K::policeBaton), nullptr);
    r->acceptsStarts = true;
    EXPECT_TRUE(world.tick(razor, frameTime));
    EXPECT_EQ(r->starts, (std::vector<RazorState>{RazorState::baton}));
    EXPECT_TRUE(world.coordinator->objects().empty());

    // A bottle within reach but behind a fighter stays.
    v->beerStarts = 0;
    r->stateValue = RazorState::idle;
    // At x 270 the bottle is left of Vovad, so facing right it is behind him, and facing left it
    // is ahead.
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, razor, O::user, DesktopPoint{270, 40}));
    v->facingValue = 1;
    EXPECT_FALSE(world.tick(vovad, frameTime));
    EXPECT_EQ(v->beerStarts, 0);
    v->facingValue = -1;
    EXPECT_TRUE(world.tick(vovad, frameTime));
}

TEST(NeonGauntletWorldObjectFamily, NothingIsPickedUpWhileAnyOwnerIsRemovingOrWhileTheFighterMayNotBegin) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor(razorSpot, &r);
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, vovad, O::user, DesktopPoint{350, 40}));
    ASSERT_TRUE(world.coordinator->place(K::trashBin, razor, O::user, std::nullopt));

    // A removal begun for Razor blocks Vovad's pick-up too, even though the bottle is Vovad's own.
    ASSERT_TRUE(world.coordinator->beginRemoveOneObject(razor));
    EXPECT_FALSE(world.tick(vovad, frameTime));
    world.host->endRemovalMode();
    // With mayInteract false the tick takes nothing. The bottle stays until the next tick, when he
    // may interact again.
    v->mayInteract = false;
    EXPECT_FALSE(world.tick(vovad, frameTime));
    EXPECT_EQ(v->beerStarts, 0);
    v->mayInteract = true;
    EXPECT_TRUE(world.tick(vovad, frameTime));
}

TEST(NeonGauntletWorldObjectFamily, RazorAtABinLiftsItOnADrawOfAHalfOrMoreAndSearchesItOtherwise) {
    struct Case {
        double draw;
        RazorState entered;
    };
    // A draw of a half or more lifts the bin, and anything lower searches it: 0.5 and 0.99 lift,
    // 0.4999 searches. A NaN draw searches as well.
    for (const Case c : {Case{0.5, RazorState::trashBin}, Case{0.4999, RazorState::trashSearch},
                         Case{notANumber, RazorState::trashSearch}, Case{0.99, RazorState::trashBin}}) {
        Fight world;
        Razor* r = nullptr;
        FakeParticipant& razor = world.razor(razorSpot, &r);
        ASSERT_TRUE(world.coordinator->place(K::trashBin, razor, O::user, std::nullopt));
        razor.frame.x = 674;  // 48 points short of the bin
        world.draws = {0.5, 0.5, c.draw};  // the bottle's and the baton's clocks draw first
        EXPECT_TRUE(world.tick(razor, frameTime));
        EXPECT_EQ(r->starts, (std::vector<RazorState>{c.entered})) << c.draw;
        // Both lifting and searching take the bin off the screen.
        EXPECT_EQ(world.only(K::trashBin), nullptr);
    }
}

// MARK: Razor's baton beat and trash search

TEST(NeonGauntletWorldObjectFamily, TheSwingHitsTheNearestVovadInReachOnceABeatAndRetriesARefusedHit) {
    Fight world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    Razor* r = nullptr;
    FakeParticipant& razor = world.razor(razorSpot, &r);
    Vovad* far = nullptr;
    // Every double except `v` is ruled out in one way: too far, hidden, too high, or on the other
    // screen later on.
    world.vovad({560, 40, 100, 80}, &far, "vovad-far");  // 140 to the left: past the reach
    Vovad* hidden = nullptr;
    world.vovad({640, 40, 100, 80}, &hidden, "vovad-hidden").visible = false;
    Vovad* high = nullptr;
    world.vovad({760, 89, 100, 80}, &high, "vovad-high");  // 49 points higher
    Vovad* v = nullptr;
    world.vovad({600, 40, 100, 80}, &v);  // 100 to the left

    r->stateValue = RazorState::baton;
    r->baton = RazorBatonBeat::swing;
    v->acceptsHits = false;
    // A refused hit reports nothing but is tried again on the next tick of the same beat. The
    // third tick shows that one landed hit ends the swing's hits for the beat.
    EXPECT_FALSE(world.tick(razor, frameTime));
    v->acceptsHits = true;
    EXPECT_TRUE(world.tick(razor, frameTime));
    EXPECT_FALSE(world.tick(razor, frameTime));
    // The double records the refused attempt as well, which makes two entries for one landed blow.
    ASSERT_EQ(v->batonHits.size(), 2u);
    // The first value is Vovad's centre, 650, minus Razor's centre, 750: −100.
    EXPECT_EQ(v->batonHits.back(), (std::pair<double, double>{-100, 0.45}));
    EXPECT_EQ(r->facingValue, -1);
    EXPECT_TRUE(far->batonHits.empty());
    EXPECT_TRUE(hidden->batonHits.empty());
    EXPECT_TRUE(high->batonHits.empty());

    // The next baton beat swings again.
    r->stateValue = RazorState::idle;
    world.tick(razor, frameTime);
    r->stateValue = RazorState::baton;
    EXPECT_TRUE(world.tick(razor, frameTime));
    EXPECT_EQ(v->batonHits.size(), 3u);

    // The nearest is chosen first, then must be in reach: the one beyond it is never tried instead.
    r->stateValue = RazorState::idle;
    world.tick(razor, frameTime);
    r->stateValue = RazorState::baton;
    // The last added creature is `v`, now moved to the second screen. Only out-of-reach, hidden or
    // too-high doubles remain.
    world.creatures.back()->frame = {1400, 0, 100, 80};  // the near one leaves for the other screen
    EXPECT_FALSE(world.tick(razor, frameTime));
    EXPECT_TRUE(far->batonHits.empty());
}

TEST(NeonGauntletWorldObjectFamily, RazorDropsItsBatonInFrontAtTheEndOfTheBeatWhateverElseItOwns) {
    Fight world;
    Razor* r = nullptr;
    FakeParticipant& razor = world.razor(razorSpot, &r);
    ASSERT_TRUE(world.coordinator->place(K::policeBaton, razor, O::user, DesktopPoint{200, 40}));
    world.tick(razor, 1);
    const auto clock = world.coordinator->ambientElapsed("razor", K::beerBottle);
    const int drawsBefore = world.drawsTaken;

    r->stateValue = RazorState::baton;
    r->baton = RazorBatonBeat::recover;
    r->facingValue = -1;
    // The recover beat drops the baton once, so the second tick adds nothing.
    EXPECT_TRUE(world.tick(razor, frameTime));
    EXPECT_FALSE(world.tick(razor, frameTime));
    const auto batons = world.all(K::policeBaton);
    ASSERT_EQ(batons.size(), 2u);
    const GlimmetWorldObject& dropped = *batons.back();
    // Facing left, the 54-wide baton is centred 36 points left of Razor's centre at 750: 714 − 27
    // = 687.
    EXPECT_EQ(dropped.frame, (DesktopRect{750 - 36 - 27, 40, 54, 18}));
    EXPECT_EQ(dropped.presentationVariant, 1);
    EXPECT_EQ(dropped.origin(), O::user);
    // Its life starts at 120 and has already lost the frame in which it was dropped.
    EXPECT_NEAR(dropped.remainingLife, 120 - frameTime, 1e-9);
    EXPECT_TRUE(world.host->panels.contains(dropped.id()));
    // No clock started over, no draw taken.
    EXPECT_EQ(world.coordinator->ambientElapsed("razor", K::beerBottle), clock);
    EXPECT_EQ(world.drawsTaken, drawsBefore);
    // A dropped baton is no pick-up.
    r->stateValue = RazorState::idle;
    // Razor stands over the dropped baton while idle, and the tick still picks nothing up.
    razor.frame.x = dropped.frame.x;
    EXPECT_FALSE(world.tick(razor, frameTime));
}

TEST(NeonGauntletWorldObjectFamily, ASearchedBinGivesABottleAtInspectOnlyWhenNoneLiesOnTheScreen) {
    Fight world;
    Razor* r = nullptr;
    FakeParticipant& razor = world.razor(razorSpot, &r);
    Vovad* v = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    ASSERT_TRUE(world.coordinator->place(K::beerBottle, vovad, O::user, DesktopPoint{100, 40}));

    r->stateValue = RazorState::trashSearch;
    r->search = RazorTrashSearchBeat::search;
    // The search beat itself gives nothing. Only the inspect beat can.
    EXPECT_FALSE(world.tick(razor, frameTime));
    r->search = RazorTrashSearchBeat::inspect;
    EXPECT_FALSE(world.tick(razor, frameTime));  // Vovad's bottle lies on the screen
    world.coordinator->removeAllObjects(vovad);
    world.draws = {0.5};
    // With the other bottle gone, the inspect beat places a bottle for Razor as an ambient prop,
    // using the draw of 0.5.
    EXPECT_TRUE(world.tick(razor, frameTime));
    const GlimmetWorldObject* found = world.only(K::beerBottle);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ownerInstanceId(), "razor");
    EXPECT_EQ(found->frame, (DesktopRect{622, 40, 36, 18}));
    EXPECT_EQ(found->origin(), O::ambient);
    world.coordinator->removeObject(found->id());
    // The found bottle is removed, and the same beat still gives no second bottle. A new search
    // beat after an idle tick does give one.
    EXPECT_FALSE(world.tick(razor, frameTime));  // once a beat
    r->stateValue = RazorState::idle;
    world.tick(razor, frameTime);
    r->stateValue = RazorState::trashSearch;
    EXPECT_TRUE(world.tick(razor, frameTime));
}

// MARK: Thrown bottles

TEST(NeonGauntletWorldObjectFamily, ABottleThrownAtRazorHitsAtItsFeetBreaksAndIsGoneWhenItsFlightClockReaches1Point63Seconds) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    world.razor(razorInRange, &r);
    v->stateValue = VovadState::beer;
    v->beer = VovadBeerBeat::throw_;
    v->facingValue = -1;  // turned toward Razor
    world.draws = {0.9};  // no catch

    EXPECT_TRUE(world.tick(vovad, frameTime));
    const GlimmetWorldObject* bottle = world.only(K::beerBottle);
    ASSERT_NE(bottle, nullptr);
    const int id = bottle->id();
    // The throw turns Vovad from facing left to facing Razor, on his right.
    EXPECT_EQ(v->facingValue, 1);
    EXPECT_EQ(bottle->frame, (DesktopRect{355, 76, 38, 14}));
    // A thrown bottle moves at 320 points a second toward the target, lives 1.63 s in all and uses
    // variant 1 while flying.
    EXPECT_EQ(bottle->velocity, (DesktopVector{320, 0}));
    EXPECT_EQ(bottle->presentationVariant, 1);
    EXPECT_DOUBLE_EQ(bottle->remainingLife, 1.63);
    // The throwing pass already counts.
    EXPECT_EQ(world.family->beerBottleFlights().at(id), (NeonGauntletWorldObjectFamily::BeerBottleFlight{
                                                            "vovad", frameTime, std::string("razor"), false}));
    // One bottle a beat.
    world.tick(vovad, frameTime);
    // A second tick in the same throw beat adds no second bottle.
    EXPECT_EQ(world.all(K::beerBottle).size(), 1u);

    ASSERT_TRUE(world.runUntil(vovad, [&] { return r->bottleHits.size() == 1; }));
    EXPECT_GT(r->bottleHits.front(), 0);
    EXPECT_TRUE(r->catchOffers.empty());
    bottle = world.coordinator->object(id);
    EXPECT_EQ(bottle->presentationVariant, 2);
    // The 36-wide impact is centred at 550, on Razor's floor line at 40.
    EXPECT_EQ(bottle->frame, (DesktopRect{532, 40, 36, 34}));
    EXPECT_EQ(bottle->velocity, DesktopVector{});
    // The pass with the hit does not advance the flight.
    EXPECT_EQ(world.family->beerBottleFlights().at(id).elapsed, 0.55);
    EXPECT_TRUE(world.family->beerBottleFlights().at(id).didHitTarget);

    // Debris after the impact's 0.18 s, centred where it broke, on Vovad's floor; gone when the
    // flight's clock reaches 1.63 s, 1.08 s after the hit.
    world.run(vovad, 10);
    EXPECT_EQ(bottle->presentationVariant, 2);
    world.run(vovad, 1);
    // Counts frames since the hit, including each frame of the runUntil below, so the total can be
    // checked against 1.08 s.
    int frames = 11;
    EXPECT_EQ(bottle->presentationVariant, 3);
    // The 40-wide debris stays centred at 550, where the bottle broke.
    EXPECT_EQ(bottle->frame, (DesktopRect{530, 40, 40, 20}));
    ASSERT_TRUE(world.runUntil(vovad, [&] {
        ++frames;
        return !world.coordinator->object(id);
    }));
    EXPECT_NEAR(frames * frameTime, 1.08, 1.5 * frameTime);
    // Removal clears the flight record and the panel along with the object.
    EXPECT_TRUE(world.family->beerBottleFlights().empty());
    EXPECT_FALSE(world.host->panels.contains(id));
}

TEST(NeonGauntletWorldObjectFamily, WithNoRazorABottleFlies176PointsAndBreaksOnTheThrowersFloorLine) {
    Fight world;
    world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    Vovad* v = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    // None to aim at: another screen, too high, hidden, a preview.
    Razor* r = nullptr;
    world.razor({1500, 40, 100, 80}, &r, "razor-away");
    world.razor({700, 89, 100, 80}, &r, "razor-high");
    world.razor({700, 40, 100, 80}, &r, "razor-hidden").visible = false;
    world.razor({600, 40, 100, 80}, &r, "razor-preview").preview = true;
    v->stateValue = VovadState::beer;
    v->beer = VovadBeerBeat::throw_;
    v->facingValue = 1;

    world.tick(vovad, frameTime);
    const int id = world.only(K::beerBottle)->id();
    // None of the four doubles qualifies, so the flight has no target.
    EXPECT_EQ(world.family->beerBottleFlights().at(id).targetInstanceId, std::nullopt);
    world.run(vovad, 31);
    EXPECT_EQ(world.coordinator->object(id)->presentationVariant, 1);
    world.run(vovad, 1);
    // 0.55 s counted from the throwing pass; it moves from the next one on.
    const GlimmetWorldObject* broken = world.coordinator->object(id);
    EXPECT_EQ(broken->presentationVariant, 2);
    // It starts centred at 374, moves 320 points a second, and is checked after 32 frames. This is
    // the 0.55 s, about 176 points, of the test name, and it breaks on the thrower's floor line at
    // 40.
    EXPECT_NEAR(broken->frame.midX(), 374 + 32 * 320 * frameTime, 1e-6);
    EXPECT_EQ(broken->frame.y, 40);
    EXPECT_EQ(broken->frame.size(), (DesktopSize{36, 34}));
    EXPECT_TRUE(world.runUntil(vovad, [&] { return !world.coordinator->object(id); }, 1.2));
}

TEST(NeonGauntletWorldObjectFamily, RazorCatchesOnADrawBelowTheChanceUnlessItRefusesAndTheFirstOfEqualTargetsIsAimedAt) {
    struct Case {
        const char* what;
        double draw;
        bool accepts;
        bool caught;
    };
    // Only a draw strictly below 0.45, or NaN, offers a catch. A draw of exactly 0.45 does not. A
    // refused offer still ends in a hit.
    for (const Case c : {Case{"below the chance", 0.44, true, true}, Case{"not a number", notANumber, true, true},
                         Case{"refused", 0.1, false, false}, Case{"at the chance", 0.45, true, false}}) {
        Fight world;
        Vovad* v = nullptr;
        FakeParticipant& vovad = world.vovad(vovadSpot, &v);
        Razor* first = nullptr;
        Razor* second = nullptr;
        world.razor({100, 40, 100, 80}, &second, "razor-left");
        world.razor(razorInRange, &first);  // 200 on either side
        // The creature order goes from vovad, razor-left, razor to vovad, razor, razor-left, so
        // the double named "razor" comes first. Both doubles stand 200 from Vovad's centre at 350.
        world.creatures.back().swap(world.creatures[1]);  // "razor" first in participant order
        first->acceptsCatches = c.accepts;
        v->stateValue = VovadState::beer;
        v->beer = VovadBeerBeat::throw_;
        world.tick(vovad, frameTime);
        const int id = world.only(K::beerBottle)->id();
        world.draws = {c.draw};
        ASSERT_TRUE(world.runUntil(vovad, [&] { return !first->catchOffers.empty() || !first->bottleHits.empty(); }))
            << c.what;
        EXPECT_EQ(first->catchOffers.size(), c.draw < 0.45 || std::isnan(c.draw) ? 1u : 0u) << c.what;
        if (!first->catchOffers.empty()) {
            // The offer carries Vovad's centre minus Razor's: 350 − 550 = −200.
            EXPECT_EQ(first->catchOffers.front(), -200) << c.what;
        }
        EXPECT_EQ(world.coordinator->object(id) == nullptr, c.caught) << c.what;
        EXPECT_EQ(first->bottleHits.size(), c.caught ? 0u : 1u) << c.what;
        // Only the first of two equally placed targets is aimed at, so the other gets neither an
        // offer nor a hit.
        EXPECT_TRUE(second->catchOffers.empty() && second->bottleHits.empty());
    }
}

TEST(NeonGauntletWorldObjectFamily, TheBottleFollowsRazorAtItsHeightFliesStraightWhenRazorIsGoneAndGoesWithItsThrower) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor({1000, 40, 100, 80}, &r);
    v->stateValue = VovadState::beer;
    v->beer = VovadBeerBeat::throw_;
    world.tick(vovad, frameTime);
    const int id = world.only(K::beerBottle)->id();
    world.run(vovad, 5);

    // Razor walks round behind the bottle: it turns, its height stays.
    razor.frame.x = 200;
    world.run(vovad, 1);
    EXPECT_EQ(world.coordinator->object(id)->velocity, (DesktopVector{-320, 0}));
    EXPECT_EQ(world.coordinator->object(id)->frame.y, 76);
    // Another creature under Razor's id is passed over: the bottle flies on as it was.
    world.creatures[1] = std::make_shared<FakeParticipant>("razor", DesktopRect{1000, 40, 100, 80});
    world.run(vovad, 1);
    EXPECT_EQ(world.coordinator->object(id)->velocity, (DesktopVector{-320, 0}));
    world.creatures.pop_back();
    world.run(vovad, 1);
    EXPECT_EQ(world.coordinator->object(id)->velocity, (DesktopVector{-320, 0}));

    // While it flies, Vovad owns a bottle: no other is placed for him.
    v->stateValue = VovadState::idle;
    world.run(vovad, 1);
    // The flying bottle is still Vovad's, so his one-per-kind limit refuses another.
    EXPECT_FALSE(world.coordinator->place(K::beerBottle, vovad, O::user, std::nullopt));
    // Dragging the thrower takes the bottle and its flight.
    world.coordinator->participantBeganDirectManipulation(vovad);
    EXPECT_EQ(world.coordinator->object(id), nullptr);
    EXPECT_TRUE(world.family->beerBottleFlights().empty());

    // Removing a thrown bottle removes its flight; the next beat throws again.
    v->stateValue = VovadState::beer;
    world.tick(vovad, frameTime);
    const int next = world.only(K::beerBottle)->id();
    // Removing the bottle, and dismissing, each leave no flight record behind.
    world.coordinator->removeObject(next);
    EXPECT_TRUE(world.family->beerBottleFlights().empty());
    world.coordinator->dismiss();
    EXPECT_TRUE(world.family->beerBottleFlights().empty());
}

// MARK: Thrown bins

TEST(NeonGauntletWorldObjectFamily, VovadsBinHitsRazorTurnsItTowardHimAndBouncesAway1Point07SecondsAfterTheThrow) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    FakeParticipant& vovad = world.vovad(vovadSpot, &v);
    world.razor({550, 40, 100, 80}, &r);
    r->facingValue = 1;  // its back to Vovad
    v->stateValue = VovadState::trashBin;
    v->bin = VovadTrashBinBeat::throw_;
    // A bin is not released on the throw beat. It leaves his hands on the recovery beat that
    // follows.
    EXPECT_FALSE(world.tick(vovad, frameTime));  // it leaves the hands on the next beat
    v->bin = VovadTrashBinBeat::recovery;
    EXPECT_TRUE(world.tick(vovad, frameTime));
    const GlimmetWorldObject* bin = world.only(K::trashBin);
    ASSERT_NE(bin, nullptr);
    const int id = bin->id();
    EXPECT_EQ(bin->frame.x, 396);
    EXPECT_NEAR(bin->frame.y, 73.6, 1e-9);
    EXPECT_EQ(bin->frame.size(), (DesktopSize{52, 48}));
    EXPECT_EQ(bin->velocity, (DesktopVector{280, 0}));
    // Its life is 120 plus the 1.07 s flight. The flight's floorY of 40 is Vovad's floor line,
    // used for the landing.
    EXPECT_NEAR(bin->remainingLife, 121.07, 1e-9);
    EXPECT_EQ(world.family->trashBinFlights().at(id).floorY, 40);

    ASSERT_TRUE(world.runUntil(vovad, [&] { return !r->binHits.empty(); }));
    // The first value is the bin's speed of 280; the second is passed through to the hit as given.
    EXPECT_EQ(r->binHits.front(), (std::pair<double, double>{280, 0.55}));
    // Razor, who had his back to Vovad, is turned to face him when hit.
    EXPECT_EQ(r->facingAtBinHit.front(), -1);
    bin = world.coordinator->object(id);
    // The hit frame is centred at 600, Razor's centre, at 0.65 s into the flight.
    EXPECT_EQ(bin->frame, (DesktopRect{572, 40, 56, 44}));
    EXPECT_EQ(bin->presentationVariant, 2);
    EXPECT_EQ(world.family->trashBinFlights().at(id).elapsed, 0.65);
    // Bounce at 0.85 s on the floor line of the throw, gone at 1.07 s.
    EXPECT_TRUE(world.runUntil(vovad, [&] { return bin->presentationVariant == 3; }, 0.25));
    // The bounce at 0.85 s is also centred at 600. runUntil gives it 0.25 s, and another 0.25 s
    // until removal at 1.07 s.
    EXPECT_EQ(bin->frame, (DesktopRect{575, 40, 50, 40}));
    EXPECT_TRUE(world.runUntil(vovad, [&] { return !world.coordinator->object(id); }, 0.25));
    EXPECT_TRUE(world.family->trashBinFlights().empty());
}

TEST(NeonGauntletWorldObjectFamily, RazorsOwnBinHasNoTargetFliesItsWayAndLandsOnItsFloorLine) {
    Fight world;
    Vovad* v = nullptr;
    Razor* r = nullptr;
    world.vovad(vovadSpot, &v);
    FakeParticipant& razor = world.razor(razorSpot, &r);
    r->facingValue = -1;
    r->stateValue = RazorState::trashBin;
    r->bin = RazorTrashBinBeat::recover;
    // The recover beat throws Razor's bin once, so the second tick adds no second bin.
    EXPECT_TRUE(world.tick(razor, frameTime));
    EXPECT_FALSE(world.tick(razor, frameTime));
    const GlimmetWorldObject* bin = world.only(K::trashBin);
    ASSERT_NE(bin, nullptr);
    const int id = bin->id();
    EXPECT_EQ(world.family->trashBinFlights().at(id).targetInstanceId, std::nullopt);
    // With no target the bin flies the way Razor faces, left at 280 points a second, and his
    // facing is left unchanged.
    EXPECT_EQ(bin->velocity, (DesktopVector{-280, 0}));
    EXPECT_EQ(r->facingValue, -1);
    ASSERT_TRUE(world.runUntil(razor, [&] { return bin->presentationVariant == 2; }));
    EXPECT_EQ(bin->frame.y, 40);
    EXPECT_EQ(bin->frame.size(), (DesktopSize{56, 44}));
    // Razor's own bin lands at 56 × 44 on his floor line without hitting him.
    EXPECT_TRUE(r->binHits.empty());
    EXPECT_TRUE(world.runUntil(razor, [&] { return !world.coordinator->object(id); }, 0.5));
}

}  // namespace glimmets
