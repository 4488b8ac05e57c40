// The tiny kaiju's side of their desk props: what they respond to, the walk up to a prop, the meeting
// tests of the four policies, the props' entry points and the props' world tunings.

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "WorldObjects/GlimmetTinyKaijuDeskProps.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using Capability = GlimmetWorldObjectCapability;
using State = TinyKaijuState;
using tinykaijutest::nan;
// Fed to the Zozizaviro world tuning as a lifetime, which is expected to come out clamped to 90.
constexpr double infinity = std::numeric_limits<double>::infinity();

using tinykaijutest::constant;

// The four owners, facing right, with rolls that never strike a personality pose.
struct Owner {
    std::string name;
    // Builds a fresh model on each call, so no state from one case reaches the next.
    std::function<std::unique_ptr<TinyKaijuWalkerModel>()> make;
    // The single capability the owner's model must report, compared below as a one-element set.
    GlimmetWorldObjectCapability responds;
    // Expected approach speed in points per second, checked both as the reported value and as the
    // distance of one step.
    double speed;
};

// Order matters: Entry::owner indexes this list, with Vodizada 0, Vaziver 1, Zozizaviro 2 and
// Rareduzude 3.
std::vector<Owner> owners() {
    return {
        {"Vodizada", [] { return std::make_unique<VodizadaModel>(VodizadaTuning(), constant(0.9)); },
         Capability::pushable, 28},
        {"Vaziver", [] { return std::make_unique<VaziverModel>(VaziverTuning(), constant(0.99), constant(0.9)); },
         Capability::biteable, 16},
        {"Zozizaviro", [] { return std::make_unique<ZozizaviroModel>(ZozizaviroTuning(), constant(0.9)); },
         Capability::braceable, 16},
        {"Rareduzude",
         [] { return std::make_unique<RareduzudeModel>(RareduzudeTuning(), constant(0.99), constant(0.9)); },
         Capability::pullable, 22},
    };
}

GlimmetWorldObjectApproaching& approaching(TinyKaijuWalkerModel& model) {
    // A reference cast, so a model that is not GlimmetWorldObjectApproaching throws std::bad_cast
    // instead of yielding null.
    return dynamic_cast<GlimmetWorldObjectApproaching&>(model);
}

// Puts a model into a state the walk up to a prop and the entry points must refuse, or leaves it free.
struct Setting {
    std::string name;
    std::function<void(TinyKaijuWalkerModel&)> apply;
    // Whether approach and entry points should accept the model in this state; only idle and
    // walking are free.
    bool free;
};

// Each apply acts on a fresh model; an ASSERT inside a lambda returns only from that lambda,
// though it still marks the test as failed.
std::vector<Setting> settings() {
    return {
        {"idle", [](TinyKaijuWalkerModel&) {}, true},
        {"walking", [](TinyKaijuWalkerModel& m) { ASSERT_TRUE(approaching(m).beginOrContinueWorldObjectApproach(0)); },
         true},
        {"grabbed", [](TinyKaijuWalkerModel& m) { m.grab(); }, false},
        {"flying",
         [](TinyKaijuWalkerModel& m) {
             m.grab();
             // Flying is reached by a grab followed by a release with zero velocity.
             m.release({0, 0});
         },
         false},
        {"landing",
         [](TinyKaijuWalkerModel& m) {
             m.grab();
             m.release({0, 0});
             // Landing takes the same grab and release, then land().
             m.land();
         },
         false},
        {"acting", [](TinyKaijuWalkerModel& m) { ASSERT_TRUE(m.reactToClick()); }, false},
        {"standing still", [](TinyKaijuWalkerModel& m) { m.setStandStillEnabled(true); }, false},
    };
}

