#pragma once

#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Characters/Bobbleheads/BobbleheadGeometry.h"
#include "Characters/Bobbleheads/BobbleheadRig.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>

class QPainter;

namespace glimmets {

// Draws one frame of a bobblehead into a rectangle. The painter draws in desktop orientation (y up;
// the view flips it), and an inactive painter draws nothing. Main thread only.
class VodizadaBobbleheadRenderer {
public:
    virtual ~VodizadaBobbleheadRenderer() = default;
    // `facing` below 0 draws mirrored about the rectangle's middle; `looseHead` is the pose of a head
    // that has come off, drawn in place of the head on the spring.
    virtual void draw(QPainter& painter, const BobbleheadDefinition& definition,
                      VodizadaBobbleheadExpression expression, double facing,
                      const BobbleheadGeometryDefinition& geometry, const BobbleheadPose& pose,
                      const std::optional<BobbleheadPose>& looseHead, const DesktopRect& in) const = 0;
};

}  // namespace glimmets
