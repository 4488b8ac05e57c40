#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// The kinds of prop that creatures place, own and meet on the desktop, in declaration order.
enum class GlimmetWorldObjectKind : std::uint8_t {
    puddle, icePatch, littleFish, pebble, snowball, snowbank, iglooArch, fishBucket, iceBlock, leaf, food, tea,
    gyoza, paperSlip, clueNote, digSite, coffeeMug, computerMouse, pencil, escKey, stapler, dovevaProp, doreduProp,
    vidazProp, beerBottle, policeBaton, trashBin, hayBale,
};

// What a prop offers the creatures that respond to it.
enum class GlimmetWorldObjectCapability : std::uint8_t {
    drinkable, edible, inspectable, pushable, pullable, biteable, braceable, wetSurface, evidence, excavation,
    improvisedBottle, improvisedBaton, improvisedHeavy,
};

// Left by the creature on its own, or placed by the user.
enum class GlimmetWorldObjectOrigin : std::uint8_t { ambient, user };

// Reserved and walked to, or only reacted to where it happens to be.
enum class GlimmetWorldObjectTargetingStyle : std::uint8_t { directedStatic, contextual };

// A set of capabilities, as bits in declaration order.
class GlimmetWorldObjectCapabilities {
public:
    constexpr GlimmetWorldObjectCapabilities() = default;
    constexpr GlimmetWorldObjectCapabilities(std::initializer_list<GlimmetWorldObjectCapability> members) {
        for (GlimmetWorldObjectCapability member : members) insert(member);
    }

    constexpr bool contains(GlimmetWorldObjectCapability member) const { return (bits_ & bit(member)) != 0; }
    constexpr void insert(GlimmetWorldObjectCapability member) { bits_ |= bit(member); }
    constexpr void remove(GlimmetWorldObjectCapability member) { bits_ &= static_cast<std::uint16_t>(~bit(member)); }
    constexpr bool isEmpty() const { return bits_ == 0; }
    constexpr bool intersects(GlimmetWorldObjectCapabilities other) const { return (bits_ & other.bits_) != 0; }
    int count() const;
    // In declaration order.
    std::vector<GlimmetWorldObjectCapability> members() const;

    constexpr bool operator==(const GlimmetWorldObjectCapabilities&) const = default;

private:
    static constexpr std::uint16_t bit(GlimmetWorldObjectCapability member) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(member));
    }
    std::uint16_t bits_ = 0;
};

namespace GlimmetWorldObjectKinds {

inline constexpr std::array<GlimmetWorldObjectKind, 28> allCases{
    GlimmetWorldObjectKind::puddle,      GlimmetWorldObjectKind::icePatch,   GlimmetWorldObjectKind::littleFish,
    GlimmetWorldObjectKind::pebble,      GlimmetWorldObjectKind::snowball,   GlimmetWorldObjectKind::snowbank,
    GlimmetWorldObjectKind::iglooArch,   GlimmetWorldObjectKind::fishBucket, GlimmetWorldObjectKind::iceBlock,
    GlimmetWorldObjectKind::leaf,        GlimmetWorldObjectKind::food,       GlimmetWorldObjectKind::tea,
    GlimmetWorldObjectKind::gyoza,       GlimmetWorldObjectKind::paperSlip,  GlimmetWorldObjectKind::clueNote,
    GlimmetWorldObjectKind::digSite,     GlimmetWorldObjectKind::coffeeMug,  GlimmetWorldObjectKind::computerMouse,
    GlimmetWorldObjectKind::pencil,      GlimmetWorldObjectKind::escKey,     GlimmetWorldObjectKind::stapler,
    GlimmetWorldObjectKind::dovevaProp,  GlimmetWorldObjectKind::doreduProp, GlimmetWorldObjectKind::vidazProp,
    GlimmetWorldObjectKind::beerBottle,  GlimmetWorldObjectKind::policeBaton, GlimmetWorldObjectKind::trashBin,
    GlimmetWorldObjectKind::hayBale,
};

// Switches the hay bales of the Silly Billies' bale ensemble on; they are off.
inline constexpr bool hayBaleEnabled = false;

// Raw values are the case names, exactly ("icePatch", never "IcePatch").
std::optional<GlimmetWorldObjectKind> fromRawValue(std::string_view raw);

}  // namespace GlimmetWorldObjectKinds

namespace GlimmetWorldObjectCapabilityCases {

inline constexpr std::array<GlimmetWorldObjectCapability, 13> allCases{
    GlimmetWorldObjectCapability::drinkable,       GlimmetWorldObjectCapability::edible,
    GlimmetWorldObjectCapability::inspectable,     GlimmetWorldObjectCapability::pushable,
    GlimmetWorldObjectCapability::pullable,        GlimmetWorldObjectCapability::biteable,
    GlimmetWorldObjectCapability::braceable,       GlimmetWorldObjectCapability::wetSurface,
    GlimmetWorldObjectCapability::evidence,        GlimmetWorldObjectCapability::excavation,
    GlimmetWorldObjectCapability::improvisedBottle, GlimmetWorldObjectCapability::improvisedBaton,
    GlimmetWorldObjectCapability::improvisedHeavy,
};

std::optional<GlimmetWorldObjectCapability> fromRawValue(std::string_view raw);

}  // namespace GlimmetWorldObjectCapabilityCases

std::string_view rawValue(GlimmetWorldObjectKind kind);
std::string_view rawValue(GlimmetWorldObjectCapability capability);

// The fixed properties of a kind.
GlimmetWorldObjectCapabilities capabilities(GlimmetWorldObjectKind kind);
// A fixed art size; none where the owner's tuning gives the size.
std::optional<DesktopSize> designSize(GlimmetWorldObjectKind kind);
GlimmetWorldObjectTargetingStyle targetingStyle(GlimmetWorldObjectKind kind);
// Exactly the directed-static kinds.
bool supportsDirectedApproach(GlimmetWorldObjectKind kind);
// The eight Rezor Erarovud props, the coffee mug and the hay bale may be dragged by the user.
bool allowsUserReposition(GlimmetWorldObjectKind kind);

}  // namespace glimmets
