/*
 * Checks the identity of a contact key and the one-of value WindowContactMode. A key is made from
 * an edge's session, window and edge kind. It matches any edge that shares those three, whatever
 * its geometry or motion, and it hashes consistently. A mode is none, supported, scooped or
 * clinging. Each accessor returns its payload only for the matching case and nullopt otherwise,
 * and modes compare by both case and payload.
 */
#include "Sensing/WindowContact/WindowContactMode.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Kind = WindowEdgeKind;

}  // namespace

TEST(WindowContactMode, AKeyNamesOneEdgeOfOneWindowInOneSession) {
    const auto edge = contactEdge(Kind::left, 4, 140, 0, 300, 3);
    // of() builds the key from the edge alone. It must equal keyOf with the same window and kind
    // in the default session.
    const WindowContactKey key = WindowContactKey::of(edge);
    EXPECT_EQ(key, keyOf(4, Kind::left));
    EXPECT_TRUE(key.matches(edge));

    auto otherWindow = edge;
    otherWindow.windowID = ExternalWindowID{5};
    auto otherSession = edge;
    otherSession.sessionID = sessionT;
    auto otherSide = edge;
    otherSide.kind = Kind::right;
    // Changing any one of window, session or side gives a key that neither matches nor equals the
    // original.
    for (const auto& other : {otherWindow, otherSession, otherSide}) {
        EXPECT_FALSE(key.matches(other));
        EXPECT_NE(WindowContactKey::of(other), key);
    }
    // Geometry and motion are not part of the key.
    auto moved = edge;
    // Coordinate and eligibility are not part of the key, so this edge still matches.
    moved.currentCoordinate = 400;
    moved.eligible = false;
    EXPECT_TRUE(key.matches(moved));

    const std::unordered_set<WindowContactKey> keys{key,
                                                    WindowContactKey::of(edge),
                                                    WindowContactKey::of(otherWindow),
                                                    WindowContactKey::of(otherSession),
                                                    WindowContactKey::of(otherSide)};
    // Five inserts, two of which are equal keys, leave four entries.
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(std::hash<WindowContactKey>{}(key), std::hash<WindowContactKey>{}(keyOf(4, Kind::left)));
}

TEST(WindowContactMode, HoldsOneRelationComparedByCaseAndPayload) {
    const WindowSupportState support = supportOn(1, 10, 200);
    // A scoop state holds a key, a travel sign and an inset. A cling state holds the key and an
    // anchor along the edge.
    const WindowScoopState scoop{keyOf(2, Kind::right), 1, -4};
    const WindowClingState cling{keyOf(2, Kind::right), -4};

    // A default-constructed mode is none.
    EXPECT_EQ(WindowContactMode().kind(), WindowContactMode::Kind::none);
    EXPECT_EQ(WindowContactMode::none(), WindowContactMode());

    const auto supported = WindowContactMode::supported(support);
    EXPECT_EQ(supported.kind(), WindowContactMode::Kind::supported);
    EXPECT_EQ(supported.support(), support);
    EXPECT_EQ(supported.scoop(), std::nullopt);

    const auto scooped = WindowContactMode::scooped(scoop);
    EXPECT_EQ(scooped.kind(), WindowContactMode::Kind::scooped);
    EXPECT_EQ(scooped.scoop(), scoop);
    EXPECT_EQ(scooped.cling(), std::nullopt);

    const auto clinging = WindowContactMode::clinging(cling);
    EXPECT_EQ(clinging.kind(), WindowContactMode::Kind::clinging);
    EXPECT_EQ(clinging.cling(), cling);
    EXPECT_EQ(clinging.support(), std::nullopt);

    // Scooped and clinging states on the same key still differ by case. Flipping the scoop's sign
    // from 1 to −1 alone also makes two modes differ.
    EXPECT_NE(scooped, clinging);
    EXPECT_NE(scooped, WindowContactMode::scooped(WindowScoopState{keyOf(2, Kind::right), -1, -4}));
    EXPECT_EQ(scooped, WindowContactMode::scooped(scoop));
    EXPECT_NE(supported, WindowContactMode::none());
}
