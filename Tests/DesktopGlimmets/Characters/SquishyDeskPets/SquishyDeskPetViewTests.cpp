/*
 * Checks the squishy desk pet views: how the pixel-scale and per-species user-scale preferences
 * set panel size, restoration size and contact insets; how a view shows only its own species'
 * model and counts only real changes as redraws; and how presses squeeze, drag or are ignored.
 * HostedPet builds a model and a view, keeps raw pointers to both, and hands them to a window
 * controller on the HostFixture screen. Tests then send synthetic mouse events to the view and
 * read the controller's panel. Scale changes are followed through clamping, the stored preference,
 * the reframed panel and the saved position.
 */
#include "Characters/SquishyDeskPets/SquishyDeskPetView.h"

#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::HostFixture;

// The fixture's suite, shared without ownership.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    // The aliasing constructor with an empty owner gives a pointer that owns nothing and deletes
    // nothing, so the suite must outlive every view built from it.
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

using viewtest::send;

// A squishy pet hosted by a window controller on the fixture's screen.
struct HostedPet : HostFixture {
    // Owns the model and view once make() has run; model and view below stay valid only while it
    // lives.
    std::shared_ptr<GlimmetWindowController> controller;
    DumplingModel* model = nullptr;
    DumplingView* view = nullptr;

    // With makeNow false the controller stays null and the raw pointers stay nullptr until make()
    // is called.
    explicit HostedPet(bool makeNow = true) {
        if (makeNow) make();
    }
    void make() {
        // The callable always returns 3.0, so every run gets the same value from it.
        auto made = std::make_unique<DumplingModel>(SquishyDeskPetTuning::catalogue(), [] { return 3.0; });
        auto shown = std::make_unique<DumplingView>(borrowed(defaults));
        // Both raw pointers are taken before the unique_ptrs are moved into the controller, which
        // leaves made and shown empty.
        model = made.get();
        view = shown.get();
        // "dumpling" is the key the view's scale preference and the position store use, as the
        // later tests read it back under that name.
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), std::string("dumpling"), 165,
                                                   environment);
    }
};

// At pixel 1 and user 1 the panel is the 104 × 80 design. At pixel 2 and user 1.25 it is 175 ×
// 210, with wider insets.
TEST(SquishyDeskPetView, SizesAndContactInsetsFollowThePixelAndUserScales) {
    testsupport::ensureWidgetApplication();
    struct Case {
        double pixelScale;
        double userScale;
        DesktopSize preferred;
        GlimmetEdgeInsets insets;
    };
    for (const Case& c : {Case{1, 1, {104, 80}, {13.6, 22.88, 0, 22.88}},
                          Case{2, 1.25, {175, 210}, {35.7, 38.5, 0, 38.5}}}) {
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", c.pixelScale);
        defaults.set("glimmet.user-display-scale.dumpling", c.userScale);
        DumplingView view(borrowed(defaults));
        EXPECT_EQ(view.preferredSize(), c.preferred) << c.pixelScale;
        const GlimmetEdgeInsets insets = view.contactFrameInsets();
        EXPECT_NEAR(insets.top, c.insets.top, 1e-9);
        EXPECT_NEAR(insets.left, c.insets.left, 1e-9);
        EXPECT_EQ(insets.bottom, 0);
        EXPECT_NEAR(insets.right, c.insets.right, 1e-9);
        // Both cases report a uniform pixel scale with an override of 1.0, whatever the pixel
        // scale preference says.
        EXPECT_TRUE(view.usesUniformPixelScale());
        EXPECT_EQ(view.uniformPixelScaleOverride(), std::optional<double>(1.0));
    }
    // The restoration size ignores the pixel scale.
    for (double pixelScale : {1.0, 2.0}) {
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", pixelScale);
        defaults.set("glimmet.user-display-scale.dumpling", 2.0);
        // A user scale of 2 doubles 104 × 80 to 208 × 160 at either pixel scale.
        EXPECT_EQ(DumplingView(borrowed(defaults)).restorationSize(), (DesktopSize{208, 160}));
    }
}

// Worked numbers: 13.6 × 1.25 = 17 and 22.88 × 1.25 = 28.6, the 1× insets of the first test scaled
// by the user scale only.
TEST(SquishyDeskPetView, BeansContactInsetsComeFromItsDesignAtTheUserScale) {
    testsupport::ensureWidgetApplication();
    // Bean sizes its panel like the others but measures its contact frame on the 104 × 80 design
    // at the user's scale, whatever the pixel scale.
    for (double pixelScale : {1.0, 2.0}) {
        InMemoryPreferencesSuite defaults;
        defaults.set("desktopglimmets.settings.pixelScale", pixelScale);
        defaults.set("glimmet.user-display-scale.bean", 1.25);
        BeanView view(borrowed(defaults));
        // At pixel 1 the panel is 104 × 80 × 1.25 = 130 × 100. At pixel 2 it matches Dumpling's
        // 175 × 210.
        EXPECT_EQ(view.preferredSize(), pixelScale == 2 ? (DesktopSize{175, 210}) : (DesktopSize{130, 100}));
        EXPECT_EQ(view.restorationSize(), (DesktopSize{130, 100}));
        const GlimmetEdgeInsets insets = view.contactFrameInsets();
        EXPECT_NEAR(insets.top, 17, 1e-9) << pixelScale;
        EXPECT_NEAR(insets.left, 28.6, 1e-9) << pixelScale;
        EXPECT_EQ(insets.bottom, 0);
        EXPECT_NEAR(insets.right, 28.6, 1e-9) << pixelScale;
    }
}

