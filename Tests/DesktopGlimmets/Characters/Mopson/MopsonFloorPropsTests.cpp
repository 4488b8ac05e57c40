// Mopson's floor props on the desktop: one panel per prop id kept from frame to frame, grown about the
// bottom centre by the pixel scale, only the dust assist taking the pointer (a pointing hand, a hover
// ring, one call per press), the stand-in shapes while no picture is ready, and the host companion that
// hands the model its geometry before each step, follows the list after each step (dragged too) and
// closes every panel on put-away and teardown.

#include "Characters/Mopson/MopsonFloorProps.h"
#include "Characters/Mopson/MopsonFloorPropsCompanion.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"

#include "../RenderedImageTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using K = MopsonFloorPropKind;
using testsupport::ensureWidgetApplication;

PixelArtImageRef noPicture(const std::string&) { return nullptr; }

MopsonFloorProp prop(int id, K kind, DesktopRect frame) {
    return {.id = id, .kind = kind, .frame = frame, .remainingLife = std::nullopt};
}

void press(QWidget& view) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

TEST(MopsonFloorProps, PanelsFollowTheListByIdGrownAboutTheirBottomCentre) {
    ensureWidgetApplication();
    GlimmetPanel mopson(DesktopSize{104, 80});
    mopson.setFrame({400, 40, 104, 80});
    MopsonFloorProps props(noPicture);
    const DesktopRect bait{600, 40, 28, 18};
    props.sync({prop(1, K::dustBait, bait), prop(2, K::wetFloorSign, {380, 40, 22, 28})}, 1, &mopson);
    ASSERT_EQ(props.panelCount(), 2u);
    GlimmetPanel* baitPanel = props.panel(1);
    ASSERT_NE(baitPanel, nullptr);
    EXPECT_EQ(baitPanel->frame(), bait) << "a scale of 1 leaves the frame as it is";
    EXPECT_TRUE(baitPanel->isPanelVisible());
    EXPECT_TRUE(baitPanel->ignoresMouseEvents());
    EXPECT_TRUE(props.panel(2)->ignoresMouseEvents());
    props.sync({prop(1, K::dustBait, bait), prop(2, K::wetFloorSign, {380, 40, 22, 28})}, 0.5, &mopson);
    EXPECT_EQ(baitPanel->frame(), bait) << "nor does a scale below 1";

    // At 2 the bait doubles about its bottom centre; the same panel moves, the sign's panel closes.
    props.sync({prop(1, K::dustBait, bait)}, 2, &mopson);
    EXPECT_EQ(props.panel(1), baitPanel);
    EXPECT_EQ(baitPanel->frame(), (DesktopRect{586, 40, 56, 36}));
    EXPECT_EQ(props.view(1)->size(), QSize(56, 36));
    EXPECT_EQ(props.panelCount(), 1u);
    EXPECT_EQ(props.panel(2), nullptr);

    // A kind that changes under one id keeps the panel and takes the pointer with the new kind.
    props.sync({prop(1, K::dustAssist, bait)}, 1, &mopson);
    EXPECT_EQ(props.panel(1), baitPanel);
    EXPECT_EQ(props.view(1)->kind(), K::dustAssist);
    EXPECT_FALSE(baitPanel->ignoresMouseEvents());
    EXPECT_EQ(props.view(1)->cursor().shape(), Qt::PointingHandCursor);
    props.sync({prop(1, K::dustBait, bait)}, 1, &mopson);
    EXPECT_TRUE(baitPanel->ignoresMouseEvents());

    // An empty list closes every panel; so does dismissing.
    props.sync({prop(1, K::dustBait, bait), prop(3, K::wetFloorSign, bait)}, 1, nullptr);
    EXPECT_TRUE(props.panel(3)->isPanelVisible()) << "without a parent the panel is still shown";
    props.sync({}, 1, &mopson);
    EXPECT_EQ(props.panelCount(), 0u);
    props.sync({prop(4, K::dustBait, bait)}, 1, &mopson);
    props.dismiss();
    EXPECT_EQ(props.panelCount(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MopsonFloorProps, OnlyTheDustAssistAnswersThePointerOncePerPress) {
    ensureWidgetApplication();
    GlimmetPanel mopson(DesktopSize{104, 80});
    MopsonFloorProps props(noPicture);
    int clicks = 0;
    props.sync({prop(1, K::dustAssist, {430, 40, 28, 18}), prop(2, K::dustBait, {600, 40, 28, 18}),
                prop(3, K::wetFloorSign, {380, 40, 22, 28})},
               1, &mopson);
    props.onAssistClick = [&] { ++clicks; };  // set after the panels were made: still reached
    press(*props.view(2));
    press(*props.view(3));
    EXPECT_EQ(clicks, 0);
    press(*props.view(1));
    EXPECT_EQ(clicks, 1);
    press(*props.view(1));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(props.view(2)->cursor().shape(), Qt::ArrowCursor);

    // Hovering: only the assist notes it, and leaving clears it.
    for (int id : {1, 2}) {
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(props.view(id), &enter);
    }
    EXPECT_TRUE(props.view(1)->isHovered());
    EXPECT_FALSE(props.view(2)->isHovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(props.view(1), &leave);
    EXPECT_FALSE(props.view(1)->isHovered());
    props.dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MopsonFloorPropView, APictureStandsFittedOnTheFloorElseTheStandInAndTheHoverRingOnlyOverThePicture) {
    ensureWidgetApplication();
    // A 14 × 9 picture, red, in a 28 × 18 view: two points a pixel, filling it.
    const auto red = [](const std::string& stem) -> PixelArtImageRef {
        if (stem != "mopson-prop-dust") return nullptr;
        QImage image(14, 9, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return PixelArtImage::make(image);
    };
    MopsonFloorPropView view(red);
    view.resize(28, 18);
    QImage drawn = viewtest::render(view);
    EXPECT_EQ(rendertest::boxOf(drawn, Qt::red), QRect(0, 0, 28, 18));
    view.resize(56, 18);
    EXPECT_EQ(rendertest::boxOf(viewtest::render(view), Qt::red), QRect(14, 0, 28, 18)) << "centred, kept in proportion";
    view.resize(28, 36);
    EXPECT_EQ(rendertest::boxOf(viewtest::render(view), Qt::red), QRect(0, 18, 28, 18)) << "standing on the floor";

    // The hovered assist gets a faint white ring; the bait does not.
    view.resize(28, 18);
    view.setKind(K::dustAssist);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QCoreApplication::sendEvent(&view, &enter);
    EXPECT_NE(viewtest::render(view), drawn);

    // Without pictures: the sign is a yellow rounded board inset 6 × 4, the others a grey oval inset 4 × 6.
    MopsonFloorPropView plain(noPicture);
    plain.resize(22, 28);
    plain.setKind(K::wetFloorSign);
    const QColor yellow = QColor::fromRgbF(0.95f, 0.78f, 0.12f).toRgb();
    const QRect board = rendertest::boxOf(viewtest::render(plain), yellow);
    EXPECT_NEAR(board.left(), 6, 1);
    EXPECT_NEAR(board.top(), 4, 1);
    EXPECT_NEAR(board.right(), 15, 1);
    EXPECT_NEAR(board.bottom(), 23, 1);
    plain.setKind(K::dustAssist);
    QCoreApplication::sendEvent(&plain, &enter);
    const QRect oval = rendertest::paintedBox(viewtest::render(plain));
    EXPECT_NEAR(oval.left(), 4, 1);
    EXPECT_NEAR(oval.top(), 6, 1);
    EXPECT_NEAR(oval.right(), 17, 1);
    EXPECT_NEAR(oval.bottom(), 21, 1) << "no ring over the stand-in";
}

// Mopson in a real host: geometry before his steps, his props after them.
struct MopsonOnScreen {
    testsupport::HostFixture fixture;
    MopsonModel* model = nullptr;
    std::shared_ptr<GlimmetWindowController> controller;
    MopsonFloorPropsCompanion* companion = nullptr;

    MopsonOnScreen() {
        auto made = std::make_unique<MopsonModel>(MopsonTuning{}, [] { return 0.99; });
        made->autonomousRareLifeOffersEnabled = false;
        made->faceToward(1);
        model = made.get();
        controller = GlimmetWindowController::make(std::move(made),
                                                   std::make_unique<MopsonView>(std::make_unique<PlaceholderMopsonRenderer>()),
                                                   std::string("mopson"), 0, fixture.environment);
        companion = &MopsonFloorPropsCompanion::attachTo(*controller);
        controller->applyFrame({300, 40}, {104, 80});
        controller->show();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) controller->displayClockTick(0.1);
    }
};

TEST(MopsonFloorPropsCompanion, TheBaitComesAfterAStepFollowsTheModelAndGoesWhenHeReachesIt) {
    MopsonOnScreen on;
    ASSERT_TRUE(on.model->startDustBunnyHunt());
    EXPECT_EQ(on.companion->props().panelCount(), 0u) << "no geometry yet: the bait waits for the next step";
    on.frames(1);
    ASSERT_EQ(on.model->floorProps().size(), 1u) << "the model heard his panel and screen before the step";
    const MopsonFloorProp bait = on.model->floorProps().front();
    EXPECT_EQ(bait.frame.y, 40) << "on the floor of the visible frame";
    GlimmetPanel* panel = on.companion->props().panel(bait.id);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), bait.frame);
    EXPECT_TRUE(panel->ignoresMouseEvents());

    // Dragged, the panels still follow the model after every step.
    on.controller->setUserDragging(true);
    on.frames(1);
    EXPECT_EQ(on.companion->props().panel(bait.id), panel);
    on.controller->setUserDragging(false);

    // He walks to it: it goes, and the dust bunny begins.
    for (int i = 0; i < 300 && !on.model->isIncidentActive(); ++i) on.frames(1);
    EXPECT_TRUE(on.model->isIncidentActive());
    EXPECT_EQ(on.companion->props().panel(bait.id), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MopsonFloorPropsCompanion, AClickOnTheAssistLetsHimAcceptAndShowsItAtOnceAndPutAwayClosesAll) {
    MopsonOnScreen on;
    ASSERT_TRUE(on.model->startIncident(MopsonIncidentKind::dustBunny));
    for (int i = 0; i < 600 && !on.model->isAssistWindowActive(); ++i) on.frames(1);
    ASSERT_TRUE(on.model->isAssistWindowActive());
    const auto assist = std::find_if(on.model->floorProps().begin(), on.model->floorProps().end(),
                                     [](const MopsonFloorProp& p) { return p.kind == K::dustAssist; });
    ASSERT_NE(assist, on.model->floorProps().end());
    const int id = assist->id;
    MopsonFloorPropView* view = on.companion->props().view(id);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(on.companion->props().panel(id)->ignoresMouseEvents());
    press(*view);
    EXPECT_EQ(on.model->state(), MopsonState::actionClip) << "he salutes the help";
    auto* shown = dynamic_cast<MopsonView*>(on.controller->glimmetContentView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->presentation().actionClip, MopsonActionClip::salute) << "the view follows at once";
    EXPECT_EQ(on.companion->props().panel(id), nullptr) << "the props are synced at once";

    on.companion->props().sync({prop(90, K::wetFloorSign, {200, 40, 22, 28})}, 1, &on.controller->panel());
    on.controller->putAway();
    EXPECT_EQ(on.companion->props().panelCount(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace glimmets
