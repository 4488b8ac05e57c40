#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

// The four sticky pads of the sticky companion. Every walk over the pads goes in this order.
enum class TuckitStickyPad { leftHand, rightHand, leftFoot, rightFoot };

inline constexpr RawValueTable<TuckitStickyPad, 4> tuckitStickyPadRawValueTable{{
    {TuckitStickyPad::leftHand, "leftHand"},
    {TuckitStickyPad::rightHand, "rightHand"},
    {TuckitStickyPad::leftFoot, "leftFoot"},
    {TuckitStickyPad::rightFoot, "rightFoot"},
}};
inline constexpr std::array<TuckitStickyPad, 4> allTuckitStickyPads{TuckitStickyPad::leftHand, TuckitStickyPad::rightHand,
                                                                    TuckitStickyPad::leftFoot, TuckitStickyPad::rightFoot};
std::string_view rawValue(TuckitStickyPad pad);
std::optional<TuckitStickyPad> tuckitStickyPadFromRawValue(std::string_view raw);

// Body size, peel distance and fall; every caller brings its own values. Points and seconds, y up.
struct TuckitStickyTuning {
    double restHalfWidth = 0;
    double restHalfHeight = 0;
    double peelDistance = 0;  // how far a stuck pad must be dragged before it peels off
    double gravity = 0;       // added to the vertical velocity while falling; negative pulls down
    double maxFallSpeed = 0;  // cap of the downward speed

    bool operator==(const TuckitStickyTuning&) const = default;
};

// A saved placement of the sticky body: where it is, how it is turned, and where its pads stick.
struct TuckitStickyPose {
    DesktopPoint bodyCenter;
    double bodyRotation = 0;
    std::map<TuckitStickyPad, DesktopPoint> stuckWorldPositions;

    bool operator==(const TuckitStickyPose&) const = default;
};

// A sticky toy that clings to the play area by its pads: the body hangs from the pads that stick,
// the user peels, holds and presses pads down, and with no pad stuck or held it falls until the host
// reports the floor. Angles are radians, counter-clockwise; not synchronised.
class TuckitStickyModel final {
public:
    // Starts with every pad stuck at its rest place around the body.
    TuckitStickyModel(DesktopPoint bodyCenter, double bodyRotation, TuckitStickyTuning tuning);

    const TuckitStickyTuning& tuning() const { return tuning_; }
    DesktopPoint bodyCenter() const { return bodyCenter_; }
    double bodyRotation() const { return bodyRotation_; }
    DesktopVector velocity() const { return velocity_; }

    int stuckPadCount() const { return static_cast<int>(stuck_.size()); }
    bool isFalling() const { return stuck_.empty() && !heldPad_; }
    bool isStuck(TuckitStickyPad pad) const { return stuck_.contains(pad); }

    // The pad's offset from the body centre before rotation.
    DesktopPoint restOffset(TuckitStickyPad pad) const;
    // Held position for the held pad, else stuck position, else its rest place on the body.
    DesktopPoint worldPosition(TuckitStickyPad pad) const;

    void stickAllInRestPose();
    void stick(TuckitStickyPad pad, DesktopPoint point);
    void peel(TuckitStickyPad pad);
    // Whether the pad now follows the pointer: a stuck pad peels only once dragged peelDistance away.
    bool dragPad(TuckitStickyPad pad, DesktopPoint point);
    // Sticks the held pad where it is held; any other pad is left alone.
    void endPadDrag(TuckitStickyPad pad);
    void cancelPadDrag();
    // Turns the body about its single stuck pad; with two or more the pads decide the rotation again.
    void flip(double angle);

    TuckitStickyPose pose() const;
    void apply(const TuckitStickyPose& pose);

    // Upright at the point with all pads stuck at rest.
    void relocateBody(DesktopPoint point);
    // Advances a fall by at most 0.05 s and returns the displacement; zero unless falling.
    DesktopVector step(double deltaTime);
    // Lands the body with its centre at this height, keeping its horizontal place and rotation.
    void hitFloor(double y);
    // The pad nearest the point within the radius; at equal distances the later pad wins.
    std::optional<TuckitStickyPad> nearestPad(DesktopPoint point, double radius) const;

private:
    DesktopPoint restWorldPosition(TuckitStickyPad pad) const;
    void snapToStuckPads();

    TuckitStickyTuning tuning_;
    DesktopPoint bodyCenter_;
    double bodyRotation_ = 0;
    DesktopVector velocity_;
    std::map<TuckitStickyPad, DesktopPoint> stuck_;  // ordered in pad order
    std::optional<TuckitStickyPad> heldPad_;
    std::optional<DesktopPoint> heldPosition_;
};

}  // namespace glimmets
