// The Guitar's view: its size choice in the preferences, its menu and the commands behind it, what it
// draws in each phase of a performance (with fake frames), presses that grab, and the window and
// screen changes that end a performance.

#include "Characters/Guitar/GuitarMenu.h"
#include "Characters/Guitar/GuitarView.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace glimmets {
namespace {

using testsupport::HostFixture;
using Phase = VisualPerformanceSessionPhase;
using Reason = VisualPerformanceInterruptionReason;

// The aliasing constructor with an empty owner gives a pointer to `defaults` that owns nothing.
// The view can hold it without ever deleting it, so `defaults` must outlive the view.
std::shared_ptr<PreferencesSuite> borrowed(PreferencesSuite& defaults) {
    return std::shared_ptr<PreferencesSuite>(std::shared_ptr<void>(), &defaults);
}

// The monotonic clock reads `now` until the end of the test.
class ManualClock {
public:
    // The time lives in a shared double captured by the installed source, so `set` changes what
    // the clock reads at once. The lambda never refers to this object.
    explicit ManualClock(double start = 100) : now_(std::make_shared<double>(start)) {
        GlimmetMonotonicClock::installSource([now = now_] { return *now; });
    }
    // Installing an empty source keeps later tests from reading this test's time. Copying is
    // deleted so that no second instance uninstalls the source early.
    ~ManualClock() { GlimmetMonotonicClock::installSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void set(double time) { *now_ = time; }

private:
    std::shared_ptr<double> now_;
};

// Solid frames of chosen sizes; a stem left out is not ready.
struct FakeImages {
    // A solid frame size per stem. Erasing a stem makes lookup return a null QImage, which the
    // tests treat as art that is not ready.
    std::map<std::string, QSize> sizes{{GuitarView::bodyStem, {40, 60}},
                                       {GuitarView::fretHandStem, {14, 11}},
                                       {GuitarView::strumUpStem, {11, 12}},
                                       {GuitarView::strumDownStem, {11, 12}}};
    GuitarView::ImageLookup lookup() {
        // Captures `this`, so changes to `sizes` made after the view exists take effect on the
        // next lookup. In HostedGuitar `images` is declared first and so is destroyed after the
        // controller that uses it.
        return [this](const char* stem) {
            const auto found = sizes.find(stem);
            if (found == sizes.end()) return QImage();
            QImage image(found->second, QImage::Format_ARGB32);
            image.fill(QColor(200, 50, 60));
            return image;
        };
    }
};

struct HostedGuitar : HostFixture {
    FakeImages images;
    std::shared_ptr<GlimmetWindowController> controller;
    GuitarModel* model = nullptr;
    GuitarView* view = nullptr;

    HostedGuitar() {
        auto made = std::make_unique<GuitarModel>();
        auto shown = std::make_unique<GuitarView>(borrowed(defaults), images.lookup());
        // Raw pointers are taken before ownership moves into the controller.
        model = made.get();
        view = shown.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), std::string(GuitarIdentity::speciesID), GuitarIdentity::defaultXOffset,
                                                   environment);
        // Brings the view in line with the model before any test step reads it.
        controller->syncViewFromBehavior();
    }

    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
    QAction* item(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }
    // Begins the show counting down from `start` and moves the clock to `position` seconds into it.
    void performAt(ManualClock& clock, double position, double start = 100) {
        clock.set(start);
        GuitarMenu::requestStartPerformance(*controller);
        clock.set(start + 3 + position);
        model->step(1.0 / 60);
        controller->syncViewFromBehavior();
    }
};

// Checks that a rect's centre sits at the body-relative point `uv`. For body {0, 0, 80, 120} and
// uv {0.475, 0.56}, the centre must be (38, 67.2).
void expectCentre(const DesktopRect& rect, DesktopRect body, DesktopPoint uv) {
    EXPECT_NEAR(rect.x + rect.width / 2, body.x + uv.x * body.width, 1e-9);
    EXPECT_NEAR(rect.y + rect.height / 2, body.y + uv.y * body.height, 1e-9);
}

