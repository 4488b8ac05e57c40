/*
 * Checks how returning-prop session samples become what the host draws, how the presentation
 * driver spins the prop between attach and teardown, and how the playfield policy compares a live
 * playfield with the one frozen at launch. GlimmetReturningPropPresentation::sample maps phase,
 * contact and progress to visibility and a frame kind. The driver adds clamped spin time and
 * freezes the angle at contact. Only driver ticks after attach() yield anything but the cleared
 * sample.
 */
#include "WorldObjects/GlimmetReturningPropPlayfieldPolicy.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace glimmets;
using Phase = GlimmetReturningPropSessionPhase;
using Frame = GlimmetReturningPropFrameKind;

TEST(GlimmetReturningPropPresentation, VisibilityAndFrameByPhase) {
    struct Case { Phase phase; bool contact; double progress; bool visible; Frame frame; };
    // Within returning, contact and progress of at least 0.92 together hand the prop to the catch:
    // 0.91 stays visible in the travel frame, 0.92 hides it under catchSupport. optionalContact
    // and cancelled hide the prop but keep the travel frame.
    const std::vector<Case> cases = {
        {Phase::outbound, false, 0.5, true, Frame::travel},
        {Phase::outbound, true, 1, true, Frame::travel},
        {Phase::nearMiss, true, 0.95, true, Frame::travel},
        {Phase::returning, false, 0.99, true, Frame::travel},
        {Phase::returning, true, 0.91, true, Frame::travel},
        {Phase::returning, true, 0.92, false, Frame::catchSupport},
        {Phase::returning, true, 1, false, Frame::catchSupport},
        {Phase::optionalContact, false, 0.5, false, Frame::travel},
        {Phase::optionalContact, true, 0.5, false, Frame::travel},
        {Phase::ownerReturn, false, 0, false, Frame::catchSupport},
        {Phase::ownerReturn, true, 0.5, false, Frame::catchSupport},
        {Phase::complete, true, 1, false, Frame::catchSupport},
        {Phase::cancelled, true, 1, false, Frame::travel},
        {Phase::cancelled, false, 1, false, Frame::travel},
    };
    for (const Case& c : cases) {
        const GlimmetReturningPropSessionSample from{c.phase, c.progress, {12, 34}, c.contact, false};
        // With no frozen angle the expected rotation is 2, matching 0.5 s of spin at 4 rad/s. The
        // position passes through unchanged in every phase.
        const auto shown = GlimmetReturningPropPresentation::sample(from, 0.5, 4, std::nullopt);
        EXPECT_EQ(shown, (GlimmetReturningPropPresentationSample{c.visible, {12, 34}, 2, c.frame}))
            << static_cast<int>(c.phase) << " " << c.contact << " " << c.progress;
    }
    const GlimmetReturningPropSessionSample flying{Phase::outbound, 0.5, {0, 0}, false, false};
    // A frozen angle, when given, replaces the computed spin outright.
    EXPECT_EQ(GlimmetReturningPropPresentation::sample(flying, 0.5, 4, 0.25).rotationRadians, 0.25);
    EXPECT_EQ(GlimmetReturningPropPresentation::designSize, (DesktopSize{48, 48}));
}

