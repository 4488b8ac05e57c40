#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QWidget;

namespace glimmets {

// The completion half of a native provider sign-in sheet: turns the sheet's two answers into an
// authorisation code or a failure for the one caller waiting. Nothing in the application starts a native
// request; the web presenter is the sign-in road.
class DesktopAppleSignInPresenter {
public:
    struct Failure {
        enum class Kind {
            underlying,  // text is the error's localized description
            missingAuthorizationCode,
            cancelled,
        };
        Kind kind = Kind::underlying;
        std::string text;

        static Failure underlying(std::string text) { return {Kind::underlying, std::move(text)}; }
        static Failure of(Kind kind) { return {kind, {}}; }

        bool operator==(const Failure&) const = default;
    };
    using Result = std::variant<std::string, Failure>;

    // What the sheet answers with on success.
    struct Authorization {
        // Present when the credential is a provider account credential.
        struct AppleIDCredential {
            std::optional<std::vector<unsigned char>> authorizationCode;
        };
        std::optional<AppleIDCredential> appleIDCredential;
    };

    struct Error {
        std::string domain;
        int code = 0;
        std::string localizedDescription;
    };

    static constexpr const char* authorizationErrorDomain = "DesktopGlimmets.AuthorizationError";
    static constexpr int authorizationCanceledCode = 1001;

    DesktopAppleSignInPresenter();
    ~DesktopAppleSignInPresenter();

    // Who waits for the next answer; a request would set it before it is performed.
    void setContinuation(std::function<void(Result)> continuation) { continuation_ = std::move(continuation); }
    bool hasContinuation() const { return bool(continuation_); }

    void authorizationControllerDidComplete(const Authorization& authorization);
    void authorizationControllerDidFail(const Error& error);

    QWidget* presentationAnchor();

private:
    void resume(Result result);

    std::function<void(Result)> continuation_;
    std::unique_ptr<QWidget> fallbackAnchor_;
};

}  // namespace glimmets
