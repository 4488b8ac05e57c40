/*
 * Checks helpers that build ordered lists of sprite stems to preload: a fixed throw kit for a
 * prefix, uniquing that keeps first occurrences, and a Row builder that gathers stems in call
 * order.
 */
#include "Catalog/GlimmetInteractionSpritePreload.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Preload = GlimmetInteractionSpritePreload;

namespace {

using Stems = std::vector<std::string>;

}  // namespace

// withThrowKit puts five throw-pose stems first and then the extras, dropping any stem already
// present. uniqued keeps each stem where it first appeared.
TEST(GlimmetInteractionSpritePreload, KitAndUniquingHelpers) {
    EXPECT_EQ(Preload::withThrowKit("abc", {"abc-flying", "x", "x", "abc-new"}),
              (Stems{"abc-idle", "abc-grabbed", "abc-flying", "abc-landing", "abc-airborne", "x", "abc-new"}));
    EXPECT_EQ(Preload::uniqued({"b", "a", "b", "c", "a"}), (Stems{"b", "a", "c"}));
    EXPECT_TRUE(Preload::uniqued({}).empty());
}

// Row appends in call order: own() prefixes suffixes, run() adds two-digit numbered frames from
// first to last inclusive, and stems() adds names verbatim. asGathered keeps repeats, and unique
// removes them.
TEST(GlimmetInteractionSpritePreload, RowsGatherInOrder) {
    EXPECT_EQ(Preload::Row("abc").own({"-blink"}).run("-walk", 1, 2).stems({"prop", "abc-blink"}).asGathered(),
              (Stems{"abc-blink", "abc-walk-01", "abc-walk-02", "prop", "abc-blink"}));
    EXPECT_EQ(Preload::Row("abc").own({"-blink"}).stems({"abc-blink", "abc-idle"}).unique(),
              (Stems{"abc-blink", "abc-idle"}));
    // plainWalker with 1 yields walk frames 00 and 01 after the kit, blink and icon stems.
    EXPECT_EQ(Preload::plainWalker("abc", 1),
              (Stems{"abc-idle", "abc-grabbed", "abc-flying", "abc-landing", "abc-airborne", "abc-idle-blink",
                     "abc-collection-icon", "abc-walk-00", "abc-walk-01"}));
    EXPECT_EQ(Preload::blinkIconAnd("abc", "-ride").back(), "abc-ride");
}
