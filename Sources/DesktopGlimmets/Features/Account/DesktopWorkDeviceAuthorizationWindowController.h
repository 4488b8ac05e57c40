#pragma once

#include "WorkDeviceAuthorizationClientController.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace glimmets {

// The "Authorize this computer" window: creates a short-lived work-device sign-in request, shows its QR
// code (the approval link), its user code and a countdown to its expiry, and polls until the request is
// approved, denied, cancelled or expired. Cancel cancels the request at the service, Start over makes a
// new one, and closing the window cancels the current request. Main thread only.
class DesktopWorkDeviceAuthorizationWindowController
    : public std::enable_shared_from_this<DesktopWorkDeviceAuthorizationWindowController> {
public:
    // The time source and the one-shot timers of the poll loop and the countdown; dropping the token a
    // timer hands back stops it.
    struct Clock {
        std::function<Timestamp()> now;
        std::function<std::shared_ptr<void>(std::chrono::milliseconds, std::function<void()>)> after;

        // The wall clock and Qt's timers.
        static Clock system();
    };

    static constexpr const char* windowTitle = "Authorize this computer";
    static constexpr const char* requestLabel = "Work computer";

    static std::shared_ptr<DesktopWorkDeviceAuthorizationWindowController> make(
        std::shared_ptr<WorkDeviceAuthorizationClientController> controller, Clock clock = Clock::system());
    ~DesktopWorkDeviceAuthorizationWindowController();

    // Run once after a successful authorisation; calls back when it is done.
    std::function<void(std::function<void()> done)> onAuthorized;

    QWidget* window() const;
    const std::optional<ClientWorkDeviceAuthorization>& authorization() const { return authorization_; }

    // Shows the window, then begins a request.
    void showWindow();
    // Starts a new request (the previous one is left to expire at the service).
    void begin();
    void cancelClicked();
    void retryClicked();

    // What the window shows, for the tests and the accessibility tree.
    QLabel* qrView() const { return qrView_; }
    QLabel* codeLabel() const { return codeLabel_; }
    QLabel* expiryLabel() const { return expiryLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* retryButton() const { return retryButton_; }

    // "Expires in m:ss" for the seconds left: rounded up, never below zero, minutes not carried into hours.
    static QString expiryText(double secondsLeft);
    // "Session expires " and the session's end in the user's locale, to the minute; with its date when
    // that is not today's (a session lasts a day, and a bare time reads as "now").
    static QString sessionExpiryText(Timestamp expiresAt, Timestamp now);
    // The text as a QR code at level M, 8 by 8 pixels per module; a null image when it cannot be encoded.
    static QImage makeQRCode(const std::string& text);

private:
    DesktopWorkDeviceAuthorizationWindowController(std::shared_ptr<WorkDeviceAuthorizationClientController> controller,
                                                   Clock clock);
    struct Window;

    void buildContent();
    void render(const ClientWorkDeviceAuthorization& authorization);
    void startCountdown();
    void scheduleCountdownTick();
    void updateExpiry();
    void pollLoop(int generation, std::int64_t waitSeconds);
    void handlePoll(int generation, const AuthClientResult<WorkDeviceAuthorizationPollResult>& answer);
    void renderAuthorized(Timestamp sessionExpiresAt);
    void renderTerminal(const QString& message);
    void stopPolling(bool cancelServerRequest);
    // The task of that generation was stopped (Cancel, closing, or a newer request).
    bool isCancelled(int generation) const { return !polling_ || generation != generation_; }

    std::shared_ptr<WorkDeviceAuthorizationClientController> controller_;
    Clock clock_;
    std::optional<ClientWorkDeviceAuthorization> authorization_;
    int generation_ = 0;
    bool polling_ = false;
    bool centred_ = false;
    std::shared_ptr<void> sleepTimer_;
    std::shared_ptr<void> countdownTimer_;

    std::unique_ptr<Window> window_;
    QLabel* qrView_ = nullptr;
    QLabel* codeLabel_ = nullptr;
    QLabel* expiryLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* retryButton_ = nullptr;
};

}  // namespace glimmets