// With only the legacy key at 2.0 the reference panel is 140 × 168; 175 × 210 in the first test is
// that times 1.25. Once the canonical key is set to 1.0, the legacy value no longer applies.
TEST(SquishyDeskPetView, ThePixelScaleIsReadThroughTheLegacyKeyToo) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    defaults.set("macgrommles.settings.pixelScale", 2.0);
    EXPECT_EQ(PudgeView(borrowed(defaults)).referencePanel(), (DesktopSize{140, 168}));
    defaults.set("desktopglimmets.settings.pixelScale", 1.0);  // the canonical key wins
    EXPECT_EQ(PudgeView(borrowed(defaults)).referencePanel(), (DesktopSize{104, 80}));
}

// A stored 9 clamps to the upper bound 2 and 0.1 to the lower bound 0.75. Waffles has no key of
// its own, so it reads 1 even though other species' keys are set.
TEST(SquishyDeskPetView, TheStoredScaleIsClampedAndEachSpeciesKeepsItsOwn) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    defaults.set("glimmet.user-display-scale.pudge", 9.0);
    defaults.set("glimmet.user-display-scale.tater", 0.1);
    EXPECT_EQ(PudgeView(borrowed(defaults)).userDisplayScale(), 2);
    EXPECT_EQ(TaterView(borrowed(defaults)).userDisplayScale(), 0.75);
    EXPECT_EQ(WafflesView(borrowed(defaults)).userDisplayScale(), 1);
    EXPECT_EQ(SquishyBiscuitView(borrowed(defaults)).userResizeProfile(), GlimmetResizeProfile::standard());
}

// Only a DumplingModel reaches a DumplingView; a grabbed PudgeModel leaves the default
// presentation and no redraw.
TEST(SquishyDeskPetView, OnlyItsOwnSpeciesModelIsShownAndOnlyChangesRedraw) {
    testsupport::ensureWidgetApplication();
    InMemoryPreferencesSuite defaults;
    DumplingView view(borrowed(defaults));
    PudgeModel pudge;
    pudge.grab();
    view.applyBehavior(pudge);
    EXPECT_EQ(view.presentation(), SquishyDeskPetView::Presentation{});
    EXPECT_EQ(view.presentationRedraws(), 0);

    DumplingModel dumpling(SquishyDeskPetTuning::catalogue(), [] { return 3.0; });
    // Five steps of 0.05 s add 0.25 s without closing the eyes, so each apply matches what is
    // shown and adds no redraw.
    view.applyBehavior(dumpling);  // idle, facing right, eyes open: what it already shows
    EXPECT_EQ(view.presentationRedraws(), 0);
    for (int i = 0; i < 5; ++i) {
        dumpling.step(0.05);  // the blink is still open
        view.applyBehavior(dumpling);
    }
    EXPECT_EQ(view.presentationRedraws(), 0);
    dumpling.beginSqueezeHold();
    view.applyBehavior(dumpling);
    EXPECT_EQ(view.presentation(), (SquishyDeskPetView::Presentation{SquishyDeskPetState::squeezed, 1, true}));
    EXPECT_EQ(view.presentationRedraws(), 1);
    // Facing left is applied twice, but only the first apply changes the presentation, so the
    // count goes from 1 to 2, not 3.
    dumpling.faceToward(-1);
    view.applyBehavior(dumpling);
    view.applyBehavior(dumpling);
    EXPECT_EQ(view.presentation().facing, -1);
    EXPECT_EQ(view.presentationRedraws(), 2);
}

// The press squeezes the model and the view's presentation at once. A move of 3 points keeps the
// squeeze and starts no drag, so the panel frame is unchanged.
TEST(SquishyDeskPetView, AHeldClickSqueezesThePetWithoutMovingItsPanel) {
    HostedPet pet;
    const DesktopRect before = pet.controller->panel().frame();
    const QPointF at(400, 300);
    send(*pet.view, QEvent::MouseButtonPress, at);
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::squeezed);
    EXPECT_EQ(pet.view->presentation().state, SquishyDeskPetState::squeezed) << "shown at once";
    send(*pet.view, QEvent::MouseMove, at + QPointF(3, 0));
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::squeezed);
    send(*pet.view, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::idle);
    EXPECT_EQ(pet.view->presentation().state, SquishyDeskPetState::idle);
    EXPECT_FALSE(pet.controller->isUserDragging());
    EXPECT_EQ(pet.controller->panel().frame(), before);
}

