#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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
    // The object a notification was posted with (identity only); null for none.
    using Callback = std::function<void(std::string_view name, const void* object)>;

    static GlimmetNotificationCenter& defaultCenter();

    ObserverToken addObserver(std::string name, Callback callback);
    void removeObserver(ObserverToken token);
    void post(std::string_view name, const void* object = nullptr);

private:
    struct Entry {
        std::string name;
        Callback callback;
    };
    std::mutex mutex_;
    std::map<ObserverToken, Entry> observers_;
    ObserverToken nextToken_ = 1;
};

}  // namespace glimmets