TEST(GuitarView, TheStoredSizeChoiceIsTwoFromOnePointFive) {
    testsupport::ensureWidgetApplication();
    struct Case {
        std::optional<double> stored;
        double scale;
    };
    // A stored 1.5 gives 2, 1.49 gives 1, no value gives 1, and 2 stays 2. The preferred and
    // restoration sizes stay 80×120 in every case, because the scale is applied separately through
    // the override.
    for (const Case& c : {Case{1.5, 2}, Case{1.49, 1}, Case{std::nullopt, 1}, Case{2, 2}}) {
        InMemoryPreferencesSuite defaults;
        if (c.stored) defaults.set(GuitarView::localPixelScaleDefaultsKey, *c.stored);
        const GuitarView view(borrowed(defaults), [](const char*) { return QImage(); });
        EXPECT_EQ(view.localPixelScale(), c.scale) << c.stored.value_or(-1);
        EXPECT_EQ(view.uniformPixelScaleOverride(), std::optional<double>(c.scale));
        EXPECT_EQ(view.preferredSize(), (DesktopSize{80, 120}));
        EXPECT_EQ(view.restorationSize(), (DesktopSize{80, 120}));
        EXPECT_TRUE(view.usesUniformPixelScale());
        EXPECT_EQ(view.contactFrameInsets(), (GlimmetEdgeInsets{20.4, 17.6, 0, 17.6}));
    }
    EXPECT_EQ(GuitarView::localPixelScaleDefaultsKey, "desktopglimmets.guitar.localPixelScale");
}

TEST(GuitarView, ItsMenuIsSizeThenStartAndStopThenTheTailWithoutSize) {
    HostedGuitar host;
    ManualClock clock(100);
    auto menu = host.menu();
    std::vector<QString> texts;
    for (QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    // The first six entries are checked one by one; the tail must at least end with Put Away.
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(std::vector<QString>(texts.begin(), texts.begin() + 6),
              (std::vector<QString>{QStringLiteral("1\u00d7"), QStringLiteral("2\u00d7"), "-", "Start", "Stop", "-"}));
    EXPECT_EQ(texts.back(), "Put Away");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Size")), 0);
    EXPECT_TRUE(host.item(*menu, QStringLiteral("1\u00d7"))->isChecked());
    EXPECT_FALSE(host.item(*menu, QStringLiteral("2\u00d7"))->isChecked());
    EXPECT_TRUE(host.item(*menu, "Start")->isEnabled());
    EXPECT_FALSE(host.item(*menu, "Stop")->isEnabled());

    host.item(*menu, "Start")->trigger();
    EXPECT_EQ(host.model->performancePhase(), Phase::preparing);
    EXPECT_EQ(host.view->sessionPhase(), Phase::preparing);
    // A fresh menu is made after each phase change, so the enablement read is the current one.
    auto during = host.menu();
    EXPECT_FALSE(host.item(*during, "Start")->isEnabled());
    EXPECT_TRUE(host.item(*during, "Stop")->isEnabled());
    // 104 lies past the go time of 100 + 3, so one step moves the run to active.
    clock.set(104);
    host.model->step(0.01);
    ASSERT_EQ(host.model->performancePhase(), Phase::active);
    auto running = host.menu();
    EXPECT_FALSE(host.item(*running, "Start")->isEnabled());
    host.item(*running, "Stop")->trigger();
    EXPECT_EQ(host.model->performancePhase(), Phase::stopped);
    EXPECT_EQ(host.view->sessionPhase(), Phase::stopped);
    auto after = host.menu();
    EXPECT_TRUE(host.item(*after, "Start")->isEnabled());
    EXPECT_FALSE(host.item(*after, "Stop")->isEnabled());
}

TEST(GuitarView, ChoosingTwoAtOneWritesTwoAndDoublesThePanel) {
    HostedGuitar host;
    EXPECT_EQ(host.controller->scaledSize(host.controller->preferredSize()), (DesktopSize{80, 120}));
    host.item(*host.menu(), QStringLiteral("2\u00d7"))->trigger();
    EXPECT_EQ(host.view->localPixelScale(), 2);
    EXPECT_EQ(host.defaults.doubleValue(GuitarView::localPixelScaleDefaultsKey), 2.0);
    EXPECT_EQ(host.controller->panel().frame().width, 160);
    EXPECT_EQ(host.controller->panel().frame().height, 240);
    EXPECT_TRUE(host.item(*host.menu(), QStringLiteral("2\u00d7"))->isChecked());

    // With the key removed, choosing 2× again writes nothing. The choice is compared with the
    // view's current scale, not with the stored value.
    host.defaults.remove(GuitarView::localPixelScaleDefaultsKey);
    host.item(*host.menu(), QStringLiteral("2\u00d7"))->trigger();
    EXPECT_FALSE(host.defaults.contains(GuitarView::localPixelScaleDefaultsKey)) << "already 2×: nothing written";
    host.item(*host.menu(), QStringLiteral("1\u00d7"))->trigger();
    EXPECT_EQ(host.defaults.doubleValue(GuitarView::localPixelScaleDefaultsKey), 1.0);
    EXPECT_EQ(host.controller->panel().frame().width, 80);
}

TEST(GuitarView, TheCountdownPulsesWhiteStringsWithTheHandsAtRest) {
    HostedGuitar host;
    ManualClock clock(100);
    GuitarMenu::requestStartPerformance(*host.controller);
    // The clock still reads 100, so after this step the run is still in its countdown.
    host.model->step(0.01);
    host.controller->syncViewFromBehavior();
    EXPECT_FALSE(host.view->performance()) << "no cue holds before the go time";
    const auto overlay = host.view->overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->body, (DesktopRect{0, 0, 80, 120}));
    EXPECT_TRUE(overlay->preparingStrings);
    EXPECT_TRUE(overlay->litStrings.empty());
    ASSERT_TRUE(overlay->fretHand);
    expectCentre(*overlay->fretHand, overlay->body, {0.475, 0.56});
    EXPECT_STREQ(overlay->strumStem, GuitarView::strumDownStem);
    ASSERT_TRUE(overlay->strumHand);
    expectCentre(*overlay->strumHand, overlay->body, {0.54, 0.5});
}

