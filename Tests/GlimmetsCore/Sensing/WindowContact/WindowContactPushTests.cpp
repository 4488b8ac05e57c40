/*
 * Checks how window edges push a body. separations turns each eligible, continuous edge that moves
 * into the body into a push contact that places the body just outside the edge. Contacts come out
 * ordered by rank, window id, side, then input order. Only the first 32 edges that may push are
 * measured. A body that is unavailable for any reason, or whose profile does not take pushes, gets
 * no contacts.
 */
#include "Sensing/WindowContact/WindowContactPush.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using E = WindowEdgeKind;

// Left 100, right 140, feet 100, head 140.
const WindowContactBody box = contactBody({100, 100, 40, 40}, pushable);

// All pushes here use standardTolerance, so the trusted delta is 160.
std::vector<ResolvedWindowContact> pushes(const std::vector<WindowContactEdge>& edges,
                                          const WindowContactBody& body = box) {
    return WindowContactPush::separations(body, edges, standardTolerance);
}

// Copies the edge and applies one mutation. The case table passes captureless lambdas, which
// convert to this function pointer.
WindowContactEdge changed(WindowContactEdge edge, void (*change)(WindowContactEdge&)) {
    change(edge);
    return edge;
}

}  // namespace

TEST(WindowContactPush, AnEdgeMovingOutwardIntoTheBodyPutsItJustOutside) {
    // The push is the edge coordinate minus the body side it crossed. A top edge at 110 gives 110
    // − 100 = 10 up. A bottom edge at 130 gives 130 − 140 = −10. A left edge at 130 gives 130 −
    // 140 = −10. A right edge at 110 gives 110 − 100 = 10.
    const auto rising = contactEdge(E::top, 1, 110, 0, 500, 5);
    struct Case {
        const char* name;
        WindowContactEdge edge;
        std::optional<DesktopVector> push;
    };
    // The edge must lie strictly inside the body and move toward the side it would push, so edges
    // level with the feet or head give nothing. Its span must overlap the body, and a reversed
    // span still counts. A delta of 160 pushes, while 160.5, infinity or a NaN coordinate do not.
    const Case cases[] = {
        {"top rising into the body", rising, DesktopVector{0, 10}},
        {"top sinking", contactEdge(E::top, 1, 110, 0, 500, -5), std::nullopt},
        {"top not moving", changed(rising, [](WindowContactEdge& e) { e.moving = false; }), std::nullopt},
        {"top discontinuous", changed(rising, [](WindowContactEdge& e) { e.discontinuous = true; }), std::nullopt},
        {"top not eligible", changed(rising, [](WindowContactEdge& e) { e.eligible = false; }), std::nullopt},
        {"top level with the feet", contactEdge(E::top, 1, 100, 0, 500, 5), std::nullopt},
        {"top level with the head", contactEdge(E::top, 1, 140, 0, 500, 5), std::nullopt},
        {"top span ending at the body", contactEdge(E::top, 1, 110, 0, 100, 5), std::nullopt},
        {"top span starting at the body's right", contactEdge(E::top, 1, 110, 140, 500, 5), std::nullopt},
        {"top span reversed", contactEdge(E::top, 1, 110, 500, 0, 5), DesktopVector{0, 10}},
        {"bottom sinking into the body", contactEdge(E::bottom, 1, 130, 0, 500, -2), DesktopVector{0, -10}},
        {"bottom rising", contactEdge(E::bottom, 1, 130, 0, 500, 2), std::nullopt},
        {"left moving left", contactEdge(E::left, 1, 130, 0, 500, -3), DesktopVector{-10, 0}},
        {"left moving right", contactEdge(E::left, 1, 130, 0, 500, 3), std::nullopt},
        {"right moving right", contactEdge(E::right, 1, 110, 0, 500, 2), DesktopVector{10, 0}},
        {"right span below the body", contactEdge(E::right, 1, 110, 0, 100, 2), std::nullopt},
        {"delta 160", contactEdge(E::top, 1, 110, 0, 500, 160), DesktopVector{0, 10}},
        {"delta 160.5", contactEdge(E::top, 1, 110, 0, 500, 160.5), std::nullopt},
        {"infinite delta", contactEdge(E::top, 1, 110, 0, 500, inf), std::nullopt},
        {"undefined delta", contactEdge(E::top, 1, 110, 0, 500, notANumber), std::nullopt},
        {"undefined coordinate", contactEdge(E::top, 1, notANumber, 0, 500, 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contacts = pushes({c.edge});
        if (c.push) {
            EXPECT_EQ(contacts, (std::vector{pushContact(1, c.edge.kind, *c.push)}));
        } else {
            EXPECT_TRUE(contacts.empty());
        }
    }
}

TEST(WindowContactPush, PushesComeByRankWindowSideThenInputOrder) {
    const auto top = [](std::uint32_t window, int rank) { return contactEdge(E::top, window, 110, 0, 500, 5, rank); };
    const auto right = [](std::uint32_t window, int rank) {
        return contactEdge(E::right, window, 110, 0, 500, 2, rank);
    };
    auto unmoved = top(3, 0);
    unmoved.moving = false;

    // The expected order is rank 1 first (windows 2 and 4, with window 4's top before its right),
    // then rank 2, then rank 7. The unmoved edge is dropped.
    const auto contacts = pushes({top(9, 2), right(4, 1), top(4, 1), top(2, 1), unmoved, right(1, 7)});
    std::vector<std::pair<std::uint32_t, E>> order;
    for (const auto& c : contacts) order.emplace_back(c.windowID.rawValue, c.edge);
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, E>>{{2, E::top}, {4, E::top}, {4, E::right}, {9, E::top},
                                                                {1, E::right}}));

    // Same window, side and rank: the input order stands.
    auto higher = top(5, 0);
    // With window, side and rank equal, input order decides, so the push of 20 stays ahead of the
    // push of 10.
    higher.currentCoordinate = 120;
    EXPECT_EQ(pushes({higher, top(5, 0)}),
              (std::vector{pushContact(5, E::top, {0, 20}), pushContact(5, E::top, {0, 10})}));
}

