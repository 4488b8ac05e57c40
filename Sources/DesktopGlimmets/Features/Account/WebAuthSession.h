#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace glimmets {

// Why a web authentication session ended without a callback address.
struct WebAuthSessionError {
    std::string domain;
    int code = 0;

    bool operator==(const WebAuthSessionError&) const = default;
};

inline constexpr std::string_view webAuthSessionErrorDomain = "DesktopGlimmets.WebAuthSession";
// The user cancelled the flow.
inline constexpr int webAuthSessionCanceledLoginCode = 1;

// A sign-in page shown outside the application that ends when an address of the application's own
// scheme comes back. Completes at most once, on the main thread, with the callback address or an error;
// the completion may destroy the session, so an implementation touches nothing of itself after calling it.
class WebAuthSession {
public:
    using Completion =
        std::function<void(std::optional<std::string> callbackURL, std::optional<WebAuthSessionError> error)>;

    struct Request {
        std::string url;
        std::string callbackScheme;
        // The "state" the address carries: only a callback with the same state ends the session.
        std::string expectedState;
        // The window the flow is shown over; may be null.
        QWidget* anchor = nullptr;
    };

    virtual ~WebAuthSession() = default;

    // False when the flow could not start; the completion is then never called.
    virtual bool start() = 0;
};

using WebAuthSessionFactory =
    std::function<std::unique_ptr<WebAuthSession>(WebAuthSession::Request request, WebAuthSession::Completion completion)>;

}  // namespace glimmets
