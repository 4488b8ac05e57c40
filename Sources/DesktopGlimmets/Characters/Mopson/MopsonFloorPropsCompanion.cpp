/*
 * Ties Mopson's floor prop panels to a host window controller. Before each step the model is told
 * the host panel's frame and the visible frame of the screen under its centre; after each frame
 * the props are synced from the model's list. The assist click asks the model to accept help and,
 * on success, refreshes the view and the props at once instead of waiting for the next frame.
 */
#include "Characters/Mopson/MopsonFloorPropsCompanion.h"

#include "Characters/Mopson/MopsonModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <memory>

namespace glimmets {

MopsonFloorPropsCompanion::MopsonFloorPropsCompanion(GlimmetWindowController& host,
                                                     MopsonFloorPropView::ReadyImage readyImage)
    : props_(std::move(readyImage)) {
    // The host is held weakly, so a click that arrives after the host is gone does nothing. `this`
    // is safe to capture because the closure lives in `props_`, which this object owns.
    props_.onAssistClick = [weakHost = host.weak_from_this(), this] {
        const std::shared_ptr<GlimmetWindowController> controller = weakHost.lock();
        if (!controller) return;
        auto* mopson = dynamic_cast<MopsonModel*>(&controller->behavior());
        // A behaviour that is not a Mopson model, or a refused assist, leaves the view and the
        // panels untouched.
        if (!mopson || !mopson->acceptAssist()) return;
        controller->syncViewFromBehavior();
        syncProps(*controller);
    };
}

MopsonFloorPropsCompanion& MopsonFloorPropsCompanion::attachTo(GlimmetWindowController& host) {
    // The host takes ownership; the returned reference stays valid only while the host keeps the
    // companion.
    auto companion = std::make_unique<MopsonFloorPropsCompanion>(host);
    MopsonFloorPropsCompanion& attached = *companion;
    host.addCompanion(std::move(companion));
    return attached;
}

void MopsonFloorPropsCompanion::syncProps(GlimmetWindowController& host) {
    const auto* mopson = dynamic_cast<const MopsonModel*>(&host.behavior());
    // Under another creature's model the panels are left as they are.
    if (!mopson) return;
    props_.sync(mopson->floorProps(), host.environment().settings().pixelScale(), &host.panel());
}

void MopsonFloorPropsCompanion::beforeStep(GlimmetWindowController& host, DesktopSize) {
    auto* mopson = dynamic_cast<MopsonModel*>(&host.behavior());
    if (!mopson) return;
    const DesktopRect body = host.panel().frame();
    const std::optional<GlimmetScreen> screen = host.environment().screens.screenWithFrameContaining(body.centre());
    // When no screen contains the body's centre, the body frame itself stands in for the visible
    // area.
    mopson->noteWorldGeometry(body, screen ? screen->visibleFrame : body);
}

void MopsonFloorPropsCompanion::frameTail(GlimmetWindowController& host, double, GlimmetFrameTailPhase) {
    syncProps(host);
}

}  // namespace glimmets
