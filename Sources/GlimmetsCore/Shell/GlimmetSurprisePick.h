#pragma once

#include "Foundation/PreferenceValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One Surprise Me choice: the species and the ring of recent picks after it (newest first).
struct GlimmetSurpriseChoice {
    std::string speciesId;
    std::vector<std::string> recentPicks;

    bool operator==(const GlimmetSurpriseChoice&) const = default;
};

// Picks a random species while avoiding the ones picked lately. Randomness is injected.
namespace GlimmetSurprisePick {

inline constexpr std::size_t ringCapacity = 8;

// Maps a count n to an index; results outside [0, n - 1] are clamped.
using RandomIndex = std::function<std::int64_t(std::int64_t count)>;

// None (and `randomIndex` is not called) when no candidate is usable. Candidates that were not
// picked lately are preferred; when every one was, all are eligible again.
std::optional<GlimmetSurpriseChoice> choose(const std::vector<std::string>& candidates,
                                            const std::vector<std::string>& recentPicks,
                                            const RandomIndex& randomIndex);
// The ring with the id moved (or inserted) to the front, at most `ringCapacity` ids.
std::vector<std::string> remember(std::string_view speciesId, const std::vector<std::string>& ring);

}  // namespace GlimmetSurprisePick

// The last picks of Surprise Me, newest first: trimmed, distinct, at most 8.
class GlimmetSurpriseRing {
public:
    static constexpr std::int64_t schemaVersion = 1;

    GlimmetSurpriseRing() = default;
    // The first 8 distinct usable ids, in the given order.
    explicit GlimmetSurpriseRing(const std::vector<std::string>& speciesIds);

    const std::vector<std::string>& speciesIds() const { return speciesIds_; }

    static GlimmetSurpriseRing decode(const std::optional<PreferenceValue::Data>& data);
    // Empty data when the ring cannot be encoded.
    PreferenceValue::Data encoded() const;

    bool operator==(const GlimmetSurpriseRing&) const = default;

private:
    std::vector<std::string> speciesIds_;
};

// A pass-through for boolean flags; the tag only names the flag at the call site.
namespace GlimmetTaggedFlag {
constexpr bool boolValue(std::string_view /*tag*/, bool value) { return value; }
}  // namespace GlimmetTaggedFlag

}  // namespace glimmets
