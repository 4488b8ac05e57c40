#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Posted with no object whenever a creature is shown or put away; the shell and the control centre
// refresh what they show of the desktop.
inline constexpr std::string_view glimmetDesktopRosterDidChange = "Glimmets.desktopRosterDidChange";

// Named notifications delivered synchronously to the observers of that name, in the order they were
// added. Observers added or removed while a notification is delivered take effect from the next post.
class GlimmetNotificationCenter {
public:
    using ObserverToken = std::uint64_t;
    // Extra facts a notification carries. A notification without any has none at all, which is not the
    // same as an empty map.
    using UserInfo = std::map<std::string, std::string, std::less<>>;
    // The object a notification was posted with (identity only); null for none.
    using Callback = std::function<void(std::string_view name, const void* object)>;
    using UserInfoCallback =
        std::function<void(std::string_view name, const void* object, const std::optional<UserInfo>& userInfo)>;

    static GlimmetNotificationCenter& defaultCenter();

    ObserverToken addObserver(std::string name, Callback callback);
    ObserverToken addObserver(std::string name, UserInfoCallback callback);
    void removeObserver(ObserverToken token);
    void post(std::string_view name, const void* object = nullptr, std::optional<UserInfo> userInfo = std::nullopt);

private:
    struct Entry {
        std::string name;
        UserInfoCallback callback;
    };
    std::mutex mutex_;
    std::map<ObserverToken, Entry> observers_;
    ObserverToken nextToken_ = 1;
};

}  // namespace glimmets
