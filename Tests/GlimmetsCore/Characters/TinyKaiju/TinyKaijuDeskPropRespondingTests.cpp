/*
 * Checks that each tiny kaiju model answers its desk prop through the TinyKaijuDeskPropResponding
 * interface alone, reached by binding the model to a reference of that interface type. The shared
 * template answersItsDeskProp drives one model through a whole prop action in 0.05 s ticks. It
 * checks that state and facing agree across both views, that a second start is refused, and that
 * the last frame of frameDurations was reached. A second test starts prop actions from a walk or a
 * scoot and expects a grabbed model to refuse.
 */
#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using tinykaijutest::constant;

// What the desk props ask of a model, through the desk-prop interface only: the prop's action starts
// from idle and from walking, runs through its frames, and is refused in the middle of another action.
template <class Action>
void answersItsDeskProp(TinyKaijuWalkerModel& model, TinyKaijuDeskPropResponding<Action>& props, Action propAction,
                        Action otherAction) {
    // The interface and the model are the same object seen through two bases, so their state and
    // facing must agree before anything starts.
    EXPECT_EQ(props.state(), model.state());
    EXPECT_EQ(props.facing(), model.facing());
    EXPECT_EQ(props.actionFrame(), 0);
    // ASSERT stops here, so the frame loop below never runs against a model that refused to act.
    ASSERT_TRUE(props.startAction(propAction));
    EXPECT_EQ(model.state(), TinyKaijuState::action);
    EXPECT_EQ(props.state(), TinyKaijuState::action);
    EXPECT_EQ(props.activeAction(), propAction);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    // A second start while acting is refused whichever action is asked for.
    EXPECT_FALSE(props.startAction(otherAction)) << "already acting";
    int lastFrame = 0;
    // Only frames read while still acting count; after the step that ends the action the frame
    // reads 0 and is skipped.
    while (model.state() == TinyKaijuState::action) {
        model.step(0.05);
        if (model.state() == TinyKaijuState::action) lastFrame = std::max(lastFrame, props.actionFrame());
    }
    // Example: an action with six frame durations must have shown frame 5 before it ended.
    EXPECT_EQ(lastFrame, static_cast<int>(frameDurations(propAction).size()) - 1) << "every frame played";
    EXPECT_EQ(props.actionFrame(), 0);

    // Stand Still set on the model must show through the interface both when switched on and when
    // switched off.
    model.setStandStillEnabled(true);
    EXPECT_TRUE(props.isStandStillEnabled());
    model.setStandStillEnabled(false);
    EXPECT_FALSE(props.isStandStillEnabled());
}

// Each model is passed twice, once as the walker that is stepped and once as its prop interface.
TEST(TinyKaijuDeskPropResponding, EachOwnerOfADeskPropAnswersItThroughTheInterface) {
    VodizadaModel vodizada(VodizadaTuning(), constant(0.9));
    answersItsDeskProp<VodizadaAction>(vodizada, vodizada, VodizadaAction::mugMayhem, VodizadaAction::tantrum);
    RareduzudeModel rareduzude(RareduzudeTuning(), constant(0.99), constant(0.2));
    answersItsDeskProp<RareduzudeAction>(rareduzude, rareduzude, RareduzudeAction::mouseCapture,
                                         RareduzudeAction::grabWrap);
    // The cast picks the mouse interface's facing(); with 0.2 as the second random source the
    // model is expected to face left.
    EXPECT_EQ(static_cast<RareduzudeComputerMouseResponding&>(rareduzude).facing(), -1);
    VaziverModel vaziver(VaziverTuning(), constant(0.99), constant(0.9));
    answersItsDeskProp<VaziverAction>(vaziver, vaziver, VaziverAction::pencilBite, VaziverAction::suspiciousStare);
    ZozizaviroModel zozizaviro(ZozizaviroTuning(), constant(0.9));
    answersItsDeskProp<ZozizaviroAction>(zozizaviro, zozizaviro, ZozizaviroAction::staplerChallenge,
                                         ZozizaviroAction::escPush);
    // The same Zozizaviro is reused, so after its first prop action it must be idle again with
    // frame 0 for this run to start.
    answersItsDeskProp<ZozizaviroAction>(zozizaviro, zozizaviro, ZozizaviroAction::escPush,
                                         ZozizaviroAction::stubbornShove);
}

TEST(TinyKaijuDeskPropResponding, APropsActionStartsFromAWalkOrAScootToo) {
    VodizadaModel vodizada(VodizadaTuning(), constant(0.9));
    while (vodizada.state() != TinyKaijuState::walking) vodizada.step(0.05);
    VodizadaCoffeeMugResponding& mug = vodizada;
    EXPECT_TRUE(mug.startAction(VodizadaAction::mugMayhem));
    EXPECT_EQ(vodizada.velocity(), DesktopPoint{});

    RareduzudeModel rareduzude(RareduzudeTuning(), constant(0.99), constant(0.9));
    while (rareduzude.state() != RareduzudeModel::scooting) rareduzude.step(0.05);
    RareduzudeComputerMouseResponding& mouse = rareduzude;
    EXPECT_TRUE(mouse.startAction(RareduzudeAction::mouseCapture));

    // Grabbed, it takes none.
    VaziverModel vaziver(VaziverTuning(), constant(0.99), constant(0.9));
    // Grabbed before any step, so the refusal comes from the grab and not from a busy state.
    vaziver.grab();
    VaziverPencilResponding& pencil = vaziver;
    EXPECT_FALSE(pencil.startAction(VaziverAction::pencilBite));
    EXPECT_EQ(vaziver.state(), TinyKaijuState::grabbed);
}

}  // namespace
}  // namespace glimmets