// The case walks every owner, then checks Zidavivude separately, since it has no entry in
// owners().
TEST(TinyKaijuPropEncounters, EachOwnerRespondsToItsPropsCapabilityAndWalksUpAtItsOwnSpeed) {
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.name);
        auto model = owner.make();
        // A pointer cast, so a model without the interface fails the assertion instead of
        // throwing.
        auto* responding = dynamic_cast<GlimmetWorldObjectCapabilityResponding*>(model.get());
        ASSERT_NE(responding, nullptr);
        // The set must hold exactly the owner's one capability, nothing more.
        EXPECT_EQ(responding->worldObjectResponseCapabilities(), GlimmetWorldObjectCapabilities{owner.responds});
        EXPECT_EQ(approaching(*model).worldObjectApproachSpeed(), owner.speed);
        // The walk covers that many points a second.
        ASSERT_TRUE(approaching(*model).beginOrContinueWorldObjectApproach(1));
        EXPECT_NEAR(model->step(0.05).x, owner.speed * 0.05, 1e-9);
    }
    ZidavivudeModel zidavivude;
    // Going through the base reference makes both casts below real run-time checks rather than
    // ones the compiler could settle.
    GlimmetBehavior& behavior = zidavivude;
    EXPECT_EQ(dynamic_cast<GlimmetWorldObjectApproaching*>(&behavior), nullptr) << "Zidavivude has no prop";
    EXPECT_EQ(dynamic_cast<GlimmetWorldObjectCapabilityResponding*>(&behavior), nullptr);
}

TEST(TinyKaijuPropEncounters, TheWalkUpToAPropStartsFromIdleTurnsTheKaijuAndIsRefusedWhenItIsNotFree) {
    for (const Owner& owner : owners()) {
        for (const Setting& setting : settings()) {
            SCOPED_TRACE(owner.name + ", " + setting.name);
            auto model = owner.make();
            setting.apply(*model);
            // Snapshots taken first, so a refusal can be checked as leaving state and facing
            // untouched.
            const State before = model->state();
            const double facing = model->facing();
            EXPECT_EQ(approaching(*model).canBeginWorldObjectApproach(), setting.free);
            EXPECT_EQ(model->canBeginWorldObjectInteraction(), setting.free);
            // A direction of -30 turns the kaiju left; the expected facing is -1, not the size of
            // the number.
            EXPECT_EQ(approaching(*model).beginOrContinueWorldObjectApproach(-30), setting.free);
            if (!setting.free) {
                EXPECT_EQ(model->state(), before);
                EXPECT_EQ(model->facing(), facing) << "nothing changes";
                continue;
            }
            EXPECT_EQ(model->state(), State::walking);
            EXPECT_EQ(model->facing(), -1);
            // A walk started from idle begins with both clocks at zero.
            EXPECT_EQ(model->idleElapsed(), 0);
            EXPECT_EQ(model->walkElapsed(), 0);
            // 0 (and a direction that is not a number) keeps the facing; the walk goes on.
            model->step(0.05);
            EXPECT_TRUE(approaching(*model).beginOrContinueWorldObjectApproach(0));
            EXPECT_TRUE(approaching(*model).beginOrContinueWorldObjectApproach(nan));
            EXPECT_EQ(model->facing(), -1);
            EXPECT_NEAR(model->walkElapsed(), 0.05, 1e-12) << "a walk under way keeps its clock";
            // Any positive direction, here 0.5, turns the kaiju to face 1.
            EXPECT_TRUE(approaching(*model).beginOrContinueWorldObjectApproach(0.5));
            EXPECT_EQ(model->facing(), 1);
        }
    }
    // From idle with 0 the walk starts without turning.
    VodizadaModel left(VodizadaTuning(), constant(0.1));
    EXPECT_TRUE(left.beginOrContinueWorldObjectApproach(0));
    EXPECT_EQ(left.state(), State::walking);
    EXPECT_EQ(left.facing(), -1);
    EXPECT_LT(left.step(0.05).x, 0);
}

