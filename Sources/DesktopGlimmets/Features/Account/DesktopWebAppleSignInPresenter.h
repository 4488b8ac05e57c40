#pragma once

#include "WebAuthSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class QWidget;

namespace glimmets {

// Runs the provider's web sign-in and yields its authorisation code: builds the provider's authorisation
// address, shows it in a web authentication session and reads the code from the callback address of the
// application's own scheme. Only the SHA-256 of the nonce is sent. One flow at a time: a second request
// while one is open replaces it, and the first caller hears `cancelled`.
class DesktopWebAppleSignInPresenter {
public:
    struct Failure {
        enum class Kind {
            // The session failed for another reason; text is the error's domain, or "sessionStartFailed".
            underlying,
            cancelled,
            // The flow ended without a usable "code" in the callback address.
            missingAuthorizationCode,
            // No authorisation address results from the endpoint and the query.
            invalidConfiguration,
        };
        Kind kind = Kind::underlying;
        std::string text;  // underlying only

        static Failure underlying(std::string text) { return {Kind::underlying, std::move(text)}; }
        static Failure of(Kind kind) { return {kind, {}}; }

        bool operator==(const Failure&) const = default;
    };
    // The authorisation code, or why there is none.
    using Result = std::variant<std::string, Failure>;

    static constexpr const char* defaultAuthorizationEndpoint = "https://appleid.apple.com/auth/authorize";
    static constexpr const char* callbackScheme = "desktopglimmets";

    // Default session: the desktop's browser (DesktopWebAuthSession).
    explicit DesktopWebAppleSignInPresenter(WebAuthSessionFactory makeSession = {},
                                            std::string authorizationEndpoint = defaultAuthorizationEndpoint);
    virtual ~DesktopWebAppleSignInPresenter();

    // Main thread; completes exactly once, on the main thread.
    virtual void requestAuthorizationCode(const std::string& clientID, const std::string& redirectURI,
                                          const std::string& state, const std::string& nonce,
                                          std::function<void(Result)> completion);

    // Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes: always 64 characters.
    static std::string sha256HexUTF8(const std::string& text);
    // The value of the first query item named exactly "code"; none without one, or one without a value.
    static std::optional<std::string> authorizationCode(const std::string& url);
    // The endpoint with client_id, redirect_uri, response_type "code", response_mode "form_post", scope
    // "name email", state and nonce, percent-encoded; none when no absolute address results.
    static std::optional<std::string> authorizationURL(const std::string& endpoint, const std::string& clientID,
                                                       const std::string& redirectURI, const std::string& state,
                                                       const std::string& hashedNonce);

    QWidget* presentationAnchor();
    bool hasOpenSession() const { return session_ != nullptr; }

private:
    WebAuthSessionFactory makeSession_;
    std::string authorizationEndpoint_;
    std::unique_ptr<WebAuthSession> session_;
    std::uint64_t sessionGeneration_ = 0;
    std::function<void(Result)> waiting_;
    std::unique_ptr<QWidget> fallbackAnchor_;
};

std::string_view toString(DesktopWebAppleSignInPresenter::Failure::Kind kind);

}  // namespace glimmets
