#include "GlimmetDeepLinkService.h"

#include "DeepLinkReceiver.h"
#include "Features/Account/WebAuthCallbackRouter.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Foundation/Log.h"

namespace glimmets {

QString GlimmetDeepLinkService::defaultServerName() {
    return DeepLinkReceiver::serverName(QString::fromLatin1(GlimmetsBundleIdentifiers::desktopGlimmets.data(),
                                                            qsizetype(GlimmetsBundleIdentifiers::desktopGlimmets.size())));
}

bool GlimmetDeepLinkService::forwardToRunningInstance(const QStringList& arguments, const QString& serverName) {
    if (const auto command = GlimmetDockMenu::fromArguments(arguments))
        return DeepLinkReceiver::forward(serverName, GlimmetDockMenu::message(*command));
    const auto url = DeepLinkReceiver::urlArgument(arguments);
    return url && DeepLinkReceiver::forward(serverName, *url);
}

GlimmetDeepLinkService::GlimmetDeepLinkService(GlimmetDeepLinkHandler handler, DockMenuHandler onDockMenuCommand,
                                               QString serverName, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), onDockMenuCommand_(std::move(onDockMenuCommand)) {
    receiver_ = std::make_unique<DeepLinkReceiver>(std::move(serverName), [this](const QString& url) {
        if (const auto command = GlimmetDockMenu::fromMessage(url)) {
            QMetaObject::invokeMethod(
                this,
                [this, command = *command] {
                    if (onDockMenuCommand_) onDockMenuCommand_(command);
                },
                Qt::QueuedConnection);
            return;
        }
        // Each link is handled on its own turn of the event loop, so two links in a row stay independent.
        const std::string text = url.toStdString();
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                // The link itself may carry a sign-in code: it is never logged.
                logLine("GlimmetDeepLink", "link handed over by another launch");
                handle(text);
            },
            Qt::QueuedConnection);
    });
}

GlimmetDeepLinkService::~GlimmetDeepLinkService() = default;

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

}  // namespace glimmets
