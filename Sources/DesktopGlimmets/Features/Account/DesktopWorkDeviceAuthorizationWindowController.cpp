/*
 * Drives one window through a work-device sign-in. begin asks the client controller for a request,
 * render shows its approval link as a QR code with its user code, and pollLoop then waits and
 * polls until handlePoll gets a final answer. Each begin bumps generation_ and stopPolling clears
 * polling_, so callbacks of an older or stopped request return without touching the widgets.
 * Timers come from the injected Clock as tokens held in sleepTimer_ and countdownTimer_, and
 * dropping a token stops its timer. Every end state goes through renderAuthorized or
 * renderTerminal, which drop both timers and set the buttons.
 */
#include "DesktopWorkDeviceAuthorizationWindowController.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "Foundation/Log.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

namespace Text {
constexpr const char* explanation =
    "No personal account is required on this computer. Scan the QR code with a personal/trusted device, sign in "
    "there, and explicitly approve this request. Your employer may still block DesktopGlimmets, and this "
    "authorization can be revoked later.";
constexpr const char* creating = "Creating a short-lived authorization request…";
constexpr const char* waiting = "Waiting for approval on your trusted device…";
constexpr const char* authorized = "This computer is authorized. Your collection can now refresh from the Glimmets account service.";
constexpr const char* createFailed = "Could not create the authorization request. Check the network and try again.";
constexpr const char* expired = "This request expired. Start over to create a new code.";
constexpr const char* denied = "Authorization was denied on the trusted device.";
constexpr const char* cancelled = "Authorization was cancelled.";
constexpr const char* alreadyExchanged = "This one-time request was already exchanged. Start over if this computer is not authorized.";
constexpr const char* networkUnavailable = "Network unavailable. DesktopGlimmets will keep retrying until this request expires.";
constexpr const char* cancelledHere = "Authorization cancelled on this computer.";
}  // namespace Text

constexpr std::string_view logComponent = "WorkDeviceAuthorization";

constexpr int pixelsPerModule = 8;
constexpr int qrSide = 220;
// A wait advised by the service is kept, but no timer runs longer than this.
constexpr std::int64_t longestWaitSeconds = 24 * 60 * 60;

using PollResult = WorkDeviceAuthorizationPollResult;

}  // namespace

// The window tells its controller when it is being closed.
struct DesktopWorkDeviceAuthorizationWindowController::Window : QWidget {
    // Set by buildContent and cleared by the destructor, so no close after destruction starts
    // reaches stopPolling on this controller.
    std::function<void()> willClose;

    // The callback runs before the base handler, while the controller's timers and request are
    // still intact.
    void closeEvent(QCloseEvent* event) override {
        if (willClose) willClose();
        QWidget::closeEvent(event);
    }
};

DesktopWorkDeviceAuthorizationWindowController::Clock DesktopWorkDeviceAuthorizationWindowController::Clock::system() {
    Clock clock;
    clock.now = [] { return Timestamp::now(); };
    // Each call makes a parentless single-shot precise timer, owned only by the token it returns.
    clock.after = [](std::chrono::milliseconds delay, std::function<void()> action) -> std::shared_ptr<void> {
        auto* timer = new QTimer();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // The timer is its own context object, so the connection ends with it.
        QObject::connect(timer, &QTimer::timeout, timer, [action = std::move(action)] { action(); });
        timer->start(delay);
        // Dropping the token stops the timer; deleteLater, as the token may go inside the timer's own action.
        return std::shared_ptr<void>(timer, [](void* pointer) {
            auto* owned = static_cast<QTimer*>(pointer);
            owned->stop();
            owned->deleteLater();
        });
    };
    return clock;
}

