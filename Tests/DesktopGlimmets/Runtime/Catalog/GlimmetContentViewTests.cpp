/*
 * Tests what GlimmetContentView gives a subclass by default and how extra capabilities are found.
 * Small stubs each add one piece: user resizing with ticking, an art variant, a large-pixel
 * override that stays fixed, and a delegate that records callback names. Capabilities are
 * discovered by dynamic_cast to the mixin interfaces rather than by flags. conformanceMismatches
 * compares a view with a row of its group's rules and returns one readable message per mismatch,
 * so an empty result means the view conforms.
 */
#include "CatalogTestSupport.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Runtime/Core/GlimmetViewDelegate.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::catalogtest;

namespace {

// The display scale is a plain field; restorationSize multiplies the shared design size by it, so
// a scale of 2 gives 208 × 160.
class ResizableTickingView final : public StubView, public GlimmetUserResizable, public GlimmetAnimationTicking {
public:
    double scale = 1;
    GlimmetResizeProfile userResizeProfile() const override { return GlimmetResizeProfile::standard(); }
    double userDisplayScale() const override { return scale; }
    void setUserDisplayScale(double s) override { scale = s; }
    bool advanceAnimation(double) override { return false; }
    DesktopSize restorationSize() const override {
        return GlimmetViewRules::userResizableRestorationSize(GlimmetViewRules::userResizableDesignSize, scale);
    }
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
};

class AppearanceView final : public StubView, public GlimmetAppearanceContentView {
public:
    GlimmetArtVariant variant = GlimmetArtVariant::original;
    GlimmetArtVariant artVariant() const override { return variant; }
    void setArtVariant(GlimmetArtVariant v) override { variant = v; }
};

// A large-pixel view that forgets to grow its override at a large pixel scale.
class StuckLargePixelView final : public StubView {
public:
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
};

// Records the name of each callback in arrival order, so a test can assert exactly which callbacks
// fired.
class RecordingDelegate final : public GlimmetViewDelegate {
public:
    std::vector<std::string> calls;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint) override { calls.push_back("begin"); }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint) override { calls.push_back("drag"); }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { calls.push_back("release"); }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("click"); }
};

}  // namespace

class GlimmetContentViewTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }
};

// With no overrides, restorationSize equals preferredSize and uniform pixel scaling is off. The
// top inset tracks the height: 13.6 is 0.17 of 80 and 24.48 is 0.17 of 144. A zero width gives
// all-zero insets.
TEST_F(GlimmetContentViewTest, DefaultsFollowTheCurrentPose) {
    StubView view;
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_FALSE(view.uniformPixelScaleOverride());
    EXPECT_DOUBLE_EQ(view.contactFrameInsets().top, 13.6);
    EXPECT_DOUBLE_EQ(view.contactFrameInsets().left, 22.88);

    view.size = {104, 144};
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 144}));
    EXPECT_DOUBLE_EQ(view.contactFrameInsets().top, 24.48);

    view.size = {0, 144};
    EXPECT_EQ(view.contactFrameInsets(), GlimmetEdgeInsets{});
    EXPECT_EQ(view.width(), 0);  // made with a zero size; the host sizes it
}

// Only the resizable stub answers the resize and ticking casts, and only the appearance stub
// answers the art-variant cast; the plain stub answers none of them.
TEST_F(GlimmetContentViewTest, CapabilitiesAreFoundFromTheContract) {
    std::unique_ptr<GlimmetContentView> plain = std::make_unique<StubView>();
    std::unique_ptr<GlimmetContentView> resizable = std::make_unique<ResizableTickingView>();
    std::unique_ptr<GlimmetContentView> appearance = std::make_unique<AppearanceView>();

    EXPECT_EQ(dynamic_cast<GlimmetUserResizable*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GlimmetAnimationTicking*>(plain.get()), nullptr);
    auto* scaling = dynamic_cast<GlimmetUserResizable*>(resizable.get());
    ASSERT_NE(scaling, nullptr);
    scaling->setUserDisplayScale(2);
    // 104 × 80 times the scale of 2 set just above.
    EXPECT_EQ(resizable->restorationSize(), (DesktopSize{208, 160}));
    EXPECT_NE(dynamic_cast<GlimmetAnimationTicking*>(resizable.get()), nullptr);
    auto* variant = dynamic_cast<GlimmetAppearanceContentView*>(appearance.get());
    ASSERT_NE(variant, nullptr);
    variant->setArtVariant(GlimmetArtVariant::alternate);
    EXPECT_EQ(variant->artVariant(), GlimmetArtVariant::alternate);
}

// Setting and clearing the delegate adds no calls of its own; the pointer is cleared before the
// stack-allocated host goes away, since the view does not own it.
TEST_F(GlimmetContentViewTest, DelegateIsHeldWithoutOwnership) {
    RecordingDelegate host;
    StubView view;
    EXPECT_EQ(view.glimmetDelegate(), nullptr);
    view.setGlimmetDelegate(&host);
    view.glimmetDelegate()->glimmetViewDidClickWithoutDrag(view);
    view.setGlimmetDelegate(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"click"}));
}

TEST_F(GlimmetContentViewTest, ConformanceCheckComparesAViewWithItsGroupRules) {
    StubView plain;
    EXPECT_TRUE(conformanceMismatches({"StubView"}, plain, 1).empty());

    ResizableTickingView resizable;
    resizable.scale = 2;
    GlimmetViewConformance resizableRow{"ResizableTickingView", GlimmetViewConformanceGroup::userResizable, true, true};
    EXPECT_TRUE(conformanceMismatches(resizableRow, resizable, 2).empty());
    // A view with another design size (restores from 112 × 168) is caught by its row.
    resizableRow.resizableDesignSize = {112, 168};
    EXPECT_EQ(conformanceMismatches(resizableRow, resizable, 1),
              (std::vector<std::string>{
                  "ResizableTickingView: restorationSize: expected 224.000000 x 336.000000, found 208.000000 x 160.000000"}));

    const GlimmetViewConformance largePixelRow{"StuckLargePixelView", GlimmetViewConformanceGroup::largePixel};
    StuckLargePixelView stuck;
    // The large-pixel rule changes between pixel scale 1.49 and 1.5. Below that point, the fixed
    // override of 1.0 passes.
    EXPECT_TRUE(conformanceMismatches(largePixelRow, stuck, 1.49).empty());
    EXPECT_EQ(conformanceMismatches(largePixelRow, stuck, 1.5),
              (std::vector<std::string>{"StuckLargePixelView: uniformPixelScaleOverride: expected 1.350000, found 1.000000"}));

    // The defaults row notices a view that claims a capability it lacks and scales uniformly.
    const GlimmetViewConformance wrongRow{"StuckLargePixelView", GlimmetViewConformanceGroup::defaults, false, false, true};
    // Each broken rule is reported separately, giving three messages for this row.
    EXPECT_EQ(conformanceMismatches(wrongRow, stuck, 1).size(), 3u);
}
