#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <string>

namespace glimmets {

// One live prop: who owns it, what it is, where it stands (desktop space, y up), how it moves, how long
// it has left and which picture or phase it shows. Id, owner, kind and origin never change.
class GlimmetWorldObject {
public:
    // A life that is not finite or below 0 is stored as 0, a variant below 0 as 0.
    GlimmetWorldObject(int id, std::string ownerInstanceId, GlimmetWorldObjectKind kind,
                       GlimmetWorldObjectOrigin origin, DesktopRect frame, DesktopVector velocity,
                       double remainingLife, int presentationVariant);

    int id() const { return id_; }
    // The owning creature's position-store id (its species id).
    const std::string& ownerInstanceId() const { return ownerInstanceId_; }
    GlimmetWorldObjectKind kind() const { return kind_; }
    GlimmetWorldObjectOrigin origin() const { return origin_; }

    DesktopRect frame;
    DesktopVector velocity;  // points per second
    double remainingLife = 0;  // seconds
    int presentationVariant = 0;  // 0 is the plain resting prop

    GlimmetWorldObjectCapabilities capabilities() const { return glimmets::capabilities(kind_); }
    bool supportsDirectedApproach() const { return glimmets::supportsDirectedApproach(kind_); }

    // Moves by the velocity and ages; a step that is not finite or not positive changes nothing, and
    // no step counts for more than a second.
    void stepMotion(double deltaTime);
    // Out of life, or a flying or drifting prop (snowball, leaf, paper slip) outside the loose bounds.
    bool shouldRetire(bool outsideLooseBounds) const;

    // The panel frame for a core frame at the user's pixel scale (at least 1): scaled about the core's
    // horizontal centre, standing on the core's bottom edge.
    static DesktopRect displayFrame(const DesktopRect& core, double scale);

    bool operator==(const GlimmetWorldObject&) const = default;

private:
    int id_;
    std::string ownerInstanceId_;
    GlimmetWorldObjectKind kind_;
    GlimmetWorldObjectOrigin origin_;
};

}  // namespace glimmets
