/*
 * Turns the two answers of a native sign-in sheet into one Result for whoever is waiting. A
 * success answer yields the credential's authorisation code, decoded strictly as UTF-8, or
 * `missingAuthorizationCode` when there is no code or it is empty or not UTF-8. A failure answer
 * becomes `cancelled` only for the cancel code of the authorisation error domain, and otherwise
 * `underlying` with the error's description. `resume` hands the result to the continuation once.
 */
#include "DesktopAppleSignInPresenter.h"

#include "SignInPresentationAnchor.h"

#include <QString>
#include <QStringDecoder>
#include <QWidget>

#include <utility>

namespace glimmets {

DesktopAppleSignInPresenter::DesktopAppleSignInPresenter() = default;
DesktopAppleSignInPresenter::~DesktopAppleSignInPresenter() = default;

namespace {

// The code as UTF-8 text; none when it is empty or not UTF-8.
std::optional<std::string> codeText(const std::vector<unsigned char>& bytes) {
    // An empty code is treated as no code, so the caller gets `missingAuthorizationCode` rather
    // than an empty string.
    if (bytes.empty()) return std::nullopt;
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // Stateless, so each decode stands alone; any invalid UTF-8 sequence sets `hasError` and the
    // whole code is rejected instead of being kept with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(raw);
    if (decoder.hasError()) return std::nullopt;
    return text.toStdString();
}

}  // namespace

void DesktopAppleSignInPresenter::authorizationControllerDidComplete(const Authorization& authorization) {
    std::optional<std::string> code;
    // A missing credential and a credential without a code lead to the same failure.
    if (authorization.appleIDCredential && authorization.appleIDCredential->authorizationCode) {
        code = codeText(*authorization.appleIDCredential->authorizationCode);
    }
    if (code) resume(std::move(*code));
    else resume(Failure::of(Failure::Kind::missingAuthorizationCode));
}

void DesktopAppleSignInPresenter::authorizationControllerDidFail(const Error& error) {
    if (error.domain == authorizationErrorDomain && error.code == authorizationCanceledCode) {
        resume(Failure::of(Failure::Kind::cancelled));
    } else {
        resume(Failure::underlying(error.localizedDescription));
    }
}

void DesktopAppleSignInPresenter::resume(Result result) {
    // A second answer for the same request finds nobody waiting.
    auto continuation = std::exchange(continuation_, nullptr);
    if (continuation) continuation(std::move(result));
}

QWidget* DesktopAppleSignInPresenter::presentationAnchor() { return signInPresentationAnchor(fallbackAnchor_); }

}  // namespace glimmets
