/*
 * Checks the large pixel stem rules: walk and wayfarer frame indices clamp to six frames, zira
 * numbers them from 01 and duve from 00, and each character's stem list agrees with its rule frame
 * by frame.
 */
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace ZizodoVozadIdentity;

TEST(ZizodoVozadIdentityStemTests, FrameRulesClampAndNumber) {
    // Zira numbers from 01: frame 0 gives 01 and frame 9 clamps to the sixth frame, 06.
    EXPECT_EQ(ziraLargeWalkStem(0), "zira-400-walk-01-pixel");
    EXPECT_EQ(ziraLargeWalkStem(9), "zira-400-walk-06-pixel");
    // Duve numbers from 00: frame −3 clamps to 00 and wayfarer frame 7 clamps to 05.
    EXPECT_EQ(duveLargeWalkStem(-3), "duve-400-walk-00-pixel");
    EXPECT_EQ(duveLargeWayfarerStem(7), "duve-400-wayfarer-05-pixel");
    EXPECT_EQ(largePixelCoreStem("duve", "idle"), "duve-400-idle-pixel");
    EXPECT_EQ(largePixelCoreStems("zadi"),
              (std::vector<std::string>{"zadi-400-idle-pixel", "zadi-400-blink-pixel", "zadi-400-grabbed-pixel",
                                        "zadi-400-flying-pixel", "zadi-400-landing-pixel"}));
}

TEST(ZizodoVozadIdentityStemTests, ListsAgreeWithTheFrameRules) {
    const std::pair<const std::vector<std::string>*, std::string (*)(int)> runs[] = {
        {&duveLargeWayfarerStems(), &duveLargeWayfarerStem}, {&duveLargeWalkStems(), &duveLargeWalkStem},
        {&ameLargeWalkStems(), &ameLargeWalkStem},           {&ziraLargeWalkStems(), &ziraLargeWalkStem},
        {&zireduvLargeWalkStems(), &zireduvLargeWalkStem},   {&zadiLargeWalkStems(), &zadiLargeWalkStem},
        {&dizuLargeWalkStems(), &dizuLargeWalkStem},
    };
    for (auto [list, rule] : runs) {
        ASSERT_EQ(list->size(), 6u);
        // Each list must hold exactly rule(0) through rule(5), so a list and its rule cannot drift
        // apart.
        for (int frame = 0; frame < 6; ++frame) EXPECT_EQ((*list)[static_cast<std::size_t>(frame)], rule(frame));
    }
}

}  // namespace
}  // namespace glimmets
