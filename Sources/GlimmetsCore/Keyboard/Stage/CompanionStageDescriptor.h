#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/RawStringID.h"
#include "Foundation/RawValueHash.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace glimmets {

// Names one companion stage: the owner's instance id, a colon, then the stage's local name.
struct CompanionStageID {
    std::string rawValue;

    // The local name of the keyboard stage.
    static constexpr std::string_view keyboardLocalName = "keyboard";

    CompanionStageID() = default;
    explicit CompanionStageID(std::string raw) : rawValue(std::move(raw)) {}
    CompanionStageID(std::string_view ownerInstanceID, std::string_view localName);

    bool operator==(const CompanionStageID&) const = default;
    auto operator<=>(const CompanionStageID&) const = default;
};

// Names a spot on a stage where a creature can stand.
struct CompanionStageAnchorID : RawStringID<CompanionStageAnchorID> {
    using RawStringID::RawStringID;

    static const CompanionStageAnchorID keyboardCenter;
    static const CompanionStageAnchorID frontPerformerReady;
    static const CompanionStageAnchorID rearTyping;
    static const CompanionStageAnchorID safeDismountLeft;
    static const CompanionStageAnchorID safeDismountRight;
};
inline const CompanionStageAnchorID CompanionStageAnchorID::keyboardCenter{"keyboardCenter"};
inline const CompanionStageAnchorID CompanionStageAnchorID::frontPerformerReady{"frontPerformerReady"};
inline const CompanionStageAnchorID CompanionStageAnchorID::rearTyping{"rearTyping"};
inline const CompanionStageAnchorID CompanionStageAnchorID::safeDismountLeft{"safeDismountLeft"};
inline const CompanionStageAnchorID CompanionStageAnchorID::safeDismountRight{"safeDismountRight"};

// Where the creature stands relative to its stage: in front of the keyboard, or behind it typing.
enum class CompanionStageAttachmentMode : std::uint8_t { front, rear };

inline constexpr std::array<CompanionStageAttachmentMode, 2> allCompanionStageAttachmentModes{
    CompanionStageAttachmentMode::front, CompanionStageAttachmentMode::rear};

}  // namespace glimmets

template <>
struct std::hash<glimmets::CompanionStageID> : glimmets::RawValueHash {};

template <>
struct std::hash<glimmets::CompanionStageAnchorID> : glimmets::RawValueHash {};

namespace glimmets {

// What a stage is, in stage-local points: origin at the stage's bottom-left, y up.
struct CompanionStageDescriptor {
    CompanionStageID id;
    DesktopRect localBounds;
    std::unordered_map<CompanionStageAnchorID, DesktopPoint> namedAnchors;
    std::optional<DesktopRect> contentSafeBounds;
    double presentationScale = 1;

    // The named point; none when the stage has no such anchor.
    std::optional<DesktopPoint> anchor(const CompanionStageAnchorID& id) const;

    bool operator==(const CompanionStageDescriptor&) const = default;
};

}  // namespace glimmets
