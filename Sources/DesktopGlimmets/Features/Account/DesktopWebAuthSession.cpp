/*
 * Opens the sign-in address in the user's browser and waits for the matching callback link.
 * `start` opens the address, registers `offer` with the callback router and shows a waiting
 * window. The flow ends through `finish`, either from `offer` when a link passes `isCallback` or
 * from `cancel` when the window is rejected. `finish` removes the router entry and the window
 * before calling the completion, and does so at most once.
 */
#include "DesktopWebAuthSession.h"

#include "Foundation/Url.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace glimmets {

DesktopWebAuthSession::DesktopWebAuthSession(Request request, Completion completion, Environment environment)
    : request_(std::move(request)), completion_(std::move(completion)), environment_(std::move(environment)) {
    // An environment without a browser opener or router uses the desktop services and the shared
    // router.
    if (!environment_.openURL) environment_.openURL = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (!environment_.router) environment_.router = &WebAuthCallbackRouter::shared();
}

// A session destroyed while still open unregisters its router handler, which captures `this`, and
// disconnects the window so that a later rejection cannot call `cancel` on a destroyed session.
// The completion is not called here.
DesktopWebAuthSession::~DesktopWebAuthSession() {
    if (routerToken_) environment_.router->remove(*routerToken_);
    if (window_) {
        window_->disconnect();
        window_->deleteLater();
    }
}

WebAuthSessionFactory DesktopWebAuthSession::factory(Environment environment) {
    return [environment](Request request, Completion completion) -> std::unique_ptr<WebAuthSession> {
        return std::make_unique<DesktopWebAuthSession>(std::move(request), std::move(completion), environment);
    };
}

bool DesktopWebAuthSession::start() {
    // A malformed address or a failed browser launch returns false before anything is registered
    // or shown, so there is nothing to undo.
    const QUrl url(QString::fromStdString(request_.url), QUrl::StrictMode);
    if (!url.isValid() || !environment_.openURL(url)) return false;
    routerToken_ = environment_.router->add([this](const std::string& link) { return offer(link); });
    showWaitingWindow();
    return true;
}

void DesktopWebAuthSession::cancel() {
    finish(std::nullopt, WebAuthSessionError{std::string(webAuthSessionErrorDomain), webAuthSessionCanceledLoginCode});
}

bool DesktopWebAuthSession::isCallback(const std::string& url, const std::string& callbackScheme,
                                       const std::string& expectedState) {
    const auto parsed = Url::parse(url);
    if (!parsed || QString::fromStdString(parsed->scheme()).compare(QString::fromStdString(callbackScheme),
                                                                     Qt::CaseInsensitive) != 0) {
        return false;
    }
    for (const Url::QueryItem& item : parsed->queryItems()) {
        if (item.name == "state") return item.value && !expectedState.empty() && *item.value == expectedState;
    }
    return false;
}

bool DesktopWebAuthSession::offer(const std::string& url) {
    // Returning false lets the router hand the link to its other handlers. Once finished,
    // `completion_` is empty and every later link is refused.
    if (!completion_ || !isCallback(url, request_.callbackScheme, request_.expectedState)) return false;
    finish(url, std::nullopt);
    return true;
}

void DesktopWebAuthSession::showWaitingWindow() {
    auto* window = new QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    // The window is not deleted on close; `finish` and the destructor delete it, so `window_`
    // stays valid until then.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(glimmetLocalized("account.webSignIn.title", "Sign in"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(glimmetLocalized("account.webSignIn.waiting", "Continue in your browser…"), window));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, window);
    layout->addWidget(buttons);
    // Cancel, Escape and closing the window all reject it.
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    QObject::connect(window, &QDialog::rejected, window, [this] { cancel(); });
    window->adjustSize();
    // When an anchor is given, the window is centred on it; otherwise it keeps the position the
    // window system gives it.
    if (request_.anchor) {
        const QRect anchor = request_.anchor->frameGeometry();
        window->move(anchor.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window_ = window;
    window->show();
}

void DesktopWebAuthSession::finish(std::optional<std::string> callbackURL, std::optional<WebAuthSessionError> error) {
    // An empty completion means the flow has already ended, so a second cancel or a second link
    // does nothing.
    if (!completion_) return;
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (routerToken_) {
        environment_.router->remove(*routerToken_);
        routerToken_.reset();
    }
    if (window_) {
        // Deletion is deferred because `finish` can run inside the window's own `rejected` signal,
        // through `cancel`. Deleting the window immediately would destroy the object that is still
        // emitting.
        window_->disconnect();
        window_->hide();
        window_->deleteLater();
        window_ = nullptr;
    }
    // Last: the completion may destroy this session.
    completion(std::move(callbackURL), std::move(error));
}

}  // namespace glimmets
