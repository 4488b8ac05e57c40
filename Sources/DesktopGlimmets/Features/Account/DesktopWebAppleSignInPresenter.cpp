/*
 * Runs one web sign-in at a time and reduces it to a code or a Failure. `requestAuthorizationCode`
 * builds the authorisation address from the endpoint, the fixed query values and the nonce's hash,
 * then asks the session factory for a session and starts it. Only one caller is kept in
 * `waiting_`, and each session is tagged with `sessionGeneration_` so that an answer from a
 * replaced session is ignored. The session's callback address or error is mapped to the code,
 * `cancelled`, `missingAuthorizationCode` or `underlying`.
 */
#include "DesktopWebAppleSignInPresenter.h"

#include "DesktopWebAuthSession.h"
#include "Foundation/Url.h"
#include "Sha256.h"
#include "SignInPresentationAnchor.h"

#include <QByteArray>
#include <QWidget>

#include <utility>

namespace glimmets {

// An empty factory falls back to the desktop browser session.
DesktopWebAppleSignInPresenter::DesktopWebAppleSignInPresenter(WebAuthSessionFactory makeSession,
                                                               std::string authorizationEndpoint)
    : makeSession_(makeSession ? std::move(makeSession) : DesktopWebAuthSession::factory()),
      authorizationEndpoint_(std::move(authorizationEndpoint)) {}

DesktopWebAppleSignInPresenter::~DesktopWebAppleSignInPresenter() = default;

std::string DesktopWebAppleSignInPresenter::sha256HexUTF8(const std::string& text) { return Sha256::hexDigest(text); }

std::optional<std::string> DesktopWebAppleSignInPresenter::authorizationCode(const std::string& url) {
    const auto parsed = Url::parse(url);
    if (!parsed) return std::nullopt;
    for (const Url::QueryItem& item : parsed->queryItems()) {
        // An item with no value returns none. An empty value comes back as an empty string, which
        // `requestAuthorizationCode` treats as missing.
        if (item.name == "code") return item.value;
    }
    return std::nullopt;
}

std::optional<std::string> DesktopWebAppleSignInPresenter::authorizationURL(const std::string& endpoint,
                                                                            const std::string& clientID,
                                                                            const std::string& redirectURI,
                                                                            const std::string& state,
                                                                            const std::string& hashedNonce) {
    const auto base = Url::parse(endpoint);
    // Because the query is appended after "?", an endpoint that already has a query or a fragment
    // would yield a second "?" or push the parameters into the fragment, so such endpoints are
    // refused along with host-less ones.
    if (!base || base->host().empty() || base->query() || base->fragment()) return std::nullopt;
    // A null value pointer means the value comes from `fixed` at the same index, so the two arrays
    // must stay aligned entry for entry.
    const std::pair<const char*, const std::string*> items[] = {
        {"client_id", &clientID}, {"redirect_uri", &redirectURI}, {"response_type", nullptr},
        {"response_mode", nullptr}, {"scope", nullptr}, {"state", &state}, {"nonce", &hashedNonce},
    };
    const std::string fixed[] = {"", "", "code", "form_post", "name email", "", ""};
    std::string text = endpoint + "?";
    for (std::size_t index = 0; index < std::size(items); ++index) {
        const std::string& value = items[index].second ? *items[index].second : fixed[index];
        if (index > 0) text += "&";
        text += items[index].first;
        text += "=";
        // Every value is percent-encoded with only letters, digits and "-._~" left as they are.
        // For example, "name email" is sent as "name%20email", and a redirect URI's ":" and "/"
        // become escapes.
        text += QByteArray::fromStdString(value).toPercentEncoding().toStdString();
    }
    // The assembled text is parsed once more, so the caller never receives an address that `Url`
    // cannot read.
    if (!Url::parse(text)) return std::nullopt;
    return text;
}

QWidget* DesktopWebAppleSignInPresenter::presentationAnchor() { return signInPresentationAnchor(fallbackAnchor_); }

void DesktopWebAppleSignInPresenter::requestAuthorizationCode(const std::string& clientID, const std::string& redirectURI,
                                                              const std::string& state, const std::string& nonce,
                                                              std::function<void(Result)> completion) {
    // The nonce is hashed here. The caller keeps the raw nonce to compare with what the service
    // returns.
    const auto url = authorizationURL(authorizationEndpoint_, clientID, redirectURI, state, sha256HexUTF8(nonce));
    if (!url) {
        completion(Failure::of(Failure::Kind::invalidConfiguration));
        return;
    }
    // A flow still open is replaced; its caller is told it was cancelled rather than left waiting.
    if (auto previous = std::exchange(waiting_, nullptr)) {
        // Destroying the old session first removes its router entry and window before its caller
        // hears `cancelled`.
        session_.reset();
        previous(Failure::of(Failure::Kind::cancelled));
    }
    // The generation ties the completion below to this flow. A late answer from an earlier session
    // compares unequal and is dropped.
    const std::uint64_t generation = ++sessionGeneration_;
    waiting_ = std::move(completion);
    session_ = makeSession_(
        WebAuthSession::Request{*url, callbackScheme, state, presentationAnchor()},
        [this, generation](std::optional<std::string> callbackURL, std::optional<WebAuthSessionError> error) {
            // `!waiting_` also drops an answer that arrives after the start-failure path below has
            // already answered the caller.
            if (generation != sessionGeneration_ || !waiting_) return;
            auto caller = std::exchange(waiting_, nullptr);
            // A session touches nothing of itself after calling its completion, so it may go now.
            session_.reset();
            // This default covers an answer with neither an error nor a callback address, and a
            // callback without a non-empty "code".
            Result result = Failure::of(Failure::Kind::missingAuthorizationCode);
            if (error) {
                // Only the session's cancel code counts as a user cancel. Any other error passes
                // on just its domain as text.
                result = error->domain == webAuthSessionErrorDomain && error->code == webAuthSessionCanceledLoginCode
                             ? Failure::of(Failure::Kind::cancelled)
                             : Failure::underlying(error->domain);
            } else if (callbackURL) {
                if (auto code = authorizationCode(*callbackURL); code && !code->empty()) result = std::move(*code);
            }
            caller(std::move(result));
        });
    // A factory that returns nothing, or a session that will not start, answers the caller
    // synchronously with "sessionStartFailed". The exchange skips that answer if the session
    // already answered during `start`.
    if (!session_ || !session_->start()) {
        session_.reset();
        if (auto caller = std::exchange(waiting_, nullptr)) caller(Failure::underlying("sessionStartFailed"));
    }
}

std::string_view toString(DesktopWebAppleSignInPresenter::Failure::Kind kind) {
    using Kind = DesktopWebAppleSignInPresenter::Failure::Kind;
    switch (kind) {
    case Kind::underlying: return "underlying";
    case Kind::cancelled: return "cancelled";
    case Kind::missingAuthorizationCode: return "missingAuthorizationCode";
    case Kind::invalidConfiguration: return "invalidConfiguration";
    }
    // Reached only for a value outside the enumerators.
    return "underlying";
}

}  // namespace glimmets
