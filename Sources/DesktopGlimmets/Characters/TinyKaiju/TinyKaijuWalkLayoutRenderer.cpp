/*
 * Works out the panel width of walk-layout members: each pose's frame stems are measured through
 * TinyKaijuArt and the widest wins, never below the minimum design width. Walk frames are measured
 * at the shared layout's body height, every other pose's frames at each frame's own.
 */
#include "TinyKaijuWalkLayoutRenderer.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

namespace {

// The widest of 104 and the frames' widths, each at `bodyHeight` or at its own; frames that cannot be
// measured are left out.
double widest(const std::vector<std::string>& stems, std::optional<double> bodyHeight, const TinyKaijuArt& art) {
    double width = TinyKaijuArt::minimumDesignWidth;
    // A frame that cannot be measured falls back to the running width, so it neither shrinks nor
    // grows the result. Example: widths 90, none and 120 give 120; if all are under 104, the
    // result is 104.
    for (const auto& stem : stems) width = std::max(width, art.designWidth(stem, bodyHeight).value_or(width));
    return width;
}

}  // namespace

TinyKaijuWalkLayoutRenderer::Frames::Frames(const Stems& stems)
    : idle{stems.prefix + "-idle", stems.prefix + "-idle-blink"},
      grabbed{stems.prefix + "-grabbed"},
      flying{stems.prefix + "-flying"},
      landing{stems.prefix + "-landing"},
      walk(numberedStems(stems.prefix + "-walk", 0, std::max(stems.walkFrameCount, 1) - 1)),
      actions(stems.actions) {}

std::optional<std::vector<std::string>> TinyKaijuWalkLayoutRenderer::sharedLayoutStems(
    const TinyKaijuPresentation& presentation) const {
    if (presentation.state == TinyKaijuState::walking) return walkStems();
    return std::nullopt;
}

std::optional<PixelArt::SharedBodyLayout> TinyKaijuWalkLayoutRenderer::walkLayout(const Frames& frames,
                                                                                  const TinyKaijuArt& art) {
    return art.sharedLayout(frames.walk, false);
}

double TinyKaijuWalkLayoutRenderer::walkDesignWidth(const Frames& frames, const TinyKaijuArt& art) {
    const auto layout = walkLayout(frames, art);
    // Without a shared layout the walk has no common body height to measure at.
    if (!layout) return TinyKaijuArt::minimumDesignWidth;
    return widest(frames.walk, layout->bodyHeight, art);
}

DesktopSize TinyKaijuWalkLayoutRenderer::designSize(const Frames& frames, TinyKaijuState state, int action,
                                                    const TinyKaijuArt& art) {
    double width = TinyKaijuArt::minimumDesignWidth;
    switch (state) {
    case TinyKaijuState::idle: width = widest(frames.idle, std::nullopt, art); break;
    case TinyKaijuState::walking: width = walkDesignWidth(frames, art); break;
    case TinyKaijuState::grabbed: width = widest(frames.grabbed, std::nullopt, art); break;
    case TinyKaijuState::flying: width = widest(frames.flying, std::nullopt, art); break;
    case TinyKaijuState::landing: width = widest(frames.landing, std::nullopt, art); break;
    case TinyKaijuState::action:
        // Without an action table the action pose keeps the minimum width.
        if (frames.actions) width = widest(frames.actions->row(action).frameStems, std::nullopt, art);
        break;
    }
    return {width, TinyKaijuArt::designHeight};
}

}  // namespace glimmets
