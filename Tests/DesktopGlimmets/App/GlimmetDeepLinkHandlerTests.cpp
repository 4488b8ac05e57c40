/*
 * Checks that the deep-link handler calls its callback only for a desktopglimmets siwa callback
 * link that carries both a code and a state, and ignores other schemes, hosts, malformed input and
 * a link without a state.
 */
#include "App/GlimmetDeepLinkHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace glimmets {
namespace {

constexpr const char* state = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";

TEST(GlimmetDeepLinkHandler, OnlyTheSignInCallbackReachesTheAccountCoordinatorOncePerLink) {
    std::vector<std::pair<std::string, std::string>> consumed;
    GlimmetDeepLinkHandler handler([&](const std::string& code, const std::string& challengeState) {
        consumed.emplace_back(code, challengeState);
    });
    // Each of these has another scheme or path, is not a URL, is empty, or has no state, so none
    // reaches the callback.
    for (const char* ignored : {"tuckitglimmets://curiolog/species/zira", "tuckitglimmets://achievements",
                                "tuckitglimmets://playground", "tuckitglimmets://curiolog",
                                "desktopglimmets://siwa/callback?code=abc", "not a url", "",
                                "https://siwa/callback?code=abc&state=x"}) {
        handler.handleOpenURL(ignored);
    }
    EXPECT_TRUE(consumed.empty());

    handler.handleOpenURL(std::string("desktopglimmets://siwa/callback?code=a%2Fb&state=") + state);
    ASSERT_EQ(consumed.size(), 1u);
    // The code arrives percent-decoded (%2F becomes "/"), and the state arrives unchanged.
    EXPECT_EQ(consumed[0], (std::pair<std::string, std::string>{"a/b", state}));
}

}  // namespace
}  // namespace glimmets
