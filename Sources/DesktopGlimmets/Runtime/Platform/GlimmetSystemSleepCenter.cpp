/*
 * Dispatches sleep and wake events to observers registered by token. shared() builds one center
 * that is never deleted and arranges for listenToLogindSleep to run when the first observer is
 * added; that function connects a LogindSleepWatcher whose slot calls post. post collects the
 * matching tokens first and looks each one up again before calling it, so observers may add or
 * remove entries while it runs.
 */
#include "GlimmetSystemSleepCenter.h"

#include "LogindSleepWatcher.h"

#include "Foundation/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>

#include <algorithm>
#include <string>
#include <utility>

namespace glimmets {

namespace {

// The logind service, object path and interface whose PrepareForSleep signal is heard.
constexpr const char* logindService = "org.freedesktop.login1";
constexpr const char* logindPath = "/org/freedesktop/login1";
constexpr const char* logindManager = "org.freedesktop.login1.Manager";

}  // namespace

GlimmetSystemSleepCenter& GlimmetSystemSleepCenter::shared() {
    static auto* center = [] {
        auto* made = new GlimmetSystemSleepCenter();
        // Only the shared center gets this hook; a center built directly never listens to logind.
        made->startListening_ = [](GlimmetSystemSleepCenter& self) { listenToLogindSleep(self); };
        return made;
    }();
    return *center;
}

GlimmetSystemSleepCenter::Token GlimmetSystemSleepCenter::addObserver(GlimmetSystemSleepEvent event,
                                                                      Observer observer) {
    // The hook is cleared before it runs, so it runs once whether listening succeeds or fails, and
    // a nested addObserver does not start it again.
    if (startListening_) std::exchange(startListening_, nullptr)(*this);
    // Tokens start at 1 and only rise, so a removed token is never handed out again.
    const Token token = nextToken_++;
    // Held by shared_ptr so that post can keep the function alive while it runs, even if it
    // removes itself.
    entries_.push_back({token, event, std::make_shared<Observer>(std::move(observer))});
    return token;
}

void GlimmetSystemSleepCenter::removeObserver(Token token) {
    std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
}

int GlimmetSystemSleepCenter::observerCount(GlimmetSystemSleepEvent event) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [event](const Entry& entry) { return entry.event == event; }));
}

void GlimmetSystemSleepCenter::post(GlimmetSystemSleepEvent event) {
    // Only observers present when post starts are due; one added during the round waits for the
    // next post.
    std::vector<Token> due;
    for (const Entry& entry : entries_) {
        if (entry.event == event) due.push_back(entry.token);
    }
    for (const Token token : due) {
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [token](const Entry& entry) { return entry.token == token; });
        if (found == entries_.end()) continue;  // removed by an earlier observer
        // A copy of the shared_ptr, because the call may erase the entry and with it the vector's
        // element.
        const auto observer = found->observer;
        if (*observer) (*observer)();
    }
}

bool listenToLogindSleep(GlimmetSystemSleepCenter& center) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        logLine("SystemSleep", "no system bus (" + bus.lastError().message().toStdString() +
                                   "): sleep and wake are not observed");
        return false;
    }
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon || !daemon->isServiceRegistered(QString::fromLatin1(logindService)).value()) {
        logLine("SystemSleep", "logind is not on the system bus: sleep and wake are not observed");
        return false;
    }
    // Kept for the process, like the center it posts to.
    auto* watcher = new LogindSleepWatcher(center);
    if (!bus.connect(QString::fromLatin1(logindService), QString::fromLatin1(logindPath),
                     QString::fromLatin1(logindManager), QStringLiteral("PrepareForSleep"), watcher,
                     SLOT(prepareForSleep(bool)))) {
        // A failed connect leaves the watcher unused, so it is freed here.
        delete watcher;
        logLine("SystemSleep", "logind's PrepareForSleep cannot be heard: sleep and wake are not observed");
        return false;
    }
    return true;
}

}  // namespace glimmets
