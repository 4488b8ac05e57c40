#pragma once

#include "MicroSceneDecodeError.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// The name of one scripted scene: never empty, never with white space at either end.
class MicroSceneID {
public:
    // Trims Unicode white space and newlines from both ends; no id when nothing is left.
    static std::optional<MicroSceneID> make(std::string_view rawValue);

    static MicroSceneID lowBridge();
    static MicroSceneID heroBossStick();
    static MicroSceneID mechClash();
    static MicroSceneID neonGauntletExterior();

    const std::string& rawValue() const { return rawValue_; }

    // One JSON string holding the raw value.
    std::string toJson() const;
    // A JSON string that trims to empty is corrupt data.
    static MicroSceneDecodeResult<MicroSceneID> fromJson(std::string_view json);

    bool operator==(const MicroSceneID&) const = default;

private:
    explicit MicroSceneID(std::string rawValue) : rawValue_(std::move(rawValue)) {}

    std::string rawValue_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::MicroSceneID> {
    std::size_t operator()(const glimmets::MicroSceneID& id) const noexcept {
        return std::hash<std::string>{}(id.rawValue());
    }
};
