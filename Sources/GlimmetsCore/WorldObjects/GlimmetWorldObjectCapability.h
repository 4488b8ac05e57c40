#pragma once

#include <cstdint>
#include <initializer_list>

namespace glimmets {

// What a prop offers the creatures that meet it, in declaration order.
enum class GlimmetWorldObjectCapability : std::uint8_t {
    drinkable, edible, inspectable, pushable, pullable, biteable, braceable, wetSurface, evidence, excavation,
    improvisedBottle, improvisedBaton, improvisedHeavy,
};

// A set of capabilities as one small value: asked every world pass, it never allocates.
class GlimmetWorldObjectCapabilitySet {
public:
    constexpr GlimmetWorldObjectCapabilitySet() = default;
    constexpr GlimmetWorldObjectCapabilitySet(std::initializer_list<GlimmetWorldObjectCapability> capabilities) {
        for (GlimmetWorldObjectCapability capability : capabilities) insert(capability);
    }

    constexpr void insert(GlimmetWorldObjectCapability capability) { bits_ |= bit(capability); }
    constexpr bool contains(GlimmetWorldObjectCapability capability) const { return (bits_ & bit(capability)) != 0; }
    constexpr bool isEmpty() const { return bits_ == 0; }
    // True when the two sets share a member.
    constexpr bool intersects(GlimmetWorldObjectCapabilitySet other) const { return (bits_ & other.bits_) != 0; }

    constexpr bool operator==(const GlimmetWorldObjectCapabilitySet&) const = default;

private:
    static constexpr std::uint16_t bit(GlimmetWorldObjectCapability capability) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(capability));
    }

    std::uint16_t bits_ = 0;
};

}  // namespace glimmets