TEST(GuitarView, TheRunLightsTheCuesBandAndSwingsTheStrummingHand) {
    HostedGuitar host;
    ManualClock clock;
    host.performAt(clock, 0.1);
    ASSERT_EQ(host.view->sessionPhase(), Phase::active);
    ASSERT_TRUE(host.view->performance());
    EXPECT_EQ(host.view->performance()->strumming, VisualPerformanceStrumming::highEnergyAttack);
    EXPECT_EQ(host.view->performance()->accent, VisualPerformanceAccent::strong);
    const auto overlay = host.view->overlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->preparingStrings);
    ASSERT_EQ(overlay->litStrings.size(), 6u);
    EXPECT_EQ(overlay->litColour, QColor::fromRgbF(0.2f, 1.0f, 0.4f)) << "the first slot is green";
    // The low-neck band; the third string starts 2 × 0.008 of the height higher.
    EXPECT_NEAR(overlay->litStrings[0].from.y, 0.5075 * 120, 1e-6);
    EXPECT_NEAR(overlay->litStrings[0].to.y, 0.623 * 120, 1e-6);
    EXPECT_NEAR(overlay->litStrings[2].from.y, 0.5075 * 120 + 120 * 2 * 0.008, 1e-6);
    EXPECT_NEAR(overlay->litStrings[5].from.x, 0.532 * 80, 1e-6);
    ASSERT_TRUE(overlay->fretHand);
    expectCentre(*overlay->fretHand, overlay->body, {0.475, 0.58});
    // θ = 2π × 3.4 × 0.1 lies in the upper half of the swing.
    EXPECT_STREQ(overlay->strumStem, GuitarView::strumUpStem);
    // At position 0.1, θ = 0.68π ≈ 2.136, with cos ≈ −0.535 and sin ≈ 0.844. The hand's centre is
    // then at uv ≈ (0.5357, 0.5186).
    const double theta = 2 * std::numbers::pi * 3.4 * host.view->position();
    ASSERT_TRUE(overlay->strumHand);
    expectCentre(*overlay->strumHand, overlay->body, {0.54 + 0.008 * std::cos(theta), 0.5 + 0.022 * std::sin(theta)});
}

TEST(GuitarView, BetweenTheBarsAndInTheRecoveryNoStringIsLit) {
    HostedGuitar host;
    ManualClock clock;
    // At 14 s and 15 s into the run no string is lit. Each pass stops the run so the next
    // performAt can start again from 100.
    for (const double position : {14.0, 15.0}) {
        SCOPED_TRACE(position);
        host.performAt(clock, position);
        ASSERT_EQ(host.view->sessionPhase(), Phase::active);
        const auto overlay = host.view->overlay();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->litStrings.empty());
        ASSERT_TRUE(overlay->fretHand);
        expectCentre(*overlay->fretHand, overlay->body, {0.475, 0.56});
        EXPECT_STREQ(overlay->strumStem, GuitarView::strumDownStem);
        host.model->stopVisualPerformance();
    }
    EXPECT_EQ(host.view->performance()->stringLight, VisualPerformanceStringLight::neutral)
        << "a neutral light holds and still draws nothing";
}

TEST(GuitarView, MissingHandArtFallsBackToStrumDownThenToNoHand) {
    HostedGuitar host;
    ManualClock clock;
    host.performAt(clock, 0.1);
    // Erasing stems after the run started works because overlay() looks the art up again on each
    // call.
    host.images.sizes.erase(GuitarView::strumUpStem);
    auto overlay = host.view->overlay();
    ASSERT_TRUE(overlay);
    EXPECT_STREQ(overlay->strumStem, GuitarView::strumDownStem);
    host.images.sizes.erase(GuitarView::strumDownStem);
    host.images.sizes.erase(GuitarView::fretHandStem);
    overlay = host.view->overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->strumStem, nullptr);
    EXPECT_FALSE(overlay->strumHand);
    EXPECT_FALSE(overlay->fretHand);
    // Without the body there is no overlay at all. The 80×120 render then stays transparent at its
    // centre.
    host.images.sizes.erase(GuitarView::bodyStem);
    EXPECT_FALSE(host.view->overlay());
    host.view->resize(80, 120);
    const QImage drawn = viewtest::render(*host.view);
    EXPECT_EQ(drawn.pixelColor(40, 60).alpha(), 0) << "nothing is drawn without the body";
}

