#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

// Acts on links of the application's URL schemes. The desktop acts only on the sign-in callback of its
// own scheme; every other link, and every rejected one, is dropped without a word.
class GlimmetDeepLinkHandler {
public:
    // Completes a waiting web sign-in (the account coordinator decides whether the state matches).
    using SignInCallbackConsumer = std::function<void(const std::string& code, const std::string& challengeState)>;

    explicit GlimmetDeepLinkHandler(SignInCallbackConsumer consumeAppleSignInCallback)
        : consumeAppleSignInCallback_(std::move(consumeAppleSignInCallback)) {}

    void handleOpenURL(std::string_view urlText) const;

private:
    SignInCallbackConsumer consumeAppleSignInCallback_;
};

}  // namespace glimmets
