// What the frame step tells the models that adopt the host's screen capabilities.

#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetScreenEdgeRules.h"
#include "Motion/GlimmetGroundRoaming.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

constexpr double frame = 1.0 / 60;
// The fixture's screen: visible frame (0, 40) … (1280, 776); panels are 104 × 80.
const DesktopRect visible{0, 40, 1280, 736};

// A model with every screen capability, recording what it is told.
struct ScreenAwareModel : FallingModel,
                          GlimmetScreenEdgePulling,
                          GlimmetRoamingContextReceiving,
                          GlimmetWorldGeometryObserving,
                          GlimmetScreenEdgeObserving {
    std::vector<DesktopPoint> pulls;
    std::vector<GlimmetRoamingContext> contexts;
    std::vector<std::pair<DesktopRect, DesktopRect>> geometries;
    std::vector<GlimmetScreenEdgeContacts> edges;

    void setPull(DesktopPoint direction) override { pulls.push_back(direction); }
    void updateRoamingContext(const GlimmetRoamingContext& context) override { contexts.push_back(context); }
    void noteWorldGeometry(DesktopRect body, DesktopRect playfield) override {
        geometries.emplace_back(body, playfield);
    }
    void observeScreenEdges(bool onLeft, bool onRight, bool onFloor, bool onCeiling) override {
        edges.push_back({onLeft, onRight, onFloor, onCeiling});
    }
    // What the view shows: whether the creature last touched the left edge.
    GlimmetPresentation presentation() const override {
        return {false, false, !edges.empty() && edges.back().onLeft ? 1.0 : 0.0};
    }
};

// Remembers the presentation it was last synced with.
struct RecordingView : BlockView {
    GlimmetPresentation shown;
    void applyBehavior(const GlimmetBehavior& behavior) override {
        BlockView::applyBehavior(behavior);
        shown = behavior.presentation();
    }
};

struct ScreenReportsTest : ::testing::Test, HostFixture {
    ScreenAwareModel* model = nullptr;
    RecordingView* view = nullptr;
    std::shared_ptr<GlimmetWindowController> host;

    void makeHost() {
        auto m = std::make_unique<ScreenAwareModel>();
        model = m.get();
        model->useDefaultActivity = false;  // realtime: a step every frame
        auto v = std::make_unique<RecordingView>();
        view = v.get();
        host = GlimmetWindowController::make(std::move(m), std::move(v), std::string("screen-aware"), 0, environment);
        host->show();
    }
    void placeAt(DesktopPoint origin) { host->applyFrame(origin, host->preferredSize()); }
};

}  // namespace

TEST_F(ScreenReportsTest, BeforeEachStepTheModelLearnsItsPullRoamingContextAndWorldGeometry) {
    makeHost();
    // The centre (100, 140) is 100 points from the left and from the bottom: the left wins the tie.
    placeAt({48, 100});
    host->displayClockTick(frame);
    ASSERT_EQ(model->pulls.size(), 1u);
    EXPECT_EQ(model->pulls.back(), (DesktopPoint{-1, 0}));
    ASSERT_EQ(model->contexts.size(), 1u);
    EXPECT_EQ(model->contexts.back(), (GlimmetRoamingContext{visible, {48, 100}, {104, 80}, false}));
    ASSERT_EQ(model->geometries.size(), 1u);
    EXPECT_EQ(model->geometries.back().first, (DesktopRect{48, 100, 104, 80}));
    EXPECT_EQ(model->geometries.back().second, visible);

    // Near the top, with ground gravity on.
    defaults.set("desktopglimmets.settings.groundGravityEnabled", true);
    model->airborne = true;  // not pinned to the floor this frame
    model->fixedStep = DesktopPoint{0, 0};
    placeAt({600, 690});
    host->displayClockTick(frame);
    EXPECT_EQ(model->pulls.back(), (DesktopPoint{0, 1}));
    EXPECT_TRUE(model->contexts.back().locksToFloor);
    EXPECT_EQ(model->contexts.back().origin, (DesktopPoint{600, 690}));

    // Told on every step, and only on steps.
    model->useDefaultActivity = true;
    model->airborne = false;
    const std::size_t steps = model->pulls.size();
    for (int i = 0; i < 6; ++i) host->displayClockTick(frame);  // idle: one step every 0.1 s
    EXPECT_EQ(model->pulls.size(), steps);
    host->displayClockTick(frame);
    EXPECT_EQ(model->pulls.size(), steps + 1);
    EXPECT_EQ(model->contexts.size(), model->pulls.size());
    EXPECT_EQ(model->geometries.size(), model->pulls.size());
}

TEST_F(ScreenReportsTest, AfterTheFramePassTheModelLearnsWhichEdgesItTouchesAndItsViewIsSynced) {
    makeHost();
    model->fixedStep = DesktopPoint{-1, 0};
    struct Case {
        const char* name;
        DesktopPoint origin;
        GlimmetScreenEdgeContacts expected;
    };
    const Case cases[] = {
        {"bottom left corner", {10, 40}, {true, false, true, false}},
        {"just inside the band", {25, 300}, {true, false, false, false}},  // 24 after the step
        {"just outside it", {26, 300}, {false, false, false, false}},
        {"top right", {1280 - 104 - 3, 776 - 80 - 24}, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        placeAt(c.origin);
        model->airborne = true;  // moving, so the frame pass runs
        host->displayClockTick(frame);
        ASSERT_FALSE(model->edges.empty()) << c.name;
        EXPECT_EQ(model->edges.back(), c.expected) << c.name;
        EXPECT_EQ(view->shown.landingProgress, c.expected.onLeft ? 1.0 : 0.0) << c.name << ": synced after the report";
    }

    // A resting creature that does not move gets no frame pass and so no report.
    model->airborne = false;
    model->fixedStep = DesktopPoint{0, 0};
    const std::size_t reports = model->edges.size();
    host->displayClockTick(frame);
    EXPECT_EQ(model->edges.size(), reports);
}

TEST_F(ScreenReportsTest, WithoutAScreenNothingIsReportedButTheWorldGeometryFallsBackToThePanelFrame) {
    screens.setScreens({});
    makeHost();
    placeAt({300, 300});
    model->airborne = true;
    model->fixedStep = DesktopPoint{1, 0};
    host->displayClockTick(frame);
    const DesktopRect before = host->panelFrame();
    host->displayClockTick(frame);
    ASSERT_GT(model->steps, 0);
    EXPECT_TRUE(model->pulls.empty());
    EXPECT_TRUE(model->contexts.empty());
    EXPECT_TRUE(model->edges.empty());
    ASSERT_FALSE(model->geometries.empty());
    EXPECT_EQ(model->geometries.back().second, model->geometries.back().first);
    EXPECT_EQ(model->geometries.back().first, before) << "the frame before the step";
}