TEST(TinyKaijuPropEncounters, VaziversWalkGoesOnWhileLedAndARareduzudeScootMayEndAndStartAgain) {
    // Vaziver's walks last 2.4 seconds; led toward its pencil, one goes on while the lead is renewed.
    VaziverModel vaziver(VaziverTuning(), constant(0.99), constant(0.9));
    ASSERT_TRUE(vaziver.beginOrContinueWorldObjectApproach(1));
    // 80 steps of 0.05 s make 4 seconds, well past the 2.4 s a walk lasts, with the lead renewed
    // before each step.
    for (int i = 0; i < 80; ++i) {
        ASSERT_TRUE(vaziver.beginOrContinueWorldObjectApproach(1));
        vaziver.step(0.05);
    }
    EXPECT_EQ(vaziver.state(), State::walking) << "4 seconds in";
    // The first step without a renewal ends the walk.
    vaziver.step(0.05);
    EXPECT_EQ(vaziver.state(), State::idle) << "not renewed: the walk ends";

    // Rareduzude's scoot ends after its 2.6 seconds however it is led; the next lead starts another.
    RareduzudeModel rareduzude(RareduzudeTuning(), constant(0.99), constant(0.9));
    ASSERT_TRUE(rareduzude.beginOrContinueWorldObjectApproach(1));
    int steps = 0;
    // The cap of 100 steps stops a scoot that never ends from looping forever; 2.6 s at 0.05 s a
    // step is 52 steps, and the tolerance of 1 absorbs rounding in the summed clock.
    while (rareduzude.state() == RareduzudeModel::scooting && steps < 100) {
        ASSERT_TRUE(rareduzude.beginOrContinueWorldObjectApproach(1));
        rareduzude.step(0.05);
        ++steps;
    }
    EXPECT_EQ(rareduzude.state(), State::idle);
    EXPECT_NEAR(steps, 52, 1);
    EXPECT_TRUE(rareduzude.beginOrContinueWorldObjectApproach(1));
    EXPECT_EQ(rareduzude.state(), RareduzudeModel::scooting);
    // A new scoot starts its own clock at zero.
    EXPECT_EQ(rareduzude.scootElapsed(), 0);

    // Vodizada's and Zozizaviro's walks do not end on their own.
    ZozizaviroModel zozizaviro(ZozizaviroTuning(), constant(0.9));
    ASSERT_TRUE(zozizaviro.beginOrContinueWorldObjectApproach(1));
    // 200 steps make 10 seconds with no renewal at all.
    for (int i = 0; i < 200; ++i) zozizaviro.step(0.05);
    EXPECT_EQ(zozizaviro.state(), State::walking);
}

