/*
 * Checks bobblehead geometry: normalized rects and points placed in a view, the shared vodizada
 * rig and its remapped regions, and the layer layout built from view bounds, a geometry definition
 * and a pose. Further cases cover seating changes to that layout, hit testing of head, skirt and
 * body, the cardinal direction of a poke or tap, conversion of view points to design units, and
 * the height of the seated figure. A layout from BobbleheadLayerLayout::make feeds seated(),
 * pointInRestHeadSpace() and the seated art rects, and hit testing takes the same bounds, geometry
 * and poses. squareToy gives a simple rig whose numbers can be traced by hand.
 */
#include "Characters/Bobbleheads/BobbleheadHitTesting.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace glimmets {
namespace {

// Compares two points axis by axis within a tolerance, for values reached through trigonometry.
void expectNear(DesktopPoint actual, DesktopPoint expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void expectNear(const BobbleheadNormalizedRect& actual, const BobbleheadNormalizedRect& expected,
                double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Builds an awake, free pose with the given design-unit offset and angle.
BobbleheadPose posed(double dx, double dy, double angle) {
    return BobbleheadPose{DesktopPoint{dx, dy}, angle, false, BobbleheadInteractionState::free};
}

// A plain 100 × 100 toy: the head region overlaps the body's top tenth.
BobbleheadGeometryDefinition squareToy() {
    // On kSquare the head hit spans x 20–80 and y 50–90 and the body hit spans x 20–80 and y 0–60.
    // The body neck sits at (50, 60), and the head's neck at its top centre, (50, 50).
    return BobbleheadGeometryDefinition{
        .designSize = {100, 100},
        .bodyNeckAnchor = {0.5, 0.6},
        .headNeckAnchorInHead = {0.5, 0},
        .headVisualBounds = {0.2, 0.5, 0.6, 0.4},
        .headHitRegion = {0.2, 0.5, 0.6, 0.4},
        .bodyHitRegion = {0.2, 0, 0.6, 0.6},
        .springStart = {0.5, 0.6},
        .springEndAtRest = {0.5, 0.5},
        .nominalHeadSize = {0.6, 0.4},
        .maxHeadExcursion = {0.5, 0.25},
        .maxHeadRotationRadians = 0.5,
    };
}

// Same size as the design, so design units and view points coincide.
const DesktopRect kSquare{0, 0, 100, 100};

TEST(VodizadaBobbleheadGeometry, SharedConstantsAreTheirAsWrittenRemaps) {
    namespace G = VodizadaBobbleheadGeometry;
    // definition() returns one shared object, shown by comparing addresses.
    const auto& g = G::definition();
    EXPECT_EQ(&g, &G::definition());
    EXPECT_EQ(g.designSize, (DesktopSize{236, 228}));
    // The design width adds the side pad twice to the content width, and the height adds the top
    // travel pad once.
    EXPECT_EQ(G::designSize.width, G::contentSize.width + 2 * G::sidePad);
    EXPECT_EQ(G::designSize.height, G::contentSize.height + G::topTravelPad);
    EXPECT_EQ(G::headBackOverhang, 44);

    struct Rect {
        const char* name;
        BobbleheadNormalizedRect actual, asWritten, tabled;
    };
    // Each region is written in content coordinates and remapped into the design canvas; the
    // tabled numbers pin the remap's results to six places.
    const Rect rects[] = {
        {"head bounds", g.headVisualBounds, {0.0437, 0.5, 0.7834, 0.4583}, {0.267983, 0.356360, 0.398339, 0.337695}},
        {"head hit", g.headHitRegion, {0.04, 0.48, 0.79, 0.48}, {0.266102, 0.341623, 0.401695, 0.353684}},
        {"body hit", g.bodyHitRegion, {0.0938, 0.0179, 0.7833, 0.4509}, {0.293458, 0.001128, 0.398288, 0.332242}},
    };
    for (const auto& r : rects) {
        EXPECT_EQ(r.actual, G::remap(r.asWritten)) << r.name;
        expectNear(r.actual, r.tabled, 1e-6);
    }
    // The spring starts at the body neck, and both neck y values are remapped like the rects.
    EXPECT_EQ(g.bodyNeckAnchor, G::remap(BobbleheadNormalizedPoint{0.5, 0.441}));
    EXPECT_EQ(g.springStart, g.bodyNeckAnchor);
    EXPECT_EQ(g.springEndAtRest, G::remap(BobbleheadNormalizedPoint{0.5, 0.502}));
    EXPECT_NEAR(g.bodyNeckAnchor.y, 0.312886, 1e-6);
    EXPECT_NEAR(g.springEndAtRest.y, 0.357833, 1e-6);
    EXPECT_EQ(g.bodyNeckAnchor.x, 0.5);
    EXPECT_EQ(g.headNeckAnchorInHead, (BobbleheadNormalizedPoint{0.5825, 0.0044}));
    // The nominal head size is the size of the visual head bounds.
    EXPECT_EQ(g.nominalHeadSize, (BobbleheadNormalizedSize{g.headVisualBounds.width, g.headVisualBounds.height}));
    EXPECT_EQ(g.maxHeadExcursion, (BobbleheadNormalizedPoint{0.35, 0.22}));
    EXPECT_EQ(g.maxHeadRotationRadians, 0.6108652381980153);

    // The rig's travel limit on the design canvas.
    const DesktopPoint travel = g.maxHeadOffset(DesktopRect{0, 0, 236, 228});
    // The limit is the excursion times the head size in view points: 0.35 × 0.398339 × 236 ≈
    // 32.9028 and 0.22 × 0.337695 × 228 ≈ 16.9388.
    EXPECT_NEAR(travel.x, 32.9028, 1e-4);
    EXPECT_NEAR(travel.y, 16.938768, 1e-4);

    // The content rect scales with the bounds and follows their origin: at 472 × 456 from (10, 20)
    // it becomes (10 + 2 × 58, 20 + 2 × −2.75, 240, 336).
    EXPECT_EQ(G::contentRect(DesktopRect{0, 0, 236, 228}), (DesktopRect{58, -2.75, 120, 168}));
    EXPECT_EQ(G::contentRect(DesktopRect{10, 20, 472, 456}), (DesktopRect{126, 14.5, 240, 336}));
}

TEST(BobbleheadNormalizedRect, PlacesInARectAndContainsAllFourEdges) {
    const BobbleheadNormalizedRect r{0.25, 0.5, 0.5, 0.25};
    // x = 10 + 0.25 × 200 = 60 and y = 20 + 0.5 × 400 = 220, with size 0.5 × 200 by 0.25 × 400.
    EXPECT_EQ(r.rect(DesktopRect{10, 20, 200, 400}), (DesktopRect{60, 220, 100, 100}));
    EXPECT_EQ((BobbleheadNormalizedPoint{0.5, 1}.point(DesktopRect{10, 20, 200, 400})), (DesktopPoint{110, 420}));
    EXPECT_EQ((BobbleheadNormalizedSize{0.5, 0.25}.size(DesktopRect{10, 20, 200, 400})), (DesktopSize{100, 100}));
    // contains includes the minimum and maximum edges, so (0.75, 0.75) is inside, while a point
    // just past an edge, at 0.7501, is outside.
    for (BobbleheadNormalizedPoint p : {BobbleheadNormalizedPoint{0.25, 0.5}, {0.75, 0.75}, {0.5, 0.6}}) {
        EXPECT_TRUE(r.contains(p)) << p.x << "," << p.y;
    }
    for (BobbleheadNormalizedPoint p : {BobbleheadNormalizedPoint{0.2499, 0.6}, {0.7501, 0.6}, {0.5, 0.7501}}) {
        EXPECT_FALSE(r.contains(p)) << p.x << "," << p.y;
    }
}

TEST(BobbleheadLayerLayout, FollowsThePoseInViewPoints) {
    const DesktopRect bounds{10, 20, 200, 50};  // scales 2 and 0.5
    const auto layout = BobbleheadLayerLayout::make(bounds, squareToy(), posed(5, 8, 0.3));
    // The body neck is (10 + 0.5 × 200, 20 + 0.6 × 50). The rest head rect is (0.2, 0.5, 0.6, 0.4)
    // of the bounds, and its neck is that rect's top centre, (110, 45).
    EXPECT_EQ(layout.bodyNeck, (DesktopPoint{110, 50}));
    EXPECT_EQ(layout.restHeadRect, (DesktopRect{50, 45, 120, 20}));
    EXPECT_EQ(layout.restHeadNeck, (DesktopPoint{110, 45}));
    // The pose offset (5, 8) is in design units; scaled to (10, 4) view points and added to the
    // rest neck, it gives (120, 49).
    EXPECT_EQ(layout.displayOffset, (DesktopPoint{10, 4}));
    EXPECT_EQ(layout.headNeck, (DesktopPoint{120, 49}));
    EXPECT_EQ(layout.springStart, (DesktopPoint{110, 50}));
    EXPECT_EQ(layout.springEnd, layout.headNeck);
    EXPECT_EQ(layout.headAngle, 0.3);

    // Sleep and holding do not matter; a design dimension that is not positive scales by 1.
    BobbleheadPose held = posed(5, 8, 0.3);
    held.interactionState = BobbleheadInteractionState::headHeld;
    // A held head gives the same layout, so interaction state is not part of it.
    EXPECT_EQ(BobbleheadLayerLayout::make(bounds, squareToy(), held), layout);
    auto flat = squareToy();
    flat.designSize = {0, -4};
    EXPECT_EQ(BobbleheadLayerLayout::make(bounds, flat, posed(5, 8, 0)).displayOffset, (DesktopPoint{5, 8}));
}

TEST(BobbleheadLayerLayout, PointInRestHeadSpaceInvertsTheHeadTransform) {
    // A fixed seed makes the 200 random poses and points repeat on each run.
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    const DesktopRect bounds{-30, 40, 236, 228};
    for (int i = 0; i < 200; ++i) {
        const auto layout = BobbleheadLayerLayout::make(
            bounds, VodizadaBobbleheadGeometry::definition(), posed(30 * unit(generator), 15 * unit(generator),
                                                                     0.6 * unit(generator)));
        // A point of the head at rest, carried by the drawing transform: about the neck, then to headNeck.
        const DesktopPoint rest{layout.restHeadRect.x + layout.restHeadRect.width * (0.5 + unit(generator)),
                                layout.restHeadRect.y + layout.restHeadRect.height * (0.5 + unit(generator))};
        const double c = std::cos(layout.headAngle), s = std::sin(layout.headAngle);
        const double dx = rest.x - layout.restHeadNeck.x, dy = rest.y - layout.restHeadNeck.y;
        const DesktopPoint drawn{layout.headNeck.x + c * dx - s * dy, layout.headNeck.y + s * dx + c * dy};
        // Agreement to 1e-9 across offsets up to 30 by 15 and angles up to 0.6 radians checks the
        // inverse over many cases, not just one.
        expectNear(layout.pointInRestHeadSpace(drawn), rest);
    }
}

TEST(BobbleheadLayerLayout, SeatingMovesNecksAndSpringEndsOnly) {
    const auto layout = BobbleheadLayerLayout::make(kSquare, squareToy(), posed(4, 2, 0.2));
    // With content 40 × 100: spring left 0.05 × 40 = 2, spring-start drop 0.2 × 100 = 20,
    // head-pivot drop 0.1 × 100 = 10, head left 0.4 × 40 = 16 and head-seat drop 0.3 × 100 = 30.
    const BobbleheadSeat seat{.headSeatDropFraction = 0.3,
                              .headLeftFraction = 0.4,
                              .headPivotDropFraction = 0.1,
                              .springStartDropFraction = 0.2,
                              .springLeftFraction = 0.05,
                              .headScale = 2,
                              .bodyScale = 3};
    const auto seated = layout.seated(seat, DesktopSize{40, 100});
    // The body neck moves with the spring-start drop but not sideways.
    EXPECT_EQ(seated.bodyNeck, (DesktopPoint{layout.bodyNeck.x, layout.bodyNeck.y - 20}));
    EXPECT_EQ(seated.springStart, (DesktopPoint{layout.springStart.x - 2, layout.springStart.y - 20}));
    // Necks shift by the spring's 2 sideways and by the pivot drop of 10, not by the head-left
    // fraction.
    EXPECT_EQ(seated.restHeadNeck, (DesktopPoint{layout.restHeadNeck.x - 2, layout.restHeadNeck.y - 10}));
    EXPECT_EQ(seated.headNeck, (DesktopPoint{layout.headNeck.x - 2, layout.headNeck.y - 10}));
    EXPECT_EQ(seated.springEnd, seated.headNeck);
    // The rest head rect, the angle and the offset are left alone, and the default seat changes
    // nothing at all.
    EXPECT_EQ(seated.restHeadRect, layout.restHeadRect);
    EXPECT_EQ(seated.headAngle, layout.headAngle);
    EXPECT_EQ(seated.displayOffset, layout.displayOffset);
    EXPECT_EQ(layout.seated(BobbleheadSeat{}, DesktopSize{40, 100}), layout);

    // Seated art: the body scaled about the spring start, the head shifted then scaled about the rest neck.
    const DesktopRect content{10, 0, 40, 100};
    // The body art is scaled by 3 about the spring start, giving 3 × 40 by 3 × 100.
    const DesktopRect body = seated.seatedBodyRect(content, seat);
    EXPECT_EQ(body, (DesktopRect{seated.springStart.x + 3 * (10 - seated.springStart.x),
                                 seated.springStart.y + 3 * (0 - seated.springStart.y), 120, 300}));
    // The head art is first shifted by (−16, −30), then scaled by 2 about the rest neck.
    const DesktopRect head = seated.seatedHeadRect(content, seat);
    EXPECT_EQ(head, (DesktopRect{seated.restHeadNeck.x + 2 * (10 - 16 - seated.restHeadNeck.x),
                                 seated.restHeadNeck.y + 2 * (-30 - seated.restHeadNeck.y), 80, 200}));
}

TEST(BobbleheadLayerLayout, ScalesWithinATenThousandthOfOneLeaveTheRectAlone) {
    const DesktopRect rect{10, 20, 30, 40};
    const DesktopPoint pivot{0, 0};
    // Factors within 1e-4 of 1, such as 1.0001, return the rect unchanged; 1.0002 does not.
    for (double k : {1.0, 1.00005, 0.99995, 1.0001}) {
        EXPECT_EQ(BobbleheadLayerLayout::scaled(rect, k, pivot), rect) << k;
    }
    // Scaling by 2 about the rect's own corner (10, 20) keeps that corner and doubles the size.
    EXPECT_EQ(BobbleheadLayerLayout::scaled(rect, 2, DesktopPoint{10, 20}), (DesktopRect{10, 20, 60, 80}));
    EXPECT_NE(BobbleheadLayerLayout::scaled(rect, 1.0002, pivot), rect);
}

TEST(BobbleheadHitTesting, HeadWinsOverSkirtOverBodyAndMaximumEdgesAreOutside) {
    const auto g = squareToy();
    const auto rest = BobbleheadPose::resting();
    // Every probe passes no skirt region and no pivot, so only the head and body can be hit.
    const auto target = [&](DesktopPoint p, const BobbleheadPose& pose = BobbleheadPose::resting()) {
        return BobbleheadHitTesting::target(p, kSquare, g, pose, std::nullopt, std::nullopt, rest);
    };
    EXPECT_EQ(target({50, 55}), BobbleheadHitTarget::head);  // in both regions
    EXPECT_EQ(target({50, 30}), BobbleheadHitTarget::body);
    EXPECT_EQ(target({50, 95}), BobbleheadHitTarget::none);
    EXPECT_EQ(target({20, 70}), BobbleheadHitTarget::head);  // minimum edges inside
    // The head spans x 20–80 and y 50–90, so points on x = 80 and y = 90 fall outside, although
    // contains() includes those edges.
    EXPECT_EQ(target({80, 70}), BobbleheadHitTarget::none);  // maximum x edge of the head (and body)
    EXPECT_EQ(target({50, 90}), BobbleheadHitTarget::none);  // maximum y edge of the head
    EXPECT_EQ(target({50, 0}), BobbleheadHitTarget::body);
    EXPECT_TRUE(g.headHitRegion.contains({0.8, 0.7}));

    // Only the head's test undoes the pose: swung away, the overlap belongs to the body.
    EXPECT_EQ(target({50, 55}, posed(0, 30, 0)), BobbleheadHitTarget::body);
    EXPECT_EQ(target({50, 85}, posed(0, 30, 0)), BobbleheadHitTarget::head);
    EXPECT_EQ(target({85, 70}, posed(30, 0, 0)), BobbleheadHitTarget::head);
    // Turned by a quarter about its neck (50, 50), the head lies to the left of the neck.
    EXPECT_EQ(target({30, 52}, posed(0, 0, std::numbers::pi / 2)), BobbleheadHitTarget::head);
    EXPECT_EQ(target({60, 75}, posed(0, 0, std::numbers::pi / 2)), BobbleheadHitTarget::none);
}

TEST(BobbleheadHitTesting, SkirtIsTestedInItsOwnFrameOnlyWithAPivot) {
    const auto g = squareToy();
    const BobbleheadNormalizedRect skirt{0.3, 0.1, 0.4, 0.2};  // (30, 10) – (70, 30), inside the body
    const DesktopPoint pivot{50, 30};
    const auto target = [&](DesktopPoint p, std::optional<BobbleheadNormalizedRect> region,
                            std::optional<DesktopPoint> skirtPivot, const BobbleheadPose& skirtPose) {
        return BobbleheadHitTesting::target(p, kSquare, g, BobbleheadPose::resting(), region, skirtPivot, skirtPose);
    };
    const auto rest = BobbleheadPose::resting();
    // With a pivot and a resting pose the skirt takes the point ahead of the body around it.
    EXPECT_EQ(target({50, 20}, skirt, pivot, rest), BobbleheadHitTarget::skirt);
    EXPECT_EQ(target({50, 20}, std::nullopt, pivot, rest), BobbleheadHitTarget::body);
    // Even a skirt region covering the whole toy loses to the head.
    EXPECT_EQ(target({50, 55}, BobbleheadNormalizedRect{0, 0, 1, 1}, pivot, rest), BobbleheadHitTarget::head);

    // Swung 20 to the right: the skirt is found where it went, and not where it was.
    EXPECT_EQ(target({85, 20}, skirt, pivot, posed(20, 0, 0)), BobbleheadHitTarget::skirt);
    EXPECT_EQ(target({35, 20}, skirt, pivot, posed(20, 0, 0)), BobbleheadHitTarget::body);
    // Without a pivot the point is taken as it is, whatever the skirt's pose.
    EXPECT_EQ(target({35, 20}, skirt, std::nullopt, posed(20, 0, 0.4)), BobbleheadHitTarget::skirt);
    // Taken as it is, (85, 20) lies beyond the skirt's x 30–70 and the body's x 20–80.
    EXPECT_EQ(target({85, 20}, skirt, std::nullopt, posed(20, 0, 0.4)), BobbleheadHitTarget::none);
    // Turned half a turn about the pivot, the skirt hangs above it.
    EXPECT_EQ(target({50, 40}, skirt, pivot, posed(0, 0, std::numbers::pi)), BobbleheadHitTarget::skirt);
}

TEST(BobbleheadHitTesting, SharedGeometryFindsHeadAndBody) {
    const auto& g = VodizadaBobbleheadGeometry::definition();
    // Bounds twice the design size and away from the origin check that regions are placed in the
    // bounds before testing.
    const DesktopRect bounds{100, 200, 472, 456};
    const auto rest = BobbleheadPose::resting();
    const auto at = [&](const BobbleheadNormalizedRect& region) {
        const DesktopRect r = region.rect(bounds);
        return DesktopPoint{r.x + r.width / 2, r.y + r.height / 2};
    };
    EXPECT_EQ(BobbleheadHitTesting::target(at(g.headHitRegion), bounds, g, rest, std::nullopt, std::nullopt, rest),
              BobbleheadHitTarget::head);
    EXPECT_EQ(BobbleheadHitTesting::target(at(g.bodyHitRegion), bounds, g, rest, std::nullopt, std::nullopt, rest),
              BobbleheadHitTarget::body);
    // A point just inside the bounds' corner lies outside both regions.
    EXPECT_EQ(BobbleheadHitTesting::target({101, 201}, bounds, g, rest, std::nullopt, std::nullopt, rest),
              BobbleheadHitTarget::none);
}

TEST(BobbleheadGeometryDefinition, CardinalRule) {
    struct Case {
        double dx, dy, deadZone;
        DesktopPoint expected;
    };
    // A point strictly within the dead zone gives (0, −1), while (2, 0) with zone 2 is outside it.
    // Otherwise the larger axis decides, with x winning a tie. Positive dx gives (1, 0) and zero
    // or negative dx gives (−1, 0); positive dy gives (0, −1) and negative dy gives (0, 1).
    const Case cases[] = {
        {0, 0, 0, {-1, 0}},    {0, 0, 1, {0, -1}},   {0.5, 0.5, 1, {0, -1}},  {5, 5, 1, {1, 0}},
        {-5, 5, 1, {-1, 0}},   {-5, -5, 1, {-1, 0}}, {3, 1, 1, {1, 0}},       {1, 3, 1, {0, -1}},
        {1, -3, 1, {0, 1}},    {-1, 3, 0, {0, -1}},  {2, 0, 2, {1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BobbleheadGeometryDefinition::cardinalPokeDirection(c.dx, c.dy, c.deadZone), c.expected)
            << c.dx << "," << c.dy << " dead zone " << c.deadZone;
    }
}

TEST(BobbleheadGeometryDefinition, TapDirectionIsTakenFromTheSwungHeadCentre) {
    const auto& g = VodizadaBobbleheadGeometry::definition();
    const DesktopRect small{0, 0, 10, 10};
    const DesktopRect head = g.headVisualBounds.rect(small);
    const DesktopPoint centre{head.x + head.width / 2, head.y + head.height / 2};
    const auto rest = BobbleheadPose::resting();
    // On a 10 × 10 view the dead zone is 2.5, not 0.3.
    EXPECT_EQ(g.headTapUnitDirection({centre.x + 2.4, centre.y}, small, rest), (DesktopPoint{0, -1}));
    EXPECT_EQ(g.headTapUnitDirection({centre.x + 2.6, centre.y}, small, rest), (DesktopPoint{1, 0}));
    // On the design canvas the dead zone is 3 % of the shorter side.
    const DesktopRect canvas{0, 0, 236, 228};
    const DesktopRect big = g.headVisualBounds.rect(canvas);
    const DesktopPoint middle{big.x + big.width / 2, big.y + big.height / 2};
    // The zone here is 0.03 × 228 = 6.84, so a point 6.8 to the left still counts as inside.
    EXPECT_EQ(g.headTapUnitDirection({middle.x - 6.8, middle.y}, canvas, rest), (DesktopPoint{0, -1}));
    // An offset of 10 moves the head centre right by 10, leaving the point 16.8 to its left.
    EXPECT_EQ(g.headTapUnitDirection({middle.x - 6.8, middle.y}, canvas, posed(10, 0, 0)), (DesktopPoint{-1, 0}));
    // An offset of 30 moves the centre 30 along y, so the point at +20 is 10 short of it; that
    // negative dy gives (0, 1).
    EXPECT_EQ(g.headTapUnitDirection({middle.x, middle.y + 20}, canvas, posed(0, 30, 0)), (DesktopPoint{0, 1}));
}

TEST(BobbleheadGeometryDefinition, ViewPointsToDesignUnits) {
    const auto g = squareToy();
    const DesktopRect bounds{10, 20, 200, 50};
    // The rest neck is at (110, 45) in these bounds.
    EXPECT_EQ(g.headTargetOffset({130, 50}, bounds), (DesktopPoint{10, 10}));
    // Velocity is divided by the same scales: 100 / 2 and −100 / 0.5.
    EXPECT_EQ(g.designVelocity({100, -100}, bounds), (DesktopPoint{50, -200}));
    // The limit is the excursion times the nominal head size in view points: 0.5 × 0.6 × 200 and
    // 0.25 × 0.4 × 50.
    EXPECT_EQ(g.maxHeadOffset(bounds), (DesktopPoint{60, 5}));
}

TEST(BobbleheadRestHeight, MeasuresTheSeatedOpaqueArt) {
    const BobbleheadSheetSpan whole{0, 1};
    // Whole-sheet spans with the default seat fill the full 168-point figure.
    EXPECT_DOUBLE_EQ(BobbleheadRestHeight::figureHeight(BobbleheadSeat{}, whole, whole, std::nullopt), 168);
    // Body art in the lower half, head art in the upper half of the same 168-point box.
    const BobbleheadSheetSpan lower{0.5, 1};
    const BobbleheadSheetSpan upper{0, 0.5};
    EXPECT_DOUBLE_EQ(BobbleheadRestHeight::figureHeight(BobbleheadSeat{}, lower, upper, std::nullopt), 168);
    BobbleheadSeat dropped;
    dropped.headSeatDropFraction = 0.1;
    // Dropping the head seat by 0.1 shortens the figure by 0.1 × 168 = 16.8.
    EXPECT_DOUBLE_EQ(BobbleheadRestHeight::figureHeight(dropped, lower, upper, std::nullopt), 168 - 16.8);
    // A skirt only widens the extent.
    EXPECT_DOUBLE_EQ(BobbleheadRestHeight::figureHeight(dropped, lower, upper, whole), 168);
    // A skirt span lying within the art, 0.6 to 0.7, leaves the shortened height, while a
    // whole-sheet skirt brings it back to 168.
    EXPECT_DOUBLE_EQ(BobbleheadRestHeight::figureHeight(dropped, lower, upper, BobbleheadSheetSpan{0.6, 0.7}),
                     168 - 16.8);

    // A head scaled by 1.00005 measures as 1; 1.0002 does not.
    BobbleheadSeat nearlyOne = dropped;
    nearlyOne.headScale = 1.00005;
    EXPECT_EQ(BobbleheadRestHeight::figureHeight(nearlyOne, lower, upper, std::nullopt),
              BobbleheadRestHeight::figureHeight(dropped, lower, upper, std::nullopt));
    nearlyOne.headScale = 1.0002;
    EXPECT_NE(BobbleheadRestHeight::figureHeight(nearlyOne, lower, upper, std::nullopt),
              BobbleheadRestHeight::figureHeight(dropped, lower, upper, std::nullopt));

    std::mt19937 generator(3);
    std::uniform_real_distribution<double> any(-2, 2);
    // Random seats with every field between −2 and 2, and random spans, never give a negative
    // height.
    for (int i = 0; i < 200; ++i) {
        const BobbleheadSeat seat{any(generator), any(generator), any(generator), any(generator),
                                  any(generator), any(generator), any(generator)};
        const BobbleheadSheetSpan a{std::fabs(any(generator)) / 4, 0.5 + std::fabs(any(generator)) / 4};
        EXPECT_GE(BobbleheadRestHeight::figureHeight(seat, a, a, std::nullopt), 0);
    }
}

}  // namespace
}  // namespace glimmets
