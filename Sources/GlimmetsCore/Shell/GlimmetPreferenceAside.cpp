/*
 * Builds a second-resolution UTC stamp and stores the value under a fresh key beside the original.
 * A counting suffix is added until the key is free.
 */
#include "GlimmetPreferenceAside.h"

#include <ctime>

namespace glimmets::GlimmetPreferenceAside {

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    // gmtime_r gives UTC whatever the local zone is.
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

std::optional<std::string> keep(PreferencesSuite& defaults, std::string_view key, std::string_view tag,
                                const PreferenceValue& value, std::chrono::system_clock::time_point when) {
    const std::string base = std::string(key) + "." + std::string(tag) + "-" + utcStamp(when);
    std::string asideKey = base;
    // Example: if "<key>.corrupt-<stamp>" is taken, the names "-2", then "-3", and so on are
    // tried. Two keeps in the same second get different names this way.
    for (int n = 2; defaults.contains(asideKey); ++n) asideKey = base + "-" + std::to_string(n);
    if (!defaults.set(asideKey, value)) return std::nullopt;
    return asideKey;
}

}  // namespace glimmets::GlimmetPreferenceAside
