/*
 * Checks the keyboard duck stage geometry in KeyboardDuckStageMetrics and the solver that places
 * that stage around a duck on the desktop. The metrics turn a character scale into points per key
 * unit and size the stage from a layout. They also map key-unit positions, whose y grows downward,
 * into stage-local points, whose y grows upward from the stage bottom, and give named and
 * attachment anchors as fractions of the stage size. Solver::solve places the stage so its
 * attachment anchor lies under the duck's contact point, then clamps it into the visible frame
 * with clampOrigin and moves the duck's target by the same offset. Most cases use the production
 * v2 layout at scale 1.5.
 */
#include "Keyboard/Stage/CompanionStagePlacement.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;
using AttachmentMode = CompanionStageAttachmentMode;
namespace Metrics = KeyboardDuckStageMetrics;
namespace Solver = CompanionStagePlacementSolver;

namespace {

// A 10 × 5 board with two keys: at a stage of 200 × 100 points one key unit is 20 points both ways.
KeyboardLayout twoKeyBoard() {
    // Board of 10 × 5 key units. q covers x 1 to 3 and y 1 to 2, and space covers x 3 to 8 and y
    // 3.5 to 4.5.
    return KeyboardLayout(10, 5,
                          {{KeyboardKeyID("q"), KeyboardKeyRole::character, "qwerty", {1, 1, 2, 1}, {2, 1.5}},
                           {KeyboardKeyID("space"), KeyboardKeyRole::space, "bottom", {3, 3.5, 5, 1}, {5.5, 4}}});
}

const KeyboardLayout& board() { return KeyboardDuckProductionLayout::v2(); }

CompanionStagePlacementInput input(DesktopRect duck, DesktopRect visible, AttachmentMode mode = AttachmentMode::front,
                                   double scale = 1.5) {
    // Defaults to front attachment at scale 1.5 on the production board.
    return {duck, visible, scale, mode, board()};
}

void expectPointNear(DesktopPoint actual, DesktopPoint expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The duck's feet at its target stand on the stage's attachment anchor.
void expectDuckOnAnchor(const CompanionStagePlacement& placement, const CompanionStagePlacementInput& in) {
    // The anchor is stage-local, so adding the stage origin gives its desktop position.
    const DesktopPoint anchor = Metrics::attachmentAnchor(in.attachmentMode, placement.stageFrame.size());
    // The duck keeps its size at the target origin.
    const DesktopRect duckAtTarget = DesktopRect::at(placement.duckTargetOrigin, in.duckFrame.size());
    expectPointNear(Metrics::duckContactPoint(duckAtTarget), placement.stageFrame.origin() + anchor);
}

}  // namespace

TEST(KeyboardDuckStageMetrics, KeyUnitPointsByCharacterScale) {
    // A scale of 1.5 and above gives 56 points per key unit. Anything below, including 0, gives
    // 80/3.
    const std::vector<std::pair<double, double>> cases{
        {1.5, 56}, {2, 56}, {3, 56}, {1.49, 80.0 / 3.0}, {1, 26.666666666666668}, {0, 80.0 / 3.0}};
    for (const auto& [scale, points] : cases) {
        EXPECT_EQ(Metrics::keyUnitPoints(scale), points) << scale;
    }
    EXPECT_EQ(Metrics::duckHeightInKeyUnits, 3);

    // The stage width is the board's 16.75 units times the key unit, and its height is boardHeight
    // units.
    const DesktopSize large = Metrics::stageSize(1.5, board());
    EXPECT_DOUBLE_EQ(large.width, 16.75 * 56);
    EXPECT_DOUBLE_EQ(large.height, KeyboardDuckProductionLayout::boardHeight * 56);
    const DesktopSize small = Metrics::stageSize(1.49, board());
    EXPECT_DOUBLE_EQ(small.width, 16.75 * 80 / 3);
}

TEST(KeyboardDuckStageMetrics, KeyUnitsBecomeStageLocalPointsWithYFlipped) {
    const KeyboardLayout layout = twoKeyBoard();
    const DesktopSize stage{200, 100};
    // At 20 points per unit, a rect at y 1 with height 1 has its bottom edge 5 − 1 − 1 = 3 units
    // above the board bottom, which is 60 points.
    EXPECT_EQ(Metrics::stageLocalRect({1, 1, 2, 1}, stage, layout), (DesktopRect{20, 60, 40, 20}));
    EXPECT_EQ(Metrics::stageLocalRect({0, 0, 10, 5}, stage, layout), (DesktopRect{0, 0, 200, 100}));
    // Point (1, 1) maps to x 20 and y (5 − 1) × 20 = 80.
    EXPECT_EQ(Metrics::stageLocalPoint(KeyboardPoint{1, 1}, stage, layout), (DesktopPoint{20, 80}));
    EXPECT_EQ(Metrics::stageLocalPoint(KeyboardPoint{10, 5}, stage, layout), (DesktopPoint{200, 0}));
    // Fractions of the stage from its top-left corner.
    EXPECT_EQ(Metrics::stageLocalPoint(KeyboardPoint{0.25, 0.25}, stage), (DesktopPoint{50, 75}));
    EXPECT_EQ(Metrics::stageLocalPoint(KeyboardPoint{0, 1}, stage), (DesktopPoint{0, 0}));
}

TEST(KeyboardDuckStageMetrics, NamedAnchorsAndAttachmentAnchors) {
    namespace Normalized = KeyboardDuckStageNormalizedAnchors;
    ASSERT_EQ(Normalized::all.size(), 5u);
    const std::vector<std::string> order{"keyboardCenter", "frontPerformerReady", "rearTyping", "safeDismountLeft",
                                         "safeDismountRight"};
    for (std::size_t index = 0; index < order.size(); ++index) EXPECT_EQ(Normalized::all[index].id, order[index]);

    const DesktopSize stage{100, 50};
    const auto anchors = Metrics::namedAnchors(stage);
    ASSERT_EQ(anchors.size(), 5u);
    // Anchor y values are heights above the stage bottom. On a 100 × 50 stage the front anchor is
    // 0.42 × 50 = 21 and the rear one is 0.14 × 50 = 7.
    const std::vector<std::pair<CompanionStageAnchorID, DesktopPoint>> expected{
        {CompanionStageAnchorID::keyboardCenter, {50, 25}},
        {CompanionStageAnchorID::frontPerformerReady, {50, 21}},
        {CompanionStageAnchorID::rearTyping, {50, 7}},
        {CompanionStageAnchorID::safeDismountLeft, {6, 6}},
        {CompanionStageAnchorID::safeDismountRight, {94, 6}},
    };
    for (const auto& [id, point] : expected) {
        ASSERT_EQ(anchors.count(id), 1u) << id.rawValue;
        expectPointNear(anchors.at(id), point);
    }

    // The attachment anchors are the front and rear anchors: 0.42 h and 0.14 h above the bottom.
    EXPECT_EQ(Metrics::attachmentAnchor(AttachmentMode::front, stage),
              anchors.at(CompanionStageAnchorID::frontPerformerReady));
    EXPECT_EQ(Metrics::attachmentAnchor(AttachmentMode::rear, stage), anchors.at(CompanionStageAnchorID::rearTyping));
    // The front fraction is not exactly the double 0.42, so exact comparisons here and in the
    // solver tests use 0.42000000000000004.
    EXPECT_EQ(Metrics::attachmentAnchor(AttachmentMode::front, {1, 1}).y, 0.42000000000000004);
    EXPECT_EQ(Metrics::attachmentAnchor(AttachmentMode::rear, {1, 1}).y, 0.14);

    // The contact point is the duck's horizontal middle on its minimum y: 10 + 30/2 = 25 at y 20.
    EXPECT_EQ(Metrics::duckContactPoint({10, 20, 30, 40}), (DesktopPoint{25, 20}));
}

TEST(KeyboardDuckStageMetrics, DescriptorEnclosesEveryKey) {
    const KeyboardLayout layout = twoKeyBoard();
    const CompanionStageID id("keyboard-duck-product", "keyboard");
    // Scale 1.5 gives 56 points per unit, so the 10 × 5 board becomes a 560 × 280 stage.
    const auto descriptor = Metrics::descriptor(id, 1.5, layout);
    const DesktopSize size{10 * 56, 5 * 56};
    EXPECT_EQ(descriptor.id, id);
    EXPECT_EQ(descriptor.localBounds, (DesktopRect{0, 0, size.width, size.height}));
    EXPECT_EQ(descriptor.namedAnchors, Metrics::namedAnchors(size));
    EXPECT_EQ(descriptor.presentationScale, 1.5);
    EXPECT_EQ(descriptor.anchor(CompanionStageAnchorID::rearTyping),
              Metrics::attachmentAnchor(AttachmentMode::rear, size));
    // Key units x 1...8, y 1...4.5: stage-local x 56...448, y (5 - 4.5) × 56 ... (5 - 1) × 56.
    ASSERT_TRUE(descriptor.contentSafeBounds);
    EXPECT_EQ(*descriptor.contentSafeBounds, (DesktopRect{56, 28, 392, 196}));

    // The production board's keys lie on the stage.
    const auto production = Metrics::descriptor(id, 1.49, board());
    // The production keys' bounds must lie within the local bounds. maxY is allowed 1e-9 of
    // floating-point error.
    ASSERT_TRUE(production.contentSafeBounds);
    EXPECT_GE(production.contentSafeBounds->minX(), 0);
    EXPECT_GE(production.contentSafeBounds->minY(), 0);
    EXPECT_LE(production.contentSafeBounds->maxX(), production.localBounds.maxX());
    EXPECT_LE(production.contentSafeBounds->maxY(), production.localBounds.maxY() + 1e-9);

    // With no keys there is nothing to enclose, so contentSafeBounds is nullopt, while the stage
    // keeps the board's size.
    const auto empty = Metrics::descriptor(id, 1.5, KeyboardLayout(10, 5, {}));
    EXPECT_EQ(empty.contentSafeBounds, std::nullopt);
    EXPECT_EQ(empty.localBounds, (DesktopRect{0, 0, size.width, size.height}));
}

TEST(CompanionStagePlacementSolver, AStageThatFitsPutsTheAnchorUnderTheDucksFeet) {
    // The duck's bottom is at y 500 and its middle at x 1042. The stage is centred on 1042 and
    // lowered by the anchor height, so the anchor meets y 500.
    const DesktopRect duck{1000, 500, 84, 84};
    for (const AttachmentMode mode : allCompanionStageAttachmentModes) {
        const auto in = input(duck, {0, 0, 2560, 1400}, mode);
        const auto placement = Solver::solve(in);
        const DesktopSize size = Metrics::stageSize(1.5, board());
        const double anchorHeight = (mode == AttachmentMode::front ? 0.42000000000000004 : 0.14) * size.height;
        // The stage fits, so the duck target stays at the duck's own origin and no fallback is
        // reported.
        EXPECT_EQ(placement,
                  (CompanionStagePlacement{{1042 - size.width / 2, 500 - anchorHeight, size.width, size.height},
                                           {1000, 500},
                                           false}));
        expectDuckOnAnchor(placement, in);
    }

    // From behind, the stage sits 0.28 h higher relative to the duck.
    const auto front = Solver::solve(input(duck, {0, 0, 2560, 1400}, AttachmentMode::front));
    const auto rear = Solver::solve(input(duck, {0, 0, 2560, 1400}, AttachmentMode::rear));
    // 0.42 − 0.14 = 0.28 of the stage height.
    EXPECT_NEAR(rear.stageFrame.y - front.stageFrame.y, 0.28 * front.stageFrame.height, 1e-9);

    // Below a scale of 1.5 the stage is smaller.
    const auto smaller = Solver::solve(input(duck, {0, 0, 2560, 1400}, AttachmentMode::front, 1.49));
    EXPECT_DOUBLE_EQ(smaller.stageFrame.width, 16.75 * 80 / 3);
    EXPECT_FALSE(smaller.usedEdgeFallback);
}

TEST(CompanionStagePlacementSolver, EdgesClampTheStageAndMoveTheDuckWithIt) {
    const DesktopSize size = Metrics::stageSize(1.5, board());  // 938 × about 396.9
    // A second screen to the right of the first, its visible frame above a panel.
    const DesktopRect visible{1920, 40, 1920, 1040};
    struct Case {
        const char* name;
        DesktopRect duck;
        bool clampsX;
        bool clampsY;
        double expectedStageX;
        double expectedStageY;
    };
    const double frontAnchor = 0.42000000000000004 * size.height;
    // Left edge: the centred stage would start at 1972 − 469 = 1503, left of 1920, so x clamps to
    // 1920. Bottom edge: 60 minus a front anchor of about 166.7 falls below 40, so y clamps to 40.
    const std::vector<Case> cases{
        {"left edge", {1930, 600, 84, 84}, true, false, 1920, 600 - frontAnchor},
        {"right edge", {3800, 600, 84, 84}, true, false, 3840 - size.width, 600 - frontAnchor},
        {"bottom edge", {2500, 60, 84, 84}, false, true, 2542 - size.width / 2, 40},
        {"top edge", {2500, 1070, 84, 84}, false, true, 2542 - size.width / 2, 1080 - size.height},
        {"bottom-left corner", {1900, 0, 84, 84}, true, true, 1920, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto in = input(c.duck, visible);
        const auto placement = Solver::solve(in);
        EXPECT_TRUE(placement.usedEdgeFallback);
        EXPECT_EQ(placement.stageFrame.size(), size);
        EXPECT_NEAR(placement.stageFrame.x, c.expectedStageX, 1e-9);
        EXPECT_NEAR(placement.stageFrame.y, c.expectedStageY, 1e-9);
        // The duck moves exactly as far as the stage did.
        const double anchoredX = c.duck.midX() - size.width / 2;
        const double anchoredY = c.duck.y - frontAnchor;
        EXPECT_NEAR(placement.duckTargetOrigin.x - c.duck.x, placement.stageFrame.x - anchoredX, 1e-9);
        EXPECT_NEAR(placement.duckTargetOrigin.y - c.duck.y, placement.stageFrame.y - anchoredY, 1e-9);
        // The duck moves on an axis exactly when that axis was clamped.
        EXPECT_EQ(placement.duckTargetOrigin.x != c.duck.x, c.clampsX);
        EXPECT_EQ(placement.duckTargetOrigin.y != c.duck.y, c.clampsY);
        expectDuckOnAnchor(placement, in);
    }
}

TEST(CompanionStagePlacementSolver, AStageLargerThanTheVisibleFrameIsLeftAndBottomAligned) {
    // The 600-point-wide frame is narrower than the 938-point stage, so the stage is left-aligned
    // at x 100. The 200-point-high frame is shorter than the stage, so it is bottom-aligned at y
    // 50.
    const DesktopRect duck{300, 300, 84, 84};
    const DesktopRect narrow{100, 50, 600, 2000};
    const auto wide = Solver::solve(input(duck, narrow));
    EXPECT_TRUE(wide.usedEdgeFallback);
    EXPECT_EQ(wide.stageFrame.x, 100);

    const DesktopRect low{0, 50, 3000, 200};
    const auto tall = Solver::solve(input(duck, low));
    EXPECT_TRUE(tall.usedEdgeFallback);
    EXPECT_EQ(tall.stageFrame.y, 50);

    const auto both = Solver::solve(input(duck, {100, 50, 300, 100}, AttachmentMode::rear));
    EXPECT_EQ(both.stageFrame.origin(), (DesktopPoint{100, 50}));
    // Even when both axes overflow, the duck is moved so it still stands on the anchor.
    expectDuckOnAnchor(both, input(duck, {100, 50, 300, 100}, AttachmentMode::rear));
}

TEST(CompanionStagePlacementSolver, AnEmptyVisibleFrameKeepsTheAnchoredFrameAndTheDuck) {
    const DesktopRect duck{1000.25, 500.5, 84, 84};
    // Reference placement from a visible area large enough that nothing is clamped.
    const auto fits = Solver::solve(input(duck, {0, 0, 4000, 4000}));
    // A frame with zero width, zero height or both skips clamping. The stage keeps its anchored
    // frame and the duck stays put, yet usedEdgeFallback is still reported.
    for (const DesktopRect visible : {DesktopRect{0, 0, 0, 1000}, DesktopRect{0, 0, 1000, 0}, DesktopRect{}}) {
        const auto placement = Solver::solve(input(duck, visible));
        EXPECT_TRUE(placement.usedEdgeFallback);
        EXPECT_EQ(placement.stageFrame, fits.stageFrame);
        expectPointNear(placement.duckTargetOrigin, duck.origin());
    }
}

TEST(CompanionStagePlacementSolver, ClampOrigin) {
    const DesktopRect bounds{100, 50, 400, 300};
    struct Case {
        DesktopPoint origin;
        DesktopSize size;
        DesktopRect into;
        DesktopPoint expected;
    };
    // Example: origin (480, 300) with size 100 would end at (580, 400), past the bounds' maximum
    // of (500, 350), so it moves back to (400, 250).
    const std::vector<Case> cases{
        {{200, 100}, {100, 100}, bounds, {200, 100}},   // inside
        {{0, 0}, {100, 100}, bounds, {100, 50}},        // below and left
        {{480, 300}, {100, 100}, bounds, {400, 250}},   // above and right
        {{200, 100}, {400, 300}, bounds, {100, 50}},    // exactly the size
        {{300, 200}, {500, 100}, bounds, {100, 200}},   // too wide: left edge
        {{300, 200}, {100, 400}, bounds, {300, 50}},    // too tall: bottom edge
        {{-7, 9}, {100, 100}, {100, 50, 0, 300}, {-7, 9}},  // no width: unchanged
        {{-7, 9}, {100, 100}, {100, 50, 400, 0}, {-7, 9}},  // no height: unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Solver::clampOrigin(c.origin, c.size, c.into), c.expected)
            << c.origin.x << "," << c.origin.y << " size " << c.size.width << "x" << c.size.height;
    }
}
