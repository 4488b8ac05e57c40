#pragma once

#include "GlimmetDeepLinkHandler.h"
#include "GlimmetDockMenuCommand.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class DeepLinkReceiver;

// Single-instance link delivery: a second launch with a link or a launcher quick action hands it to
// the running instance and leaves; the running instance handles forwarded links and its own launch
// link.
class GlimmetDeepLinkService final : public QObject {
public:
    // The server name of this user's running DesktopGlimmets.
    static QString defaultServerName();

    // When the arguments carry a link or a quick action and an instance is running, forwards it and
    // returns true: the caller exits. Run before any window or creature is made.
    static bool forwardToRunningInstance(const QStringList& arguments, const QString& serverName = defaultServerName());

    using DockMenuHandler = std::function<void(GlimmetDockMenuCommand)>;

    GlimmetDeepLinkService(GlimmetDeepLinkHandler handler, DockMenuHandler onDockMenuCommand = {},
                           QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~GlimmetDeepLinkService() override;

    // Starts receiving forwarded links, then handles the launch link of this instance, if any.
    void start(const QStringList& arguments);
    bool isReceiving() const;

private:
    void handle(const std::string& url) const;

    GlimmetDeepLinkHandler handler_;
    DockMenuHandler onDockMenuCommand_;
    std::unique_ptr<DeepLinkReceiver> receiver_;
};

}  // namespace glimmets
