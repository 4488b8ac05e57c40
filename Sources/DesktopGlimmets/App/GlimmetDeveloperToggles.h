#pragma once

namespace glimmets {

class GlimmetSettings;

// The two developer switches the application answers from its menus' commands (no menu lists them).
// A toggle writes the negation of what its check mark shows, as a plain Boolean under the setting's
// own key, and the settings post their change notification with the settings object as sender.
namespace GlimmetDeveloperToggles {

bool animatedPetPreviewCheckMark(const GlimmetSettings& settings);  // absent: on
void toggleAnimatedPetPreview(GlimmetSettings& settings);
bool poseInspectorCheckMark(const GlimmetSettings& settings);  // absent: off
void togglePoseInspector(GlimmetSettings& settings);

}  // namespace GlimmetDeveloperToggles

}  // namespace glimmets
