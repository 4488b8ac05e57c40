#pragma once

#include "WebAuthCallbackRouter.h"
#include "WebAuthSession.h"

#include <QPointer>

#include <functional>
#include <optional>

#include <QDialog>

class QUrl;

namespace glimmets {

// What a desktop web sign-in session works with.
struct DesktopWebAuthSessionEnvironment {
    // Default: the desktop's browser (QDesktopServices).
    std::function<bool(const QUrl&)> openURL;
    // Default: the shared router the deep-link service offers its links to.
    WebAuthCallbackRouter* router = nullptr;
};

// The web sign-in on this desktop: the address opens in the user's browser, and a small window over the
// anchor says "Continue in your browser…" with Cancel. The flow ends with the first link of the callback
// scheme that reaches the application while it is open and carries the state it sent (other links take
// their usual road), so that a link planted by some web page cannot end it; Cancel, or closing the
// window, ends it as cancelled.
class DesktopWebAuthSession final : public WebAuthSession {
public:
    using Environment = DesktopWebAuthSessionEnvironment;

    DesktopWebAuthSession(Request request, Completion completion, Environment environment = {});
    ~DesktopWebAuthSession() override;

    static WebAuthSessionFactory factory(Environment environment = {});

    bool start() override;
    // Ends the flow as cancelled, as the window's Cancel does.
    void cancel();
    QDialog* waitingWindow() const { return window_; }

    // Whether the link is this flow's callback: the callback scheme (any case) and the sent state.
    static bool isCallback(const std::string& url, const std::string& callbackScheme, const std::string& expectedState);

private:
    bool offer(const std::string& url);
    void showWaitingWindow();
    void finish(std::optional<std::string> callbackURL, std::optional<WebAuthSessionError> error);

    Request request_;
    Completion completion_;
    Environment environment_;
    std::optional<WebAuthCallbackRouter::Token> routerToken_;
    QPointer<QDialog> window_;
};

}  // namespace glimmets
