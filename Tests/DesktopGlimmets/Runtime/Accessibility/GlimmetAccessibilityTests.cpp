/*
 * Checks that announcements pass through a replaceable poster hook: empty and whitespace-only text
 * is dropped, and other text is trimmed and posted at priority 50.
 */
#include "Runtime/Accessibility/GlimmetAccessibility.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace glimmets;

namespace {

TEST(GlimmetAccessibility, AnnouncesTrimmedTextAtMediumPriority) {
    std::vector<std::pair<std::string, int>> posted;
    GlimmetAccessibility::setPoster([&](const std::string& text, int priority) { posted.emplace_back(text, priority); });
    GlimmetAccessibility::announce(" \n\t ");
    GlimmetAccessibility::announce("");
    GlimmetAccessibility::announce("  Sandal incoming!\n");
    // Clearing the poster keeps later tests from writing into this test's local vector, which the
    // lambda captures by reference.
    GlimmetAccessibility::setPoster(nullptr);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (std::pair<std::string, int>{"Sandal incoming!", 50}));
}

}  // namespace