std::shared_ptr<DesktopWorkDeviceAuthorizationWindowController> DesktopWorkDeviceAuthorizationWindowController::make(
    std::shared_ptr<WorkDeviceAuthorizationClientController> controller, Clock clock) {
    // Uses new rather than make_shared because the constructor is private. The object must live in
    // a shared_ptr, since begin and pollLoop call weak_from_this and shared_from_this.
    return std::shared_ptr<DesktopWorkDeviceAuthorizationWindowController>(
        new DesktopWorkDeviceAuthorizationWindowController(std::move(controller), std::move(clock)));
}

DesktopWorkDeviceAuthorizationWindowController::DesktopWorkDeviceAuthorizationWindowController(
    std::shared_ptr<WorkDeviceAuthorizationClientController> controller, Clock clock)
    : controller_(std::move(controller)), clock_(std::move(clock)), window_(std::make_unique<Window>()) {
    buildContent();
}

DesktopWorkDeviceAuthorizationWindowController::~DesktopWorkDeviceAuthorizationWindowController() {
    window_->willClose = nullptr;
}

QWidget* DesktopWorkDeviceAuthorizationWindowController::window() const { return window_.get(); }

void DesktopWorkDeviceAuthorizationWindowController::buildContent() {
    QWidget& window = *window_;
    window.setWindowTitle(QString::fromUtf8(windowTitle));
    // With CustomizeWindowHint and only the title and close hints, the frame has no minimize or
    // maximize buttons.
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    window.setFixedSize(440, 620);
    window.setObjectName(QStringLiteral("workDeviceAuthorizationWindow"));

    auto* stack = new QVBoxLayout(&window);
    stack->setContentsMargins(28, 28, 28, 24);
    stack->setSpacing(14);

    auto* headline = new QLabel(QString::fromUtf8(windowTitle), &window);
    QFont headlineFont = headline->font();
    headlineFont.setBold(true);
    // Sizes in pixels, as the layout around them is.
    headlineFont.setPixelSize(22);
    headline->setFont(headlineFont);
    headline->setAlignment(Qt::AlignHCenter);
    headline->setWordWrap(true);

    auto* explanation = new QLabel(QString::fromUtf8(Text::explanation), &window);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The placeholder role gives the explanation the palette's secondary text colour, as the
    // expiry and status labels below have.
    explanation->setForegroundRole(QPalette::PlaceholderText);

    qrView_ = new QLabel(&window);
    qrView_->setObjectName(QStringLiteral("qrView"));
    qrView_->setFixedSize(qrSide, qrSide);
    qrView_->setAlignment(Qt::AlignCenter);

    codeLabel_ = new QLabel(&window);
    codeLabel_->setObjectName(QStringLiteral("codeLabel"));
    QFont codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    codeFont.setPixelSize(22);
    codeFont.setWeight(QFont::DemiBold);
    codeLabel_->setFont(codeFont);
    codeLabel_->setAlignment(Qt::AlignHCenter);
    // Selectable, so the user code can be copied to type it on the trusted device.
    codeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    expiryLabel_ = new QLabel(&window);
    expiryLabel_->setAlignment(Qt::AlignHCenter);
    expiryLabel_->setForegroundRole(QPalette::PlaceholderText);

    statusLabel_ = new QLabel(&window);
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignHCenter);
    statusLabel_->setForegroundRole(QPalette::PlaceholderText);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), &window);
    retryButton_ = new QPushButton(QStringLiteral("Start over"), &window);
    // Start over stays hidden until renderTerminal shows it.
    retryButton_->setVisible(false);
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(retryButton_, 1);

    stack->addWidget(headline);
    stack->addWidget(explanation);
    stack->addWidget(qrView_, 0, Qt::AlignHCenter);
    stack->addWidget(codeLabel_);
    stack->addWidget(expiryLabel_);
    stack->addWidget(statusLabel_);
    stack->addStretch(1);
    stack->addLayout(buttons);

    // The window's widgets die with the window, which dies with this controller: plain pointers suffice.
    QObject::connect(cancelButton_, &QPushButton::clicked, &window, [this] { cancelClicked(); });
    QObject::connect(retryButton_, &QPushButton::clicked, &window, [this] { retryClicked(); });
    // Closing the window cancels the request at the service as well as locally.
    window_->willClose = [this] { stopPolling(true); };
}

