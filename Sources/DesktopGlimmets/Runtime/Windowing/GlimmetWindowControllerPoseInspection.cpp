// Pose inspection: the species' poses shown one at a time over the creature, and its grid of poses.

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
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& listing : GlimmetSpeciesCatalog::all()) all.push_back(listing.id);
        return all;
    }();
    return ids;
}

}  // namespace

GlimmetPoseInspectorOverlayView* GlimmetWindowController::poseInspectorOverlay() const {
    return static_cast<GlimmetPoseInspectorOverlayView*>(poseInspectorOverlay_.data());
}

std::vector<std::string> GlimmetWindowController::poseInspectorStems() const {
    if (const auto* own = dynamic_cast<const GlimmetPoseInspectorSelfDrawing*>(contentView())) {
        return own->poseInspectorStems();
    }
    const std::string prefix = GlimmetPoseInspectorRules::resourcePrefix(positionStoreId_);
    const std::vector<std::string> named = environment_.poseStemsWithPrefix ? environment_.poseStemsWithPrefix(prefix)
                                                                             : ModulePNG::resourceNames(prefix);
    return GlimmetPoseInspectorRules::stemsOwnedBySpecies(named, positionStoreId_, catalogSpeciesIds());
}

void GlimmetWindowController::beginPoseInspection() {
    const std::vector<std::string> stems = poseInspectorStems();
    if (stems.empty()) {
        clearPoseInspection();
        return;
    }
    poseInspectorIndex_ = 0;
    poseInspectorStem_ = stems.front();
    syncPoseInspectorPresentation();
}

void GlimmetWindowController::clearPoseInspection() {
    if (!poseInspectorStem_ && !poseInspectorOverlay_) return;
    poseInspectorStem_.reset();
    poseInspectorIndex_ = 0;
    syncPoseInspectorPresentation();
}

bool GlimmetWindowController::cyclePoseInspector(bool forward) {
    const std::vector<std::string> stems = poseInspectorStems();
    const int count = static_cast<int>(stems.size());
    const std::optional<int> next = forward ? GlimmetPoseInspectorRules::nextIndex(poseInspectorIndex_, count)
                                            : GlimmetPoseInspectorRules::previousIndex(poseInspectorIndex_, count);
    if (!next) return false;
    poseInspectorIndex_ = *next;
    poseInspectorStem_ = stems[static_cast<std::size_t>(poseInspectorIndex_)];
    syncPoseInspectorPresentation();
    return true;
}

std::string GlimmetWindowController::poseInspectorDisplayName() const {
    const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(positionStoreId_);
    return listing ? listing->displayName : positionStoreId_;
}

std::optional<std::string> GlimmetWindowController::poseInspectorStatusFragment() const {
    if (!poseInspectorStem_) return std::nullopt;
    const int count = std::max(1, static_cast<int>(poseInspectorStems().size()));
    return GlimmetPoseInspectorRules::statusLine(poseInspectorDisplayName(), *poseInspectorStem_, poseInspectorIndex_,
                                                 count);
}

void GlimmetWindowController::syncPoseInspectorPresentation() {
    QWidget* view = contentView();
    auto* selfDrawing = dynamic_cast<GlimmetPoseInspectorSelfDrawing*>(view);
    if (poseInspectorStem_ && view && !selfDrawing) {
        GlimmetPoseInspectorOverlayView* overlay = poseInspectorOverlay();
        if (!overlay) {
            overlay = new GlimmetPoseInspectorOverlayView(*view);
            poseInspectorOverlay_ = overlay;
            overlay->show();
        }
        overlay->setGeometry(view->rect());
        overlay->setFillsBackdrop(true);
        overlay->setStem(poseInspectorStem_);
        overlay->raise();
    } else if (poseInspectorOverlay_) {
        delete poseInspectorOverlay_.data();
        poseInspectorOverlay_.clear();
    }
    if (selfDrawing) selfDrawing->setPoseInspectorStem(poseInspectorStem_);
    if (view) view->update();
    if (poseInspectorOverlay_) poseInspectorOverlay_->update();
}

void GlimmetWindowController::showPoseInspectGridFromContextMenu() {
    if (!environment_.settings().poseInspectorEnabled()) return;
    const std::vector<std::string> stems = poseInspectorStems();
    if (stems.empty() || !environment_.presentPoseInspectGrid) return;
    const std::optional<GlimmetScreen> screen = environment_.screens.screenOfFrame(panel_->frame());
    environment_.presentPoseInspectGrid(stems, poseInspectorDisplayName(), screen ? &*screen : nullptr);
}

}  // namespace glimmets
