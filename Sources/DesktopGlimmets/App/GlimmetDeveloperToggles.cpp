/*
 * Reads and flips the two developer settings. Each toggle reads the current value through its
 * check-mark function and writes the negation, so a toggle always starts from the value its mark
 * shows.
 */
#include "GlimmetDeveloperToggles.h"

#include "Hosting/GlimmetSettings.h"

namespace glimmets::GlimmetDeveloperToggles {

bool animatedPetPreviewCheckMark(const GlimmetSettings& settings) { return settings.animatedPetPreview(); }

void toggleAnimatedPetPreview(GlimmetSettings& settings) {
    settings.setAnimatedPetPreview(!animatedPetPreviewCheckMark(settings));
}

bool poseInspectorCheckMark(const GlimmetSettings& settings) { return settings.poseInspectorEnabled(); }

void togglePoseInspector(GlimmetSettings& settings) { settings.setPoseInspectorEnabled(!poseInspectorCheckMark(settings)); }

}  // namespace glimmets::GlimmetDeveloperToggles
