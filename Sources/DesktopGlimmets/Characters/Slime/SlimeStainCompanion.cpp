/*
 * Connects a Slime's stain panels to its host window controller and answers for the stains of
 * every shown Slime. `of` attaches at most one companion per host and routes the view's clicks to
 * `poke`. After each frame pass the model commits a splat at the panel's frame, and `sync` matches
 * the panels to the model's list. The static helpers go through `shownSlimes`, so only hosts with
 * a visible panel and a Slime model count.
 */
#include "Characters/Slime/SlimeStainCompanion.h"

#include "Characters/Slime/SlimeModel.h"
#include "Characters/Slime/SlimeView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

std::vector<GlimmetWindowController*> shownSlimes(const GlimmetWindowController& asking) {
    std::vector<GlimmetWindowController*> out;
    const auto& all = asking.environment().roster.allControllers;
    // With no roster callback, no Slime is counted.
    if (!all) return out;
    for (auto* host : all()) {
        if (host && host->isPanelVisible() && SlimeStainCompanion::slimeOf(*host)) out.push_back(host);
    }
    return out;
}

}  // namespace

SlimeModel* SlimeStainCompanion::slimeOf(const GlimmetWindowController& host) {
    return host.behaviorAs<SlimeModel>();
}

SlimeStainCompanion& SlimeStainCompanion::of(GlimmetWindowController& slimeHost) {
    // Calling `of` again returns the companion already attached instead of adding a second one.
    if (auto* stains = slimeHost.companion<SlimeStainCompanion>()) return *stains;
    auto stains = std::make_unique<SlimeStainCompanion>();
    // The reference is taken before ownership moves into the host; the click hook captures it and
    // the host by address.
    auto& attached = *stains;
    slimeHost.addCompanion(std::move(stains));
    // When the content view is not a SlimeView, no click hook is set, but frame passes still make
    // and sync stains.
    if (auto* view = dynamic_cast<SlimeView*>(slimeHost.glimmetContentView())) {
        GlimmetWindowController* host = &slimeHost;
        view->setClicked([&attached, host] { attached.poke(*host); });
    }
    return attached;
}

std::vector<DesktopRect> SlimeStainCompanion::stainFrames(const GlimmetWindowController& asking) {
    std::vector<DesktopRect> frames;
    for (auto* host : shownSlimes(asking)) {
        // `shownSlimes` kept only hosts with a Slime model, so slimeOf is non-null here.
        for (const SlimeStain& stain : slimeOf(*host)->stains()) frames.push_back(stain.frame);
    }
    return frames;
}

void SlimeStainCompanion::wipeStains(const GlimmetWindowController& asking, const DesktopRect& rect) {
    for (auto* host : shownSlimes(asking)) {
        slimeOf(*host)->wipeStains(rect);
        // A host without this companion has its model wiped, but its panels stay until something
        // syncs it.
        if (auto* stains = host->companion<SlimeStainCompanion>()) stains->sync(*host);
    }
}

void SlimeStainCompanion::sync(GlimmetWindowController& host) {
    const SlimeModel* slime = slimeOf(host);
    if (!slime) return;
    stains_.sync(slime->stains(), host.environment().settings().pixelScale(), &host.panel());
}

void SlimeStainCompanion::poke(GlimmetWindowController& host) {
    SlimeModel* slime = slimeOf(host);
    if (!slime) return;
    slime->poke();
    // The view is synced from the model before the panels.
    host.syncViewFromBehavior();
    // Cleared stains go at once, not at the Slime's next move.
    sync(host);
}

void SlimeStainCompanion::afterFramePass(GlimmetWindowController& host, DesktopPoint, DesktopSize) {
    SlimeModel* slime = slimeOf(host);
    if (!slime) return;
    // The splat is committed at the panel's current frame, then the panels are synced so the new
    // stain shows.
    slime->commitSplat(host.panelFrame());
    sync(host);
}

}  // namespace glimmets
