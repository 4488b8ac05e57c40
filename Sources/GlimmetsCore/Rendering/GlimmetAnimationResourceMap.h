#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace glimmets {

struct GlimmetAnimationFrameResolution {
    std::optional<std::string> resourceKey;  // absent: the frame is unavailable

    static GlimmetAnimationFrameResolution mapped(std::string key) { return {std::move(key)}; }
    static GlimmetAnimationFrameResolution unavailable() { return {}; }
    bool isMapped() const { return resourceKey.has_value(); }

    bool operator==(const GlimmetAnimationFrameResolution&) const = default;
};

// The validated table from frame identifier to resource key. Several frames may share one key.
class GlimmetAnimationResourceMap {
public:
    struct InitError {
        enum class Kind { duplicateFrameID, emptyFrameID, emptyResourceKey };
        Kind kind;
        std::string frameID;  // set for duplicateFrameID

        bool operator==(const InitError&) const = default;
    };
    using Entry = std::pair<std::string, std::string>;  // (frameID, resourceKey)

    GlimmetAnimationResourceMap() = default;

    // The first problem in entry order is reported and no map is made.
    static std::variant<GlimmetAnimationResourceMap, InitError> make(const std::vector<Entry>& entries);

    GlimmetAnimationFrameResolution resolution(const std::string& frameID) const;
    // The same lookup without a copy: the key held by the map, or null.
    const std::string* resourceKey(std::string_view frameID) const;
    std::size_t frameCount() const { return keys_.size(); }

    bool operator==(const GlimmetAnimationResourceMap&) const = default;

private:
    // Looked up by string view too, so that a frame path finds a key without building a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> keys_;
};

}  // namespace glimmets
