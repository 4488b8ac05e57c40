#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// A content view that lists its own poses for the pose inspector and draws the inspected one over its
// own drawing; its host covers it with no overlay.
class GlimmetPoseInspectorSelfDrawing {
public:
    virtual ~GlimmetPoseInspectorSelfDrawing() = default;
    // The stems of its poses that have image content, in inspection order.
    virtual std::vector<std::string> poseInspectorStems() const = 0;
    // The host's inspected stem changed; none ends the inspection. The host redraws the view after.
    virtual void setPoseInspectorStem(const std::optional<std::string>& stem) = 0;
};

}  // namespace glimmets