void DesktopWorkDeviceAuthorizationWindowController::showWindow() {
    // Centred only on the first show, so showing the window again keeps the place the user moved
    // it to.
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = window_->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->show();
    // begin runs on every showWindow, so each show starts a fresh request.
    begin();
}

void DesktopWorkDeviceAuthorizationWindowController::begin() {
    // false: the previous request is only stopped here and is not cancelled at the service.
    stopPolling(false);
    // Cleared before the new request is made, so updateExpiry, pollLoop and a Cancel see no
    // request until one arrives.
    authorization_.reset();
    qrView_->clear();
    codeLabel_->clear();
    expiryLabel_->clear();
    statusLabel_->setText(QString::fromUtf8(Text::creating));
    cancelButton_->setEnabled(true);
    retryButton_->setVisible(false);

    // Example: after one Start over generation_ is 2; this makes it 3, and any callback still
    // carrying 2 then fails isCancelled.
    const int generation = ++generation_;
    // Set before creation, so a Cancel or a close during creation clears it and the creation
    // callback drops its result; with authorization_ empty, nothing is cancelled at the service.
    polling_ = true;
    std::weak_ptr<DesktopWorkDeviceAuthorizationWindowController> weak = weak_from_this();
    controller_->begin(std::string(requestLabel), [weak, generation](AuthClientResult<ClientWorkDeviceAuthorization> created) {
        const auto self = weak.lock();
        // Weak capture: a controller destroyed before the answer arrives ignores it.
        if (!self || self->isCancelled(generation)) return;
        if (std::holds_alternative<AuthClientFailure>(created)) {
            self->renderTerminal(QString::fromUtf8(Text::createFailed));
            return;
        }
        // Stored before render, the countdown and the loop, which all read authorization_.
        self->authorization_ = std::get<ClientWorkDeviceAuthorization>(std::move(created));
        self->render(*self->authorization_);
        self->startCountdown();
        // The first wait is the interval given when the request was created.
        self->pollLoop(generation, self->authorization_->pollAfterSeconds);
    });
}

