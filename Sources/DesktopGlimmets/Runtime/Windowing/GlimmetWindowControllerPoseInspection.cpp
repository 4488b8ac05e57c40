// Pose inspection: the species' poses shown one at a time over the creature, and its grid of poses.

#include "GlimmetWindowControllerPoseInspection.h"

#include "GlimmetWindowController.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "GlimmetPanel.h"
#include "GlimmetPoseInspectorOverlayView.h"
#include "Hosting/GlimmetSettings.h"
#include "Rendering/GlimmetPoseInspectorRules.h"
#include "Runtime/Core/GlimmetPoseInspectorSelfDrawing.h"
#include "Runtime/Rendering/ModulePNG.h"

#include <algorithm>

namespace glimmets {

namespace {

const std::vector<std::string>& catalogSpeciesIds() {
    // Every catalogue id is collected once, on the first call, and reused afterwards.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& listing : GlimmetSpeciesCatalog::all()) all.push_back(listing.id);
        return all;
    }();
    return ids;
}

}  // namespace

GlimmetPoseInspectorOverlayView* GlimmetWindowControllerPoseInspection::overlay() const {
    // overlay_ is only ever set to this overlay type, in syncPresentation. The QPointer becomes
    // null if the widget is deleted, so this returns null in that case.
    return static_cast<GlimmetPoseInspectorOverlayView*>(overlay_.data());
}

std::vector<std::string> GlimmetWindowControllerPoseInspection::stems() const {
    // A view that draws its own poses supplies its own stems. Otherwise the resource names are
    // filtered by species.
    if (const auto* own = dynamic_cast<const GlimmetPoseInspectorSelfDrawing*>(host_.contentView())) {
        return own->poseInspectorStems();
    }
    const std::string prefix = GlimmetPoseInspectorRules::resourcePrefix(host_.positionStoreId());
    const GlimmetHostEnvironment& environment = host_.environment();
    const std::vector<std::string> named =
        environment.poseStemsWithPrefix ? environment.poseStemsWithPrefix(prefix) : ModulePNG::resourceNames(prefix);
    // The filter checks the names against all catalogue ids and keeps only the stems owned by this
    // species.
    return GlimmetPoseInspectorRules::stemsOwnedBySpecies(named, host_.positionStoreId(), catalogSpeciesIds());
}

void GlimmetWindowControllerPoseInspection::begin() {
    const std::vector<std::string> all = stems();
    // Without stems there is nothing to inspect, so any existing inspection is cleared.
    if (all.empty()) {
        clear();
        return;
    }
    index_ = 0;
    stem_ = all.front();
    syncPresentation();
}

void GlimmetWindowControllerPoseInspection::clear() {
    // With nothing inspected and no overlay there is nothing to tear down, so the view is not
    // touched.
    if (!stem_ && !overlay_) return;
    stem_.reset();
    index_ = 0;
    syncPresentation();
}

bool GlimmetWindowControllerPoseInspection::cycle(bool forward) {
    const std::vector<std::string> all = stems();
    const int count = static_cast<int>(all.size());
    // Both rules return none when the count is 0. Otherwise they wrap, so index 11 of 12 stepping
    // forward goes to 0.
    const std::optional<int> next = forward ? GlimmetPoseInspectorRules::nextIndex(index_, count)
                                            : GlimmetPoseInspectorRules::previousIndex(index_, count);
    if (!next) return false;
    index_ = *next;
    // The stems are re-read on each call, and the rule's index always falls within this list.
    stem_ = all[static_cast<std::size_t>(index_)];
    syncPresentation();
    return true;
}

std::string GlimmetWindowControllerPoseInspection::displayName() const {
    const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(host_.positionStoreId());
    return listing ? listing->displayName : host_.positionStoreId();
}

std::optional<std::string> GlimmetWindowControllerPoseInspection::statusFragment() const {
    if (!stem_) return std::nullopt;
    // The count is at least 1, so the status line never gets zero even if the stems have vanished
    // since the stem was picked.
    const int count = std::max(1, static_cast<int>(stems().size()));
    return GlimmetPoseInspectorRules::statusLine(displayName(), *stem_, index_, count);
}

void GlimmetWindowControllerPoseInspection::syncPresentation() {
    QWidget* view = host_.contentView();
    auto* selfDrawing = dynamic_cast<GlimmetPoseInspectorSelfDrawing*>(view);
    // The overlay exists only while a stem is inspected, a view exists, and that view does not
    // draw poses itself.
    if (stem_ && view && !selfDrawing) {
        GlimmetPoseInspectorOverlayView* shown = overlay();
        if (!shown) {
            shown = new GlimmetPoseInspectorOverlayView(*view);
            // The QPointer becomes null on its own if the view deletes its child, so later calls
            // create a new overlay.
            overlay_ = shown;
            shown->show();
        }
        shown->setGeometry(view->rect());
        // Filling the backdrop hides the creature under the pose.
        shown->setFillsBackdrop(true);
        shown->setStem(stem_);
        shown->raise();
    } else if (overlay_) {
        // The widget is deleted first, and then the pointer is emptied.
        delete overlay_.data();
        overlay_.clear();
    }
    // A self-drawing view gets the stem, or none when inspection ends.
    if (selfDrawing) selfDrawing->setPoseInspectorStem(stem_);
    if (view) view->update();
    if (overlay_) overlay_->update();
}

void GlimmetWindowControllerPoseInspection::showGridFromContextMenu() {
    GlimmetHostEnvironment& environment = host_.environment();
    // With the pose inspector setting off, the command does nothing.
    if (!environment.settings().poseInspectorEnabled()) return;
    const std::vector<std::string> all = stems();
    if (all.empty() || !environment.presentPoseInspectGrid) return;
    // The grid opens on the screen holding the panel's frame, or with null when that frame lies on
    // no screen.
    const std::optional<GlimmetScreen> screen = environment.screens.screenOfFrame(host_.panel().frame());
    environment.presentPoseInspectGrid(all, displayName(), screen ? &*screen : nullptr);
}

}  // namespace glimmets