// Each prop's entry point on its owner: the action, from idle or from a walk that it stops; refused,
// changing nothing, when the owner is not free.
TEST(TinyKaijuPropEncounters, TheEntryPointsStartTheirActionOnlyWhenTheOwnerIsFree) {
    struct Entry {
        std::string name;
        std::size_t owner;  // index into owners()
        std::function<bool(TinyKaijuWalkerModel&)> begin;
        // Stored as an int so the different action enums can be compared with activeActionIndex().
        int action;
    };
    const std::vector<Entry> entries{
        {"mug mayhem", 0, [](auto& m) { return dynamic_cast<VodizadaModel&>(m).beginMugMayhemFromObject(); },
         int(VodizadaAction::mugMayhem)},
        {"coffee chaos plays mug mayhem", 0,
         [](auto& m) { return dynamic_cast<VodizadaModel&>(m).beginCoffeeChaosFromObject(); },
         int(VodizadaAction::mugMayhem)},
        {"pencil bite", 1, [](auto& m) { return dynamic_cast<VaziverModel&>(m).beginPencilBiteFromObject(); },
         int(VaziverAction::pencilBite)},
        {"Esc push", 2, [](auto& m) { return dynamic_cast<ZozizaviroModel&>(m).beginEscPushFromObject(); },
         int(ZozizaviroAction::escPush)},
        {"stapler challenge", 2,
         [](auto& m) { return dynamic_cast<ZozizaviroModel&>(m).beginStaplerChallengeFromObject(); },
         int(ZozizaviroAction::staplerChallenge)},
        {"mouse capture", 3, [](auto& m) { return dynamic_cast<RareduzudeModel&>(m).beginMouseCaptureFromObject(); },
         int(RareduzudeAction::mouseCapture)},
    };
    // Fetched once; make() still builds a new model for each case.
    const std::vector<Owner> all = owners();
    for (const Entry& entry : entries) {
        for (const Setting& setting : settings()) {
            SCOPED_TRACE(entry.name + ", " + setting.name);
            auto model = all[entry.owner].make();
            setting.apply(*model);
            const State before = model->state();
            // Snapshot of the current action, so a refused entry can be checked as leaving it
            // unchanged.
            const int action = model->activeActionIndex();
            EXPECT_EQ(entry.begin(*model), setting.free);
            if (!setting.free) {
                EXPECT_EQ(model->state(), before);
                EXPECT_EQ(model->activeActionIndex(), action);
                continue;
            }
            EXPECT_EQ(model->state(), State::action);
            EXPECT_EQ(model->activeActionIndex(), entry.action);
            // The action stops any walk under way: velocity is zero and a step moves nothing, even
            // from the walking setting.
            EXPECT_EQ(model->velocity(), DesktopPoint{});
            EXPECT_EQ(model->step(0.05), DesktopPoint{}) << "the walk stopped";
        }
    }
}