void DesktopWorkDeviceAuthorizationWindowController::render(const ClientWorkDeviceAuthorization& authorization) {
    // The QR code carries the approval URL; if encoding fails the view is left empty and the user
    // code below is still shown.
    const QImage code = makeQRCode(authorization.approvalURL.absoluteString());
    if (code.isNull()) qrView_->clear();
    else qrView_->setPixmap(QPixmap::fromImage(code.scaled(qrSide, qrSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
    codeLabel_->setText(QString::fromStdString(authorization.userCode.displayValue()));
    statusLabel_->setText(QString::fromUtf8(Text::waiting));
    // The code the user compares on the trusted device is on screen anyway; the secret is never logged.
    logLine(logComponent, "showing the code " + authorization.userCode.displayValue() +
                              (code.isNull() ? " without a QR code" : " with a QR code of " + std::to_string(code.width()) + " pixels"));
    updateExpiry();
}

void DesktopWorkDeviceAuthorizationWindowController::startCountdown() {
    // Dropped first, so a restart never leaves two tick chains running.
    countdownTimer_.reset();
    scheduleCountdownTick();
    updateExpiry();
}

// A chain of one-second single shots: each tick schedules the next. The weak capture ends the
// chain once the controller is gone, and resetting countdownTimer_ stops it.
void DesktopWorkDeviceAuthorizationWindowController::scheduleCountdownTick() {
    std::weak_ptr<DesktopWorkDeviceAuthorizationWindowController> weak = weak_from_this();
    countdownTimer_ = clock_.after(std::chrono::seconds(1), [weak] {
        const auto self = weak.lock();
        if (!self) return;
        self->updateExpiry();
        self->scheduleCountdownTick();
    });
}

void DesktopWorkDeviceAuthorizationWindowController::updateExpiry() {
    if (!authorization_) return;
    // Example: expiresAt 1000.0 and now 880.4 leave 119.6 seconds, shown as "Expires in 2:00".
    expiryLabel_->setText(expiryText(authorization_->expiresAt.secondsSince1970 - clock_.now().secondsSince1970));
}

QString DesktopWorkDeviceAuthorizationWindowController::expiryText(double secondsLeft) {
    // Worked values: 119.6 rounds up to 120, giving "2:00"; -3 clamps to 0, giving "0:00"; 3725
    // gives "62:05".
    const auto seconds = static_cast<long long>(std::max(0.0, std::ceil(secondsLeft)));
    return QString::asprintf("Expires in %lld:%02lld", seconds / 60, seconds % 60);
}

QString DesktopWorkDeviceAuthorizationWindowController::sessionExpiryText(Timestamp expiresAt, Timestamp now) {
    const auto local = [](Timestamp at) {
        // Seconds are rounded to whole milliseconds and read in the local time zone.
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.secondsSince1970 * 1000.0)));
    };
    const QDateTime expiry = local(expiresAt);
    const QLocale locale;
    // The locale's short time, without the seconds some locales put in it.
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Example: "h:mm:ss AP" becomes "h:mm AP", and "HH.mm.ss" becomes "HH.mm".
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    QString text = QStringLiteral("Session expires ");
    // The date is added only when the expiry falls on a different local calendar day from now.
    if (expiry.date() != local(now).date()) text += locale.toString(expiry.date(), QLocale::ShortFormat) + QLatin1Char(' ');
    return text + locale.toString(expiry.time(), timeFormat.trimmed());
}

void DesktopWorkDeviceAuthorizationWindowController::pollLoop(int generation, std::int64_t waitSeconds) {
    if (isCancelled(generation) || !authorization_) return;
    // Expiry is checked before each wait, so a run of waiting answers still ends locally once the
    // request has expired.
    if (clock_.now() >= authorization_->expiresAt) {
        renderTerminal(QString::fromUtf8(Text::expired));
        return;
    }
    // An advised wait below the minimum is raised to it; one of 100000 seconds is cut to 86400.
    const std::int64_t wait =
        std::clamp(waitSeconds, ClientWorkDeviceAuthorization::minimumPollSeconds, longestWaitSeconds);
    // The task holds the window controller while it runs, also when the router has moved on to a newer one.
    auto self = shared_from_this();
    sleepTimer_ = clock_.after(std::chrono::seconds(wait), [self, generation] {
        // Checked again at fire time, because Cancel, a close or Start over may have happened
        // since scheduling.
        if (self->isCancelled(generation) || !self->authorization_) return;
        // The answer may arrive after a stop or a newer begin; handlePoll sorts that out by
        // generation.
        self->controller_->poll(*self->authorization_, self->clock_.now(),
                                [self, generation](AuthClientResult<PollResult> answer) { self->handlePoll(generation, answer); });
    });
}

