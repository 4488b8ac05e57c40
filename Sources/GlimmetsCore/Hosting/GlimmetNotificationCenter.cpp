/*
 * Keeps a process-wide registry of named callbacks behind one mutex. Observers sit in a map keyed
 * by ever-growing tokens, so a post visits them in the order they were added. post copies the
 * matching callbacks under the lock and calls them after releasing it, so a callback may add or
 * remove observers, or post again, without deadlocking.
 */
#include "GlimmetNotificationCenter.h"

#include <vector>

namespace glimmets {

GlimmetNotificationCenter& GlimmetNotificationCenter::defaultCenter() {
    static GlimmetNotificationCenter center;
    return center;
}

GlimmetNotificationCenter::ObserverToken GlimmetNotificationCenter::addObserver(std::string name, Callback callback) {
    // Wraps a plain callback so both kinds are stored alike, and the user info is dropped.
    return addObserver(std::move(name),
                       UserInfoCallback([callback = std::move(callback)](std::string_view posted, const void* object,
                                                                         const std::optional<UserInfo>&) {
                           callback(posted, object);
                       }));
}

GlimmetNotificationCenter::ObserverToken GlimmetNotificationCenter::addObserver(std::string name,
                                                                                UserInfoCallback callback) {
    std::lock_guard lock(mutex_);
    // Tokens start at 1 and only increase, so a removed token is not reused unless the 64-bit
    // counter wraps.
    const ObserverToken token = nextToken_++;
    observers_.emplace(token, Entry{std::move(name), std::move(callback)});
    return token;
}

void GlimmetNotificationCenter::removeObserver(ObserverToken token) {
    std::lock_guard lock(mutex_);
    // Erasing an unknown or already removed token does nothing.
    observers_.erase(token);
}

void GlimmetNotificationCenter::post(std::string_view name, const void* object, std::optional<UserInfo> userInfo) {
    std::vector<UserInfoCallback> toCall;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, entry] : observers_) {
            // The name must match exactly.
            if (entry.name == name) toCall.push_back(entry.callback);
        }
    }
    // The calls run on the posting thread. A callback removed during delivery still runs for this
    // post, since it was already copied.
    for (const auto& callback : toCall) callback(name, object, userInfo);
}

}  // namespace glimmets