TEST(TinyKaijuPropEncounters, TheMeetingTestsOfTheFourPolicies) {
    // The two values are reach and vertical slop: gaps up to the reach meet, and bottoms up to the
    // slop apart meet.
    const VodizadaCoffeeMugInteractionPolicy mug{12, 22};
    const VaziverPencilInteractionPolicy pencil{12, 22};
    const ZozizaviroPropInteractionPolicy zozizaviro{16, 28};
    const RareduzudeComputerMouseInteractionPolicy mouse{12, 22};
    enum Policy { mugRule, pencilRule, zozizaviroRule, mouseRule };
    const auto meets = [&](Policy policy, const DesktopRect& kaiju, const DesktopRect& prop, double facing) {
        switch (policy) {
        case mugRule: return mug.shouldEncounter(kaiju, prop, facing);
        case pencilRule: return pencil.shouldEncounter(kaiju, prop, facing);
        case zozizaviroRule: return zozizaviro.shouldEncounter(kaiju, prop, facing);
        case mouseRule: return mouse.shouldEncounter(kaiju, prop, facing);
        }
        // Reached only by a value outside the four enumerators.
        return false;
    };
    // Frames read as {x, y, width, height}, with y the bottom edge, as the cases' 22.5 (62.5 − 40)
    // and 28.5 (40 − 11.5) show.
    const DesktopRect kaiju{100, 40, 104, 104};  // 100 to 204, centre 152
    struct Case {
        std::string name;
        Policy policy;
        DesktopRect prop;
        double facing;
        bool meets;
    };
    // Worked example: the pencil at 180 spans 180 to 252, centred at 216, right of 152, so facing
    // left it does not meet. The stapler and mug there are expected to meet anyway, while the
    // mouse, centred at 204, is not. The pencil at 216 leaves a gap of 216 − 204 = 12. The mouse
    // at 40 ends at 88, 12 short of 100. The centred cases put the prop's middle at 152: 116 + 36
    // and 128 + 24.
    const std::vector<Case> cases{
        // Facing first against overlap: a prop overlapping its frame but centred to its right.
        {"pencil overlapping, centred right, facing left", pencilRule, {180, 40, 72, 24}, -1, false},
        {"stapler there, facing left", zozizaviroRule, {180, 40, 96, 52}, -1, true},
        {"mug there, facing left", mugRule, {180, 40, 56, 64}, -1, true},
        {"mouse there, facing left", mouseRule, {180, 40, 48, 36}, -1, false},
        {"pencil there, facing right", pencilRule, {180, 40, 72, 24}, 1, true},
        // Bottoms 22.5 points apart: the pencil never; the stapler by the horizontal tests.
        {"pencil 22.5 above, touching", pencilRule, {204, 62.5, 72, 24}, 1, false},
        {"stapler 22.5 above, touching", zozizaviroRule, {204, 62.5, 96, 52}, 1, true},
        {"stapler 22.5 above, 17 away", zozizaviroRule, {221, 62.5, 96, 52}, 1, false},
        {"stapler 28.5 below", zozizaviroRule, {204, 11.5, 96, 52}, 1, false},
        // A gap of 12 meets, 12.01 does not (facing the prop).
        {"pencil 12 ahead", pencilRule, {216, 40, 72, 24}, 1, true},
        {"pencil 12.01 ahead", pencilRule, {216.01, 40, 72, 24}, 1, false},
        {"mouse 12 behind, facing left", mouseRule, {40, 40, 48, 36}, -1, true},
        {"mouse 12.01 behind, facing left", mouseRule, {39.99, 40, 48, 36}, -1, false},
        {"mug 12 ahead", mugRule, {216, 40, 56, 64}, 1, true},
        {"mug 12.01 ahead", mugRule, {216.01, 40, 56, 64}, 1, false},
        {"mug 10 ahead, facing away", mugRule, {214, 40, 56, 64}, -1, false},
        {"Esc key 16 ahead", zozizaviroRule, {220, 40, 78, 82}, 1, true},
        {"Esc key 16.01 ahead", zozizaviroRule, {220.01, 40, 78, 82}, 1, false},
        // A prop centred on the kaiju is faced either way.
        {"pencil centred, facing left", pencilRule, {116, 40, 72, 24}, -1, true},
        {"pencil centred, facing right", pencilRule, {116, 40, 72, 24}, 1, true},
        {"mouse centred, facing left", mouseRule, {128, 40, 48, 36}, -1, true},
        // Not a number anywhere in a frame: no meeting.
        {"pencil at NaN", pencilRule, {nan, 40, 72, 24}, 1, false},
        {"pencil of NaN height", pencilRule, {160, nan, 72, 24}, 1, false},
        {"stapler at NaN", zozizaviroRule, {nan, 40, 96, 52}, 1, false},
        {"mug of NaN width", mugRule, {160, 40, nan, 64}, 1, false},
        {"mouse at NaN", mouseRule, {nan, 40, 48, 36}, -1, false},
    };
    for (const Case& c : cases) {
        // The case name is streamed into each failure, so a mismatch tells which row broke.
        EXPECT_EQ(meets(c.policy, kaiju, c.prop, c.facing), c.meets) << c.name;
    }
    // NaN in the kaiju's own frame blocks a meeting too, even with the prop centred on it.
    EXPECT_FALSE(pencil.shouldEncounter({nan, 40, 104, 104}, {116, 40, 72, 24}, 1)) << "a kaiju at NaN";
    EXPECT_FALSE(zozizaviro.shouldEncounter({100, nan, 104, 104}, {116, 40, 78, 82}, 1));

    // Negative or NaN reach and slop become 0.
    EXPECT_EQ((VaziverPencilInteractionPolicy{-3, nan}), (VaziverPencilInteractionPolicy{0, 0}));
    EXPECT_EQ((ZozizaviroPropInteractionPolicy{nan, -1}), (ZozizaviroPropInteractionPolicy{0, 0}));
    EXPECT_EQ((RareduzudeComputerMouseInteractionPolicy{-0.5, 7}), (RareduzudeComputerMouseInteractionPolicy{0, 7}));
    EXPECT_EQ((VodizadaCoffeeMugInteractionPolicy{nan, nan}), (VodizadaCoffeeMugInteractionPolicy{0, 0}));
    // With reach 0 a touching prop still meets; one a point off does not.
    const VaziverPencilInteractionPolicy tight{-3, nan};
    // Reach 0 and slop 0: touching at 204 meets, 205 leaves a gap of 1, and a bottom at 41 is 1
    // above the slop.
    EXPECT_TRUE(tight.shouldEncounter(kaiju, {204, 40, 72, 24}, 1));
    EXPECT_FALSE(tight.shouldEncounter(kaiju, {205, 40, 72, 24}, 1));
    EXPECT_FALSE(tight.shouldEncounter(kaiju, {204, 41, 72, 24}, 1));
}

