// The street fighters' props with the real Vovad and Razor models, as registered, in the world-object
// coordinator with fake screens and scripted draws: the models run their own beats, step by step, and the
// props read them. A bottle thrown by Vovad is caught or hits Razor, Razor's swing strikes Vovad and drops
// the baton, Vovad's bin turns and hits Razor, and Razor searches a bin and finds a bottle.

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/VovadModel.h"

#include "NeonGauntletFighterDoubles.h"
#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;


// A fighter's own draws, in turn; 0.99 (no chance passes) once they run out.
struct Draws {
    // Shared so that the lambda made by source() and the test read the same deque. Refilling
    // vovadDraws.queue or razorDraws.queue after the models are built still reaches the model that
    // holds the lambda.
    std::shared_ptr<std::deque<double>> queue = std::make_shared<std::deque<double>>();
    std::function<double()> source() const {
        return [q = queue] {
            if (q->empty()) return 0.99;
            // Values come out in the order assigned. For example, assign({0.9, 0.0}) gives the
            // model 0.9, then 0.0, then 0.99 on every later call.
            const double value = q->front();
            q->pop_front();
            return value;
        };
    }
};

// A window-less host of a real fighter model.
template <class Model>
class FighterParticipant final : public FakeParticipant {
public:
    // Takes ownership of the model. behavior() hands that same model to the coordinator, so the
    // family reads the real fighter's state and beats rather than a double's.
    FighterParticipant(std::string storeId, DesktopRect frame, std::unique_ptr<Model> fighter)
        : FakeParticipant(std::move(storeId), frame), fighter_(std::move(fighter)) {}
    GlimmetBehavior& behavior() const override { return *fighter_; }
    Model& fighter() const { return *fighter_; }

private:
    std::unique_ptr<Model> fighter_;
};

// Adds two real fighter models to the coordinator world. Each model has its own Draws queue, kept
// apart from the world's `draws`, which the coordinator itself consumes for catches, searches and
// ambient clocks.
struct Street : WorldObjectWorld {
    std::shared_ptr<NeonGauntletWorldObjectFamily> family = std::make_shared<NeonGauntletWorldObjectFamily>();
    Draws vovadDraws;
    Draws razorDraws;
    FighterParticipant<VovadModel>* vovad = nullptr;
    FighterParticipant<RazorModel>* razor = nullptr;

    Street(DesktopRect vovadFrame, DesktopRect razorFrame) {
        // The family is set directly, not built through the shared registry, so the tests hold the
        // same instance the coordinator uses.
        coordinator->setFamily(NeonGauntletWorldObjectKeys::neonGauntletProps, family);
        // Idles long enough that neither wanders off on his own.
        VovadTuning vovadTuning = VovadTuning::standard();
        vovadTuning.idleDuration = 1000;
        RazorTuning razorTuning = RazorTuning::standard();
        razorTuning.idleDuration = 1000;
        // Both models read their Draws queues through source(), so a test can script a fighter's
        // chances before or after construction.
        vovad = add<VovadModel>("vovad", vovadFrame,
                                std::make_unique<VovadModel>(vovadTuning, [] { return 1.0; }, [] { return 1000.0; },
                                                             vovadDraws.source()));
        razor = add<RazorModel>("razor", razorFrame,
                                std::make_unique<RazorModel>(razorTuning, [] { return 1.0; }, [] { return 1000.0; },
                                                             razorDraws.source()));
    }
    template <class Model>
    FighterParticipant<Model>* add(const std::string& id, DesktopRect frame, std::unique_ptr<Model> model) {
        // The window number is the participant's position plus one, so every participant gets a
        // distinct number. The shared_ptr kept in creatures keeps the returned raw pointer valid
        // for the Street's life.
        auto made = std::make_shared<FighterParticipant<Model>>(id, frame, std::move(model));
        made->window = creatures.size() + 1;
        creatures.push_back(made);
        return made.get();
    }
    VovadModel& v() const { return vovad->fighter(); }
    RazorModel& r() const { return razor->fighter(); }
    // One display frame: both models step, then the source's world-object tick.
    void frame(FakeParticipant& source) {
        // Both models step before the tick, so the family sees the beat each model reached in this
        // same frame.
        v().step(frameTime);
        r().step(frameTime);
        tick(source, frameTime);
    }
    template <class Until>
    bool runUntil(FakeParticipant& source, Until&& until, double limit = 5) {
        // Checks the condition after each frame and stops at the first frame where it holds. It
        // gives up after `limit` seconds of frames, 5 s by default.
        for (double t = 0; t < limit; t += frameTime) {
            frame(source);
            if (until()) return true;
        }
        return false;
    }
    const GlimmetWorldObject* find(K kind, int variant) const {
        for (const auto& [id, object] : coordinator->objects()) {
            if (object.kind() == kind && object.presentationVariant == variant) return &object;
        }
        return nullptr;
    }
};