void DesktopWorkDeviceAuthorizationWindowController::handlePoll(int generation, const AuthClientResult<PollResult>& answer) {
    // A newer request owns the window now.
    if (generation != generation_) return;
    if (const auto* failure = std::get_if<AuthClientFailure>(&answer)) {
        const auto error = failure->as<WorkDeviceAuthorizationClientError>();
        if (error && error->kind == WorkDeviceAuthorizationClientError::Kind::alreadyExchanged) {
            renderTerminal(QString::fromUtf8(Text::alreadyExchanged));
            return;
        }
        if (isCancelled(generation)) return;
        logLine(logComponent, "a poll failed; retrying");
        statusLabel_->setText(QString::fromUtf8(Text::networkUnavailable));
        // After a failure the creation interval again, not the last advised wait.
        pollLoop(generation, authorization_->pollAfterSeconds);
        return;
    }
    const auto& result = std::get<PollResult>(answer);
    switch (result.kind) {
    case PollResult::Kind::waiting:
        if (isCancelled(generation)) return;
        logLine(logComponent, "waiting " + std::to_string(result.retryAfterSeconds) + " s");
        statusLabel_->setText(QString::fromUtf8(Text::waiting));
        pollLoop(generation, result.retryAfterSeconds);
        return;
    // A session expiry missing from the answer is passed on as a default Timestamp.
    case PollResult::Kind::authorized: renderAuthorized(result.expiresAt.value_or(Timestamp{})); return;
    case PollResult::Kind::denied: renderTerminal(QString::fromUtf8(Text::denied)); return;
    case PollResult::Kind::cancelled: renderTerminal(QString::fromUtf8(Text::cancelled)); return;
    case PollResult::Kind::expired: renderTerminal(QString::fromUtf8(Text::expired)); return;
    }
}

void DesktopWorkDeviceAuthorizationWindowController::renderAuthorized(Timestamp sessionExpiresAt) {
    // Both timers are dropped and polling_ is cleared, so any pending callback of this generation
    // returns.
    countdownTimer_.reset();
    sleepTimer_.reset();
    polling_ = false;
    qrView_->clear();
    codeLabel_->setText(QStringLiteral("Authorized"));
    expiryLabel_->setText(sessionExpiryText(sessionExpiresAt, clock_.now()));
    statusLabel_->setText(QString::fromUtf8(Text::authorized));
    cancelButton_->setEnabled(false);
    retryButton_->setVisible(false);
    logLine(logComponent, "authorized");
    // The done callback is empty: nothing here waits for the restore to finish.
    if (onAuthorized) onAuthorized([] {});
}

void DesktopWorkDeviceAuthorizationWindowController::renderTerminal(const QString& message) {
    countdownTimer_.reset();
    sleepTimer_.reset();
    polling_ = false;
    qrView_->clear();
    expiryLabel_->clear();
    statusLabel_->setText(message);
    cancelButton_->setEnabled(false);
    // Only the terminal path offers Start over; the authorized path hides it.
    retryButton_->setVisible(true);
    logLine(logComponent, "ended: " + message.toStdString());
}

void DesktopWorkDeviceAuthorizationWindowController::cancelClicked() {
    // Stopping first makes isCancelled true before the end state is shown, and it cancels the
    // request at the service.
    stopPolling(true);
    renderTerminal(QString::fromUtf8(Text::cancelledHere));
}

void DesktopWorkDeviceAuthorizationWindowController::retryClicked() { begin(); }

void DesktopWorkDeviceAuthorizationWindowController::stopPolling(bool cancelServerRequest) {
    polling_ = false;
    sleepTimer_.reset();
    countdownTimer_.reset();
    // With no request yet, as during creation, nothing is cancelled at the service.
    if (cancelServerRequest && authorization_) controller_->cancel(*authorization_);
}

QImage DesktopWorkDeviceAuthorizationWindowController::makeQRCode(const std::string& text) {
    // Version 0 lets the library pick the smallest version that fits the text at level M.
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code) return {};
    // One module of light margin around the code.
    const int modules = code->width + 2;
    QImage image(modules * pixelsPerModule, modules * pixelsPerModule, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The library marks a dark module with the low bit of its byte.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < pixelsPerModule; ++dy) {
                // The +1 on y and x shifts every module past the one-module light margin.
                auto* row = reinterpret_cast<QRgb*>(image.scanLine((y + 1) * pixelsPerModule + dy));
                std::fill_n(row + (x + 1) * pixelsPerModule, pixelsPerModule, qRgb(0, 0, 0));
            }
        }
    }
    // Freed only after drawing; the early return above leaves nothing to free.
    QRcode_free(code);
    return image;
}

}  // namespace glimmets
