#include "X11/X11Connection.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace glimmets {

// The compositing manager's selection is per screen: the number comes from the display name.
TEST(X11Connection, ScreenNumberComesFromTheDisplayName) {
    const std::pair<std::string_view, int> cases[] = {
        {":0", 0},           {":0.1", 1},          {":12.3", 3},  {"host:0.2", 2}, {"host.example.org:1", 0},
        {"host.example.org:1.4", 4}, {"", 0},      {":0.", 0},    {":0.x", 0},     {"[::1]:0.1", 1},
    };
    for (const auto& [display, screen] : cases) EXPECT_EQ(X11Connection::screenNumber(display), screen) << display;
}

TEST(X11Connection, NoConnectionMeansNoCompositor) { EXPECT_FALSE(X11Connection::compositingManagerRuns(nullptr)); }

}  // namespace glimmets