// A move of 4 points turns the squeeze into a grab and starts the controller's drag. After the
// release the model has left grabbed; the test does not pin which state it is in.
TEST(SquishyDeskPetView, ADragEndsTheSqueezeAndTheHostGrabsThePet) {
    HostedPet pet;
    const QPointF at(400, 300);
    send(*pet.view, QEvent::MouseButtonPress, at);
    send(*pet.view, QEvent::MouseMove, at + QPointF(4, 0));
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::grabbed);
    EXPECT_TRUE(pet.controller->isUserDragging());
    send(*pet.view, QEvent::MouseMove, at + QPointF(40, -30));
    send(*pet.view, QEvent::MouseButtonRelease, at + QPointF(60, -40));
    EXPECT_FALSE(pet.controller->isUserDragging());
    EXPECT_NE(pet.model->state(), SquishyDeskPetState::grabbed);
}

// grab, release with zero velocity, then land puts the model in landing. A press and release there
// leave the state and the redraw count as they were.
TEST(SquishyDeskPetView, APressOnALandingPetChangesNothing) {
    HostedPet pet;
    pet.model->grab();
    pet.model->release({0, 0});
    pet.model->land();
    pet.view->applyBehavior(*pet.model);
    const int redraws = pet.view->presentationRedraws();
    send(*pet.view, QEvent::MouseButtonPress, QPointF(400, 300));
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::landing);
    EXPECT_EQ(pet.view->presentationRedraws(), redraws);
    send(*pet.view, QEvent::MouseButtonRelease, QPointF(400, 300));
    EXPECT_EQ(pet.model->state(), SquishyDeskPetState::landing);
}

// Asking for 3 clamps to 2, stores 2.0 as a double and grows the panel from 104 × 80 to 208 × 160.
// The horizontal centre stays within half a point and minY stays the same. The position store then
// holds the new origin.
TEST(SquishyDeskPetView, ResizingClampsStoresAndKeepsTheBottomCentre) {
    HostedPet pet;
    GlimmetPanel& panel = pet.controller->panel();
    const DesktopRect before = panel.frame();
    ASSERT_EQ((DesktopSize{before.width, before.height}), (DesktopSize{104, 80}));

    pet.view->setUserDisplayScale(3);
    EXPECT_EQ(pet.view->userDisplayScale(), 2);
    const auto stored = pet.defaults.object("glimmet.user-display-scale.dumpling");
    ASSERT_TRUE(stored && stored->isDouble());
    EXPECT_EQ(stored->numberValue(), 2.0);
    const DesktopRect after = panel.frame();
    EXPECT_EQ((DesktopSize{after.width, after.height}), (DesktopSize{208, 160}));
    EXPECT_NEAR(after.midX(), before.midX(), 0.5);
    EXPECT_EQ(after.minY(), before.minY());
    const auto saved = GlimmetPositionStore("dumpling", pet.defaults, pet.screens).load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (DesktopPoint{after.x, after.y}));

    // 0.5 is below the range and clamps to 0.75, which is also what gets stored.
    pet.view->setUserDisplayScale(0.5);
    EXPECT_EQ(pet.view->userDisplayScale(), 0.75);
    EXPECT_EQ(pet.defaults.doubleValue("glimmet.user-display-scale.dumpling"), 0.75);
}

// 1.00005 still reads as 1, and neither the preferences nor the panel frame change.
TEST(SquishyDeskPetView, ATinyScaleChangeWritesAndReframesNothing) {
    HostedPet pet;
    const auto keysBefore = pet.defaults.dictionaryRepresentation();
    const DesktopRect frameBefore = pet.controller->panel().frame();
    pet.view->setUserDisplayScale(1.00005);
    EXPECT_EQ(pet.view->userDisplayScale(), 1);
    EXPECT_EQ(pet.defaults.dictionaryRepresentation(), keysBefore);
    EXPECT_EQ(pet.controller->panel().frame(), frameBefore);
}

// The Size submenu holds "1×" and "2×" items. Triggering "2×" sets a user scale of 1.25, which
// frames the panel at 104 × 80 × 1.25 = 130 × 100.
TEST(SquishyDeskPetView, TheDefaultMenuOffersTheOneAndTwoTimesSizes) {
    HostedPet pet;
    auto menu = GlimmetContextMenu::makeDefaultMenu(*pet.controller);
    ASSERT_NE(menu, nullptr);
    QAction* size = testsupport::menuItem(*menu, "Size");
    ASSERT_NE(size, nullptr);
    ASSERT_NE(size->menu(), nullptr);
    QAction* twice = testsupport::menuItem(*size->menu(), "2\u00d7");
    ASSERT_NE(twice, nullptr);
    EXPECT_NE(testsupport::menuItem(*size->menu(), "1\u00d7"), nullptr);
    twice->trigger();
    EXPECT_EQ(pet.view->userDisplayScale(), 1.25);
    EXPECT_EQ((DesktopSize{pet.controller->panel().frame().width, pet.controller->panel().frame().height}),
              (DesktopSize{130, 100}));
}

}  // namespace
}  // namespace glimmets