TEST(WindowContactPush, MeasuresOnlyTheFirst32PushingEdges) {
    // 32 pushing edges that miss the body, ordered before the one that hits it.
    std::vector<WindowContactEdge> edges;
    // These 32 rank-0 edges span 600 to 900, which misses the body. They sort ahead of the rank-1
    // edge that hits it and fill every measured slot.
    for (std::uint32_t w = 0; w < 32; ++w) edges.push_back(contactEdge(E::top, 100 + w, 110, 600, 900, 5, 0));
    edges.push_back(contactEdge(E::top, 1, 110, 0, 500, 5, 1));
    EXPECT_TRUE(pushes(edges).empty());
    // Edges that may not push take no place.
    edges.front().moving = false;
    EXPECT_EQ(pushes(edges), (std::vector{pushContact(1, E::top, {0, 10})}));
}

TEST(WindowContactPush, BodiesOutOfContactOrNotPushableAreLeftAlone) {
    const std::vector<WindowContactEdge> rising{contactEdge(E::top, 1, 110, 0, 500, 5)};
    // Every exclusion reason blocks pushes.
    for (auto reason : allWindowEnvironmentalContactExclusionReasons) {
        SCOPED_TRACE(std::string(toString(reason)));
        auto body = box;
        body.availability = WindowEnvironmentalContactAvailability::unavailable(reason);
        EXPECT_TRUE(pushes(rising, body).empty());
    }
    // The riding profile takes no push, while standingPushable does, under the same geometry.
    EXPECT_TRUE(pushes(rising, contactBody({100, 100, 40, 40}, riding)).empty());
    EXPECT_EQ(pushes(rising, contactBody({100, 100, 40, 40}, standingPushable)).size(), 1u);
}