TEST(GlimmetReturningPropPresentationDriver, SpinsUntilContactAndOnlyWhileAttached) {
    // 12 is the spin rate in radians per second.
    GlimmetReturningPropPresentationDriver driver(12);
    const GlimmetReturningPropSessionSample flying{Phase::outbound, 0.5, {100, 200}, false, false};
    EXPECT_FALSE(driver.hasActivePresentation());
    // Before attach() a tick yields the cleared sample and adds no spin time.
    EXPECT_EQ(driver.tick(flying, 0.05), GlimmetReturningPropPresentationSample::cleared());
    EXPECT_EQ(driver.spinElapsed(), 0);
    EXPECT_EQ(GlimmetReturningPropPresentationSample::cleared(),
              (GlimmetReturningPropPresentationSample{false, {0, 0}, 0, Frame::travel}));

    driver.attach();
    EXPECT_TRUE(driver.hasActivePresentation());
    const auto first = driver.tick(flying, 0.05);
    EXPECT_NEAR(first.rotationRadians, 0.6, 1e-12);  // 0.05 s at 12 rad/s
    EXPECT_EQ(first, (GlimmetReturningPropPresentationSample{true, {100, 200}, first.rotationRadians, Frame::travel}));
    EXPECT_NEAR(driver.tick(flying, 0.2).rotationRadians, 1.2, 1e-12);  // the step is clamped to 0.05 s
    EXPECT_NEAR(driver.tick(flying, -1).rotationRadians, 1.2, 1e-12);

    GlimmetReturningPropSessionSample hit{Phase::returning, 0.3, {150, 200}, true, false};
    // The contact tick still advances by 0.6 to 1.8 before the angle freezes there.
    EXPECT_NEAR(driver.tick(hit, 0.05).rotationRadians, 1.8, 1e-12);  // frozen where contact found it
    ASSERT_TRUE(driver.frozenSpinRadians());
    driver.setSpinRadiansPerSecond(30);
    hit.progress = 0.6;
    // Raising the rate to 30 changes nothing while frozen, yet spin time keeps counting: 0.05 +
    // 0.05 + 0 + 0.05 + 0.05 = 0.2.
    EXPECT_NEAR(driver.tick(hit, 0.05).rotationRadians, 1.8, 1e-12);
    EXPECT_NEAR(driver.spinElapsed(), 0.2, 1e-12);

    // Only a teardown clear flagged true detaches the presentation and drops the frozen angle.
    driver.applyTeardownClear(false);
    EXPECT_TRUE(driver.hasActivePresentation());
    driver.applyTeardownClear(true);
    EXPECT_FALSE(driver.hasActivePresentation());
    EXPECT_EQ(driver.frozenSpinRadians(), std::nullopt);
    EXPECT_EQ(driver.tick(hit, 0.05), GlimmetReturningPropPresentationSample::cleared());

    // A new flight starts unfrozen from angle 0.
    driver.attach();
    // The rate of 30 survives teardown, so one 0.05 s tick gives 1.5.
    EXPECT_NEAR(driver.tick(flying, 0.05).rotationRadians, 1.5, 1e-12);
    driver.clear();
    EXPECT_TRUE(driver.isCleared());
    // clear() also resets the accumulated spin time.
    EXPECT_EQ(driver.spinElapsed(), 0);
}

TEST(GlimmetReturningPropPlayfieldPolicy, ClassifiesTheLivePlayfieldAgainstTheFrozenOne) {
    // The frozen playfield as x, y, width, height, against which each live rect is compared.
    const GlimmetReturningPropFrozenPlayfield frozen(DesktopRect{0, 40, 1440, 860});
    struct Case { const char* name; std::optional<DesktopRect> live; bool ownerInside; bool topology;
                  GlimmetReturningPropPlayfieldChange expected; };
    using Change = GlimmetReturningPropPlayfieldChange;
    // A drift of up to 1 pt counts as unchanged, while 1.5 pt in y, width or height is a
    // discontinuity. A missing live playfield, an owner outside it or a topology change is a
    // discontinuity even when the rect matches.
    const std::vector<Case> cases = {
        {"same", DesktopRect{0, 40, 1440, 860}, true, false, Change::unchanged},
        {"0.5 wider", DesktopRect{0, 40, 1440.5, 860}, true, false, Change::unchanged},
        {"1 wider", DesktopRect{0, 40, 1441, 860}, true, false, Change::unchanged},
        {"1.5 wider", DesktopRect{0, 40, 1441.5, 860}, true, false, Change::displayDiscontinuity},
        {"moved 1.5 down", DesktopRect{0, 38.5, 1440, 860}, true, false, Change::displayDiscontinuity},
        {"1.5 higher", DesktopRect{0, 40, 1440, 861.5}, true, false, Change::displayDiscontinuity},
        {"no live playfield", std::nullopt, true, false, Change::displayDiscontinuity},
        {"owner outside", DesktopRect{0, 40, 1440, 860}, false, false, Change::displayDiscontinuity},
        {"topology changed", DesktopRect{0, 40, 1440, 860}, true, true, Change::displayDiscontinuity},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetReturningPropPlayfieldPolicy::classify(frozen, c.live, c.ownerInside, c.topology), c.expected)
            << c.name;
    }
    // The tolerance is inclusive and per component: differences of exactly 3 match, but 3.5 in the
    // height does not.
    EXPECT_TRUE(GlimmetReturningPropPlayfieldPolicy::rectsMatch({0, 0, 10, 10}, {3, 3, 13, 13}, 3));
    EXPECT_FALSE(GlimmetReturningPropPlayfieldPolicy::rectsMatch({0, 0, 10, 10}, {3, 3, 13, 13.5}, 3));
}
