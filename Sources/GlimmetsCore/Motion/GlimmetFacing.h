#pragma once

#include <optional>

namespace glimmets {

// Facing is a sign: +1 toward larger x (right), -1 toward smaller x (left).
namespace GlimmetFacing {
// None for exactly 0; +1 for a positive direction; -1 otherwise.
std::optional<double> unit(double horizontalDirection);
}  // namespace GlimmetFacing

// The direction in which a sprite sheet's art is drawn.
enum class GlimmetArtNativeFacing { screenRight, screenLeft };

// Whether art drawn facing `native` must be mirrored for a model facing `modelFacing`; 0 never mirrors.
bool shouldMirror(GlimmetArtNativeFacing native, double modelFacing);

// The screen edge a lounging creature sits at; the raw value is that side's facing sign.
enum class GlimmetEdgeSide : int { left = -1, right = 1 };

// Accepts only -1 and 1.
std::optional<GlimmetEdgeSide> edgeSideFromRawValue(int rawValue);
inline int rawValue(GlimmetEdgeSide side) { return static_cast<int>(side); }

// Adopted by creature models that can lounge at a screen edge chosen by the user.
class GlimmetEdgeChillChoosing {
public:
    virtual ~GlimmetEdgeChillChoosing() = default;
    virtual std::optional<GlimmetEdgeSide> chosenEdgeChill() const = 0;
    // None clears the choice.
    virtual void setEdgeChill(std::optional<GlimmetEdgeSide> side) = 0;
};

}  // namespace glimmets