TEST(GuitarView, TheBodyIsDrawnAndAPressGrabsAtOnce) {
    HostedGuitar host;
    ManualClock clock;
    host.view->resize(80, 120);
    // The fake 40×60 body, drawn on the 80×120 view, covers the centre pixel with its fill colour.
    EXPECT_EQ(viewtest::render(*host.view).pixelColor(40, 60), QColor(200, 50, 60));
    host.performAt(clock, 1.0);
    ASSERT_EQ(host.model->performancePhase(), Phase::active);
    // The press lands outside the 80×120 view and still grabs at once, cancelling the active run
    // with the userGrab reason.
    viewtest::send(*host.view, QEvent::MouseButtonPress, {300, 300});
    EXPECT_EQ(host.model->state(), GuitarState::grabbed);
    EXPECT_EQ(host.model->performancePhase(), Phase::cancelled);
    EXPECT_EQ(host.model->performanceRuntime().session().lastInterruptionReason(), Reason::userGrab);
    viewtest::send(*host.view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.model->state(), GuitarState::flying);
}

TEST(GuitarView, HidingCancelsAndShowingAgainResets) {
    HostedGuitar host;
    ManualClock clock;
    host.controller->show();
    ASSERT_TRUE(host.controller->panel().isVisible());
    host.performAt(clock, 1.0);
    ASSERT_EQ(host.model->performancePhase(), Phase::active);
    host.controller->putAway();
    EXPECT_EQ(host.model->performancePhase(), Phase::cancelled);
    EXPECT_EQ(host.model->performanceRuntime().session().lastInterruptionReason(), Reason::putAway);
    EXPECT_EQ(host.view->sessionPhase(), Phase::cancelled);
    // The cancel marks the view to reset; showing the panel again clears both the model's snapshot
    // and this mark.
    EXPECT_TRUE(host.view->resetWhenVisibleAgain());
    host.controller->show();
    EXPECT_EQ(host.model->performancePhase(), Phase::idle);
    EXPECT_FALSE(host.model->performanceSnapshot());
    EXPECT_EQ(host.view->sessionPhase(), Phase::idle);
    EXPECT_FALSE(host.view->resetWhenVisibleAgain());
}

TEST(GuitarView, AScreenChangeCancelsTheRun) {
    HostedGuitar host;
    ManualClock clock;
    host.performAt(clock, 1.0);
    // Emitting the shared notice's signal directly stands for a change of screens.
    emit GlimmetScreenParametersNotice::shared().screenParametersDidChange();
    EXPECT_EQ(host.model->performancePhase(), Phase::cancelled);
    EXPECT_EQ(host.model->performanceRuntime().session().lastInterruptionReason(), Reason::displayTopologyChanged);
}

TEST(GuitarView, TheViewGoingAwayCancelsAndAGoneModelIsLeftAlone) {
    testsupport::ensureWidgetApplication();
    ManualClock clock;
    InMemoryPreferencesSuite defaults;
    GuitarModel model;
    {
        // The view lives only in this scope, so its destruction during a run cancels it with the
        // teardown reason.
        GuitarView view(borrowed(defaults), [](const char*) { return QImage(); });
        view.applyBehavior(model);
        ASSERT_TRUE(model.beginVisualPerformance(103));
    }
    EXPECT_EQ(model.performancePhase(), Phase::cancelled);
    EXPECT_EQ(model.performanceRuntime().session().lastInterruptionReason(), Reason::teardown);

    GuitarView survivor(borrowed(defaults), [](const char*) { return QImage(); });
    {
        // `shortLived` is destroyed before the signal below; the survivor must not reach it and
        // stays idle.
        GuitarModel shortLived;
        survivor.applyBehavior(shortLived);
    }
    emit GlimmetScreenParametersNotice::shared().screenParametersDidChange();  // must not touch the gone model
    EXPECT_EQ(survivor.sessionPhase(), Phase::idle);
}

TEST(GuitarView, OtherModelsAreIgnored) {
    HostedGuitar host;
    // A model that is not a GuitarModel is ignored: after release and apply, the view's state
    // stays idle.
    testsupport::FallingModel other;
    other.release({0, 0});
    host.view->applyBehavior(other);
    EXPECT_EQ(host.view->state(), GuitarState::idle);
}

}  // namespace
}  // namespace glimmets
