/*
 * Checks that the notification center hands optional user info to three-argument observers while
 * still calling two-argument observers registered on the same name.
 */
#include "Hosting/GlimmetNotificationCenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using UserInfo = GlimmetNotificationCenter::UserInfo;

TEST(GlimmetNotificationCenter, UserInfoReachesObserversAndNoneIsNotAnEmptyMap) {
    GlimmetNotificationCenter center;
    std::vector<std::optional<UserInfo>> received;
    int plainCalls = 0;
    center.addObserver("changed", [&](std::string_view, const void*, const std::optional<UserInfo>& userInfo) {
        received.push_back(userInfo);
    });
    center.addObserver("changed", [&](std::string_view, const void*) { ++plainCalls; });
    center.addObserver("other", [&](std::string_view, const void*, const std::optional<UserInfo>& userInfo) {
        received.push_back(userInfo);
    });

    const int object = 0;
    // Three posts to "changed": no user info, an empty map, then one entry. The first must arrive
    // as no value at all rather than an empty map, and the observer of "other" never fires.
    center.post("changed", &object);
    center.post("changed", &object, UserInfo{});
    center.post("changed", &object, UserInfo{{"priorAccountID", "A"}});

    ASSERT_EQ(received.size(), 3u);
    EXPECT_FALSE(received[0]);
    ASSERT_TRUE(received[1]);
    EXPECT_TRUE(received[1]->empty());
    EXPECT_EQ(received[2], (UserInfo{{"priorAccountID", "A"}}));
    EXPECT_EQ(plainCalls, 3);
}

}  // namespace
}  // namespace glimmets
