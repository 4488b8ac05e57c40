/*
 * Sizes and lays out Zidavivude's art by grouping frames. The walk frames share one body layout,
 * and each action's frames share another. A pose's design width is the widest of its frames
 * measured at its group's shared body height, and it never falls below the minimum design width.
 * Both sharedLayoutStems and designSize use the same walk-stem list and per-action frame lists, so
 * drawing and sizing agree on the groups.
 */
#include "ZidavivudeView.h"
#include "ZidavivudeViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

namespace {

const std::vector<std::string>& walkFrames() {
    // The last index is walkFrameCount - 1. The list is a function-local static built on the first
    // call and reused afterwards.
    static const auto stems = numberedStems("zidavivude-walk", 0, ZidavivudeTuning::walkFrameCount - 1);
    return stems;
}

// The widest of 104 and the frames' widths at a shared body height (each at its own without one);
// frames that cannot be measured are left out.
double widest(const std::vector<std::string>& stems, std::optional<double> bodyHeight, const TinyKaijuArt& art) {
    double width = TinyKaijuArt::minimumDesignWidth;
    // value_or(width) leaves the running maximum unchanged for a frame that cannot be measured.
    // For example, widths of 96, none and 130 give 104, then 104, then 130.
    for (const auto& stem : stems) width = std::max(width, art.designWidth(stem, bodyHeight).value_or(width));
    return width;
}

}  // namespace

PixelArtZidavivudeRenderer::PixelArtZidavivudeRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::zidavivudeSpeciesID),
                                        ZidavivudeTuning::walkFrameCount, &ZidavivudeActions::table()},
                                       std::make_unique<PlaceholderZidavivudeRenderer>(), art) {}

std::optional<std::vector<std::string>> PixelArtZidavivudeRenderer::sharedLayoutStems(
    const TinyKaijuPresentation& presentation) const {
    switch (presentation.state) {
    // Returning a stem list makes those frames share one layout, and returning nullopt lays out
    // each frame on its own.
    case TinyKaijuState::walking: return walkFrames();
    // The flutter layout is the shared layout of the flutter's own frames.
    case TinyKaijuState::action: return frameStems(static_cast<ZidavivudeAction>(presentation.action));
    default: return std::nullopt;
    }
}

std::optional<PixelArt::SharedBodyLayout> PixelArtZidavivudeRenderer::walkLayout(const TinyKaijuArt& art) {
    return art.sharedLayout(walkFrames(), false);
}

std::optional<PixelArt::SharedBodyLayout> PixelArtZidavivudeRenderer::flutterLayout(const TinyKaijuArt& art) {
    return art.sharedLayout(frameStems(ZidavivudeAction::excitedFlutter), false);
}

double PixelArtZidavivudeRenderer::walkDesignWidth(const TinyKaijuArt& art) {
    const auto layout = walkLayout(art);
    // Without a walk layout the walk pose keeps the minimum width.
    if (!layout) return TinyKaijuArt::minimumDesignWidth;
    return widest(walkFrames(), layout->bodyHeight, art);
}

DesktopSize PixelArtZidavivudeRenderer::designSize(TinyKaijuState state, ZidavivudeAction action,
                                                   const TinyKaijuArt& art) {
    double width = TinyKaijuArt::minimumDesignWidth;
    switch (state) {
    // Idle takes the wider of its plain and blink frames, so a blink never changes the panel's
    // width.
    case TinyKaijuState::idle: width = art.widestOwnWidth({"zidavivude-idle", "zidavivude-idle-blink"}); break;
    case TinyKaijuState::walking: width = walkDesignWidth(art); break;
    case TinyKaijuState::grabbed: width = art.widestOwnWidth({"zidavivude-grabbed"}); break;
    case TinyKaijuState::flying: width = art.widestOwnWidth({"zidavivude-flying"}); break;
    case TinyKaijuState::landing: width = art.widestOwnWidth({"zidavivude-landing"}); break;
    case TinyKaijuState::action: {
        const auto& stems = frameStems(action);
        const auto layout = art.sharedLayout(stems, false);
        // Without a shared layout, each frame is measured at its own body height.
        width = widest(stems, layout ? std::optional<double>(layout->bodyHeight) : std::nullopt, art);
        break;
    }
    }
    return {width, TinyKaijuArt::designHeight};
}

TinyKaijuView::MemberSetup ZidavivudeView::setup() {
    // The panel is resized after every change, and the member has no "Objects" entries.
    return {menuActions(ZidavivudeActions::manualRoster), Resizing::afterEveryChange};
}

std::unique_ptr<GlimmetContentView> makeZidavivudeView() { return std::make_unique<ZidavivudeView>(); }

}  // namespace glimmets
