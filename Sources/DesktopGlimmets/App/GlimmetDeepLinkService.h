#pragma once

#include "GlimmetDeepLinkHandler.h"
#include "GlimmetDockMenuCommand.h"
#include "SingleInstanceLock.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class DeepLinkReceiver;

// One running DesktopGlimmets per user. A second launch hands its link, its launcher quick action or,
// with neither, a request to reopen to the running instance and leaves; the running instance handles
// what it is handed and its own launch link.
class GlimmetDeepLinkService final : public QObject {
public:
    // The server name of this user's running DesktopGlimmets.
    static QString defaultServerName();

    // The line a launch hands to the running instance: its quick action, else its link (which the
    // running instance may refuse), else the request to reopen.
    static QString messageFor(const QStringList& arguments);
    // The line that asks the running instance to reopen; never a link of the application's schemes.
    static QString reopenMessage();

    // Hands `messageFor(arguments)` to a running instance; true once it was handed over.
    static bool forwardToRunningInstance(const QStringList& arguments, const QString& serverName = defaultServerName());

    // What a launch does about an instance that may already run.
    struct LaunchClaim {
        enum class Outcome {
            run,                  // this launch is the one instance: it holds the lock while it runs
            handedOver,           // the running instance got the message: leave
            runningInstanceSilent // an instance holds the lock but never answered: leave, start nothing
        };
        Outcome outcome = Outcome::run;
        // Held for the life of the process when the outcome is `run` (none without a private folder).
        std::unique_ptr<SingleInstanceLock> lock;
    };
    // Run before any window, document or creature is made. The instance's lock lives beside its socket;
    // while another process holds it, the message is handed over as soon as that instance listens
    // (it may be starting or quitting), for at most `patienceMilliseconds`.
    static LaunchClaim claimRunningInstance(const QStringList& arguments, const QString& serverName = defaultServerName(),
                                            int patienceMilliseconds = 15000);

    using DockMenuHandler = std::function<void(GlimmetDockMenuCommand)>;

    GlimmetDeepLinkService(GlimmetDeepLinkHandler handler, DockMenuHandler onDockMenuCommand = {},
                           QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~GlimmetDeepLinkService() override;

    // Called when another launch asks the running instance to reopen.
    void setReopenHandler(std::function<void()> onReopen);

    // Starts receiving forwarded links, then handles the launch link of this instance, if any.
    void start(const QStringList& arguments);
    bool isReceiving() const;
    // At quit: a later launch then waits for this process to end and starts afresh.
    void stopReceiving();

private:
    void receive(const QString& line) const;
    void handle(const std::string& url) const;

    GlimmetDeepLinkHandler handler_;
    DockMenuHandler onDockMenuCommand_;
    std::function<void()> onReopen_;
    std::unique_ptr<DeepLinkReceiver> receiver_;
};

}  // namespace glimmets
