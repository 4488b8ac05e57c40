#include "GlimmetDeepLinkService.h"

#include "DeepLinkReceiver.h"
#include "Features/Account/WebAuthCallbackRouter.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Foundation/Log.h"
#include "SingleInstanceLock.h"

#include <QElapsedTimer>
#include <QThread>

#include <variant>

namespace glimmets {

QString GlimmetDeepLinkService::defaultServerName() {
    return DeepLinkReceiver::serverName(QString::fromLatin1(GlimmetsBundleIdentifiers::desktopGlimmets.data(),
                                                            qsizetype(GlimmetsBundleIdentifiers::desktopGlimmets.size())));
}

QString GlimmetDeepLinkService::reopenMessage() { return QStringLiteral("reopen"); }

QString GlimmetDeepLinkService::messageFor(const QStringList& arguments) {
    if (const auto command = GlimmetDockMenu::fromArguments(arguments)) return GlimmetDockMenu::message(*command);
    if (const auto url = DeepLinkReceiver::urlArgument(arguments)) return *url;
    return reopenMessage();
}

bool GlimmetDeepLinkService::forwardToRunningInstance(const QStringList& arguments, const QString& serverName) {
    return DeepLinkReceiver::forward(serverName, messageFor(arguments));
}

GlimmetDeepLinkService::LaunchClaim GlimmetDeepLinkService::claimRunningInstance(const QStringList& arguments,
                                                                                 const QString& serverName,
                                                                                 int patienceMilliseconds) {
    using Outcome = LaunchClaim::Outcome;
    // The lock lives beside the socket, in the same private folder; a bare name has no folder of ours.
    const bool hasPrivateFolder = serverName.startsWith(QLatin1Char('/'));
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (!hasPrivateFolder) return {forwardToRunningInstance(arguments, serverName) ? Outcome::handedOver : Outcome::run, {}};
        auto attempt = SingleInstanceLock::tryAcquire((serverName + QStringLiteral(".lock")).toStdString());
        if (auto* lock = std::get_if<std::unique_ptr<SingleInstanceLock>>(&attempt)) return {Outcome::run, std::move(*lock)};
        const bool heldElsewhere = std::holds_alternative<SingleInstanceLock::HeldElsewhere>(attempt);
        if (forwardToRunningInstance(arguments, serverName)) return {Outcome::handedOver, {}};
        // Without a lock to go by, the socket alone decides, as it did before there was a lock.
        if (!heldElsewhere) return {Outcome::run, {}};
        if (waited.elapsed() >= patienceMilliseconds) return {Outcome::runningInstanceSilent, {}};
        QThread::msleep(50);
    }
}

GlimmetDeepLinkService::GlimmetDeepLinkService(GlimmetDeepLinkHandler handler, DockMenuHandler onDockMenuCommand,
                                               QString serverName, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), onDockMenuCommand_(std::move(onDockMenuCommand)) {
    receiver_ = std::make_unique<DeepLinkReceiver>(std::move(serverName), [this](const QString& line) {
        // Each message is handled on its own turn of the event loop, so two in a row stay independent.
        QMetaObject::invokeMethod(this, [this, line] { receive(line); }, Qt::QueuedConnection);
    });
}

void GlimmetDeepLinkService::receive(const QString& line) const {
    if (line == reopenMessage()) {
        logLine("GlimmetDeepLink", "another launch asked to reopen");
        if (onReopen_) onReopen_();
        return;
    }
    if (const auto command = GlimmetDockMenu::fromMessage(line)) {
        if (onDockMenuCommand_) onDockMenuCommand_(*command);
        return;
    }
    // The link itself may carry a sign-in code: it is never logged.
    logLine("GlimmetDeepLink", "link handed over by another launch");
    handle(line.toStdString());
}

GlimmetDeepLinkService::~GlimmetDeepLinkService() = default;

void GlimmetDeepLinkService::setReopenHandler(std::function<void()> onReopen) { onReopen_ = std::move(onReopen); }

void GlimmetDeepLinkService::start(const QStringList& arguments) {
    receiver_->listen();
    if (const auto url = DeepLinkReceiver::urlArgument(arguments)) {
        if (DeepLinkReceiver::acceptedURL(url->toUtf8())) {
            const std::string text = url->toStdString();
            QMetaObject::invokeMethod(this, [this, text] { handle(text); }, Qt::QueuedConnection);
        }
    }
}

void GlimmetDeepLinkService::handle(const std::string& url) const {
    // An open web sign-in takes its own callback first; every other link goes the usual road.
    if (WebAuthCallbackRouter::shared().offer(url)) return;
    handler_.handleOpenURL(url);
}

bool GlimmetDeepLinkService::isReceiving() const { return receiver_->isListening(); }

void GlimmetDeepLinkService::stopReceiving() { receiver_->close(); }

}  // namespace glimmets