// The two draws fall on either side of the 0.45 catch chance: 0.1 leads to the catch branch, and
// 0.9 leads to the hit branch.
TEST(NeonGauntletPropsWithFighters, VovadDrinksAndThrowsAndRazorCatchesBelowTheChanceOrIsHit) {
    for (const double catchDraw : {0.1, 0.9}) {
        Street street(vovadSpot, razorInRange);
        ASSERT_TRUE(street.coordinator->place(K::beerBottle, *street.vovad, O::user, DesktopPoint{420, 40}));
        // The bottle at 420 lies in Vovad's reach ahead of him, so a single tick starts his beer
        // beat and takes the bottle off the screen.
        EXPECT_TRUE(street.tick(*street.vovad, frameTime));
        ASSERT_EQ(street.v().state(), VovadState::beer) << "he picks up the bottle at his feet";
        EXPECT_TRUE(street.coordinator->objects().empty());

        // His beer beats run until the throw sends a bottle flying at Razor.
        ASSERT_TRUE(street.runUntil(*street.vovad, [&] { return street.find(K::beerBottle, 1) != nullptr; }));
        EXPECT_EQ(street.v().beerBeat(), VovadBeerBeat::throw_);
        const int id = street.find(K::beerBottle, 1)->id();
        // Set only once the thrown bottle exists, so the coordinator's next draw decides between
        // catch and hit.
        street.draws = {catchDraw};
        ASSERT_TRUE(street.runUntil(*street.vovad, [&] {
            return street.r().state() != RazorState::idle || !street.coordinator->object(id);
        }));
        if (catchDraw < 0.45) {
            EXPECT_EQ(street.r().state(), RazorState::beer);
            EXPECT_TRUE(street.r().isBeerCatchSequence());
            EXPECT_EQ(street.r().beerBeat(), RazorBeerBeat::inspect);
            EXPECT_EQ(street.r().facing(), -1) << "he turns to the thrower";
            EXPECT_EQ(street.coordinator->object(id), nullptr) << "the caught bottle is gone";
            // Counts the frames Razor stays in his beer state after the catch, stopping after 2 s.
            double t = 0;
            while (street.r().state() == RazorState::beer && t < 2) {
                street.frame(*street.vovad);
                t += frameTime;
            }
            EXPECT_NEAR(t, 0.9, 3 * frameTime) << "inspect, drink, ready";
        } else {
            EXPECT_EQ(street.r().state(), RazorState::hit);
            EXPECT_FALSE(street.r().isBeerCatchSequence());
            ASSERT_NE(street.coordinator->object(id), nullptr);
            // Variant 2 is the broken bottle, which stays on the screen after the hit.
            EXPECT_EQ(street.coordinator->object(id)->presentationVariant, 2) << "it breaks at his feet";
        }
    }
}