TEST(TinyKaijuPropEncounters, ThePropWorldTuningsClampWhatTheyAreGiven) {
    // Fields are lifetime, Esc key size, stapler size and spawn distance; infinity becomes 90, {2,
    // 2} becomes {8, 8}, and 3 becomes 8.
    const ZozizaviroPropWorldTuning zozizaviro{infinity, {2, 2}, {96, 52}, 3};
    EXPECT_EQ(zozizaviro.propLifetime, 90);
    EXPECT_EQ(zozizaviro.escKeySize, (DesktopSize{8, 8}));
    EXPECT_EQ(zozizaviro.staplerSize, (DesktopSize{96, 52}));
    EXPECT_EQ(zozizaviro.spawnAheadDistance, 8);
    EXPECT_EQ(zozizaviro.size(GlimmetWorldObjectKind::stapler), (DesktopSize{96, 52}));
    EXPECT_EQ(zozizaviro.size(GlimmetWorldObjectKind::escKey), (DesktopSize{8, 8}));
    // size() gives the stapler's size only for a stapler, and the Esc key's size for any other
    // kind.
    EXPECT_EQ(zozizaviro.size(GlimmetWorldObjectKind::pencil), (DesktopSize{8, 8})) << "any other kind";

    // A lifetime of 0.5 is raised to 1, and a NaN width and NaN distance become 8.
    const VaziverPencilWorldTuning pencil{0.5, {nan, 30}, nan};
    EXPECT_EQ(pencil, (VaziverPencilWorldTuning{1, {8, 30}, 8}));
    EXPECT_EQ(pencil.pencilLifetime, 1);
    EXPECT_EQ(pencil.pencilSize, (DesktopSize{8, 30}));
    // A NaN lifetime becomes 90 and a negative height becomes 8, while 160 is kept.
    const RareduzudeComputerMouseWorldTuning mouse{nan, {48, -4}, 160};
    EXPECT_EQ(mouse.computerMouseLifetime, 90);
    EXPECT_EQ(mouse.computerMouseSize, (DesktopSize{48, 8}));
    EXPECT_EQ(mouse.spawnAheadDistance, 160);

    // The application's records: 90 seconds, 160 points ahead, and the props' sizes, which the
    // placements are made from.
    const GlimmetTinyKaijuDeskPropRecords records;
    EXPECT_EQ(records.pencilTuning, (VaziverPencilWorldTuning{90, {72, 24}, 160}));
    EXPECT_EQ(records.computerMouseTuning, (RareduzudeComputerMouseWorldTuning{90, {48, 36}, 160}));
    EXPECT_EQ(records.zozizaviroPropTuning, (ZozizaviroPropWorldTuning{90, {78, 82}, {96, 52}, 160}));
    GlimmetTinyKaijuDeskPropRecords changed;
    // Only Zozizaviro's tuning is changed, so both placements below must come from it.
    changed.zozizaviroPropTuning = {30, {40, 40}, {50, 20}, 60};
    using Placement = GlimmetTinyKaijuDeskProps::Placement;
    // A placement takes its size from the kind, then the tuning's spawn distance 60 and lifetime
    // 30.
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(GlimmetWorldObjectKind::stapler, changed),
              (Placement{{50, 20}, 60, 30, true}));
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(GlimmetWorldObjectKind::escKey, changed),
              (Placement{{40, 40}, 60, 30, true}));
}

}  // namespace
}  // namespace glimmets
