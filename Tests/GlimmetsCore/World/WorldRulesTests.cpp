/*
 * Checks two pure world rules: a strict ordering of participant keys, compared field by field from
 * a case-sensitive store id through panel x and y to a window number, and a screen-layout token.
 * The token hashes desktop rectangles with FNV-1a, so the same screens give the same token in any
 * order and any added, moved or resized screen changes it.
 */
#include "World/GlimmetParticipantOrder.h"
#include "World/GlimmetScreenTopology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmets;

// Each case gives a, b and whether a sorts strictly before b; a later field decides only when
// every earlier one ties, so {zira,10,900,9} precedes {zira,20,0,0} on panel x alone.
TEST(GlimmetParticipantOrder, StoreIdThenPanelXThenYThenWindowNumber) {
    struct Case {
        GlimmetParticipantOrderKey a, b;
        bool aFirst;
    };
    const Case cases[] = {
        {{"abuela", 900, 900, 9}, {"zira", 0, 0, 0}, true},
        {{"zira", 10, 900, 9}, {"zira", 20, 0, 0}, true},
        {{"zira", 20, 5, 9}, {"zira", 20, 6, 0}, true},
        {{"zira", 20, 5, 3}, {"zira", 20, 5, 4}, true},
        {{"zira", 20, 5, 4}, {"zira", 20, 5, 4}, false},
        {{"Zira", 20, 5, 4}, {"zira", 0, 0, 0}, true},  // exact string order, case-sensitive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetParticipantOrder::precedes(c.a, c.b), c.aFirst);
        if (c.aFirst) {
            // Asymmetry is checked only for true cases; for equal keys precedes is false both
            // ways.
            EXPECT_FALSE(GlimmetParticipantOrder::precedes(c.b, c.a));
        }
    }
}

TEST(GlimmetScreenTopology, IgnoresTheSystemOrderButSeesEveryChange) {
    const std::vector<DesktopRect> sideBySide{{0, 0, 1440, 900}, {1440, 0, 1920, 1080}};
    const std::vector<DesktopRect> reversed{{1440, 0, 1920, 1080}, {0, 0, 1440, 900}};
    const auto token = GlimmetScreenTopology::token(sideBySide);
    EXPECT_EQ(token, GlimmetScreenTopology::token(reversed));

    const std::vector<std::vector<DesktopRect>> changed{
        {{0, 0, 1440, 900}},
        {{0, 0, 1440, 900}, {1440, 0, 1920, 1200}},
        {{0, 0, 1440, 900}, {-1920, 0, 1920, 1080}},
        {{0, 0, 1440, 900}, {1440, 0, 1920, 1080}, {0, 900, 800, 600}},
    };
    for (const auto& screens : changed) EXPECT_NE(GlimmetScreenTopology::token(screens), token);
    // With no screens nothing is folded in, so the token is the offset basis itself.
    EXPECT_EQ(GlimmetScreenTopology::token({}), GlimmetScreenTopology::fnvOffsetBasis);
}

TEST(GlimmetScreenTopology, FoldsWholeWordsWithFnv1a) {
    // One screen at the origin: the first three words are +0.0 (all bits zero).
    const std::vector<DesktopRect> one{{0, 0, 1, 2}};
    // Recomputes FNV-1a by hand: XOR each 64-bit word into the running hash, then multiply by the
    // prime with unsigned wraparound.
    std::uint64_t h = GlimmetScreenTopology::fnvOffsetBasis;
    for (const std::uint64_t bits : {0ull, 0ull, 0x3FF0000000000000ull, 0x4000000000000000ull}) {
        h = (h ^ bits) * GlimmetScreenTopology::fnvPrime;
    }
    EXPECT_EQ(GlimmetScreenTopology::token(one), h);
}