TEST(NeonGauntletPropsWithFighters, RazorPicksUpABatonSwingsItAtVovadAndDropsItAtTheEnd) {
    Street street({600, 40, 100, 80}, {700, 40, 100, 80});
    street.vovadDraws.queue->assign({0.9, 0.0});  // no knockdown; the first hit pose
    ASSERT_TRUE(street.coordinator->place(K::policeBaton, *street.razor, O::user, DesktopPoint{700, 40}));
    // The family picks up only a prop lying ahead of a fighter. If facing right finds no baton, he
    // turns left and the tick is tried again.
    street.r().setFacing(1);
    street.tick(*street.razor, frameTime);
    if (street.r().state() != RazorState::baton) {
        street.r().setFacing(-1);
        street.tick(*street.razor, frameTime);
    }
    ASSERT_EQ(street.r().state(), RazorState::baton);
    // Vovad leaves idle only when the swing lands, so this waits for the hit.
    ASSERT_TRUE(street.runUntil(*street.razor, [&] { return street.v().state() != VovadState::idle; }));
    EXPECT_EQ(street.r().batonBeat(), RazorBatonBeat::swing);
    EXPECT_EQ(street.r().facing(), -1) << "turned to strike";
    EXPECT_EQ(street.v().state(), VovadState::hit);
    EXPECT_EQ(street.v().facing(), -1) << "the blow came from his right";
    ASSERT_TRUE(street.runUntil(*street.razor, [&] { return street.find(K::policeBaton, 1) != nullptr; }));
    EXPECT_EQ(street.r().batonBeat(), RazorBatonBeat::recover);
    // Razor's centre is at 750, so a drop left of it lies on the side he turned to.
    EXPECT_LT(street.find(K::policeBaton, 1)->frame.midX(), 750) << "dropped in front of him";
    ASSERT_TRUE(street.runUntil(*street.razor, [&] { return street.r().state() == RazorState::idle; }));
    EXPECT_EQ(street.v().state(), VovadState::idle) << "one blow a beat";
}

TEST(NeonGauntletPropsWithFighters, VovadsBinTurnsRazorTowardHimAndKnocksHimDownOnALowDraw) {
    // Vovad picks up the bin at 420, ahead of him. Razor faces right at first, with his back to
    // Vovad.
    Street street(vovadSpot, {550, 40, 100, 80});
    street.r().setFacing(1);
    street.razorDraws.queue->assign({0.5});  // below the bin's 0.55
    ASSERT_TRUE(street.coordinator->place(K::trashBin, *street.vovad, O::user, DesktopPoint{420, 40}));
    // A one-second limit: the pick-up is expected within a few frames.
    ASSERT_TRUE(street.runUntil(*street.vovad, [&] { return street.v().state() == VovadState::trashBin; }, 1));
    ASSERT_TRUE(street.runUntil(*street.vovad, [&] { return street.r().state() != RazorState::idle; }));
    // Razor's draw of 0.5 is below the bin's 0.55, so he is knocked down and turned toward the
    // thrower.
    EXPECT_EQ(street.r().state(), RazorState::knockdown);
    EXPECT_EQ(street.r().facing(), -1);
    ASSERT_TRUE(street.runUntil(*street.vovad, [&] { return street.r().state() == RazorState::idle; }, 2));
}

TEST(NeonGauntletPropsWithFighters, RazorSearchesABinOnALowDrawAndFindsABottleAtInspect) {
    Street street({100, 40, 100, 80}, {700, 40, 100, 80});
    street.r().setFacing(1);
    // Placed from the menu, the 48-wide bin goes 96 points ahead of Razor's centre at 750, at x
    // 750 + 96 − 24 = 822.
    ASSERT_TRUE(street.coordinator->place(K::trashBin, *street.razor, O::user, std::nullopt));
    // At x 674 Razor's right edge is at 774, which is 48 short of the bin at 822.
    street.razor->frame.x = 674;  // 48 points short of the bin
    // The search draw of 0.2 is below a half, so Razor searches the bin instead of lifting it.
    street.draws = {0.5, 0.5, 0.2};  // the bottle's and the baton's clocks draw first
    street.tick(*street.razor, frameTime);
    ASSERT_EQ(street.r().state(), RazorState::trashSearch);
    EXPECT_EQ(street.find(K::trashBin, 0), nullptr) << "the bin is taken up by the search";
    ASSERT_TRUE(street.runUntil(*street.razor, [&] { return street.find(K::beerBottle, 0) != nullptr; }));
    EXPECT_EQ(street.r().trashSearchBeat(), RazorTrashSearchBeat::inspect);
    ASSERT_TRUE(street.runUntil(*street.razor, [&] { return street.r().state() == RazorState::idle; }, 2));
}

}  // namespace
}  // namespace glimmets
