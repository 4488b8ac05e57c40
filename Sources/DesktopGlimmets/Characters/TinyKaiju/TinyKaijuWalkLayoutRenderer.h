#pragma once

#include "TinyKaijuPixelArtRenderer.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Members whose walk frames share one body layout and whose every other frame (actions included) is
// pinned by its own body. Their panel is 104 points high and as wide as the widest body among the
// frames of the pose shown (at least 104): the walk's at the shared body height, the others each at
// its own. The widths come from the bodies the pixel-art store measured once, so a repeated query
// costs only lookups.
class TinyKaijuWalkLayoutRenderer : public TinyKaijuPinningPixelArtRenderer {
public:
    // The frames a member's design size measures, named once from its stems.
    struct Frames {
        explicit Frames(const Stems& stems);

        std::vector<std::string> idle;  // idle and its blink
        std::vector<std::string> grabbed;
        std::vector<std::string> flying;
        std::vector<std::string> landing;
        std::vector<std::string> walk;
        const TinyKaijuActionTable* actions = nullptr;
    };

    using TinyKaijuPinningPixelArtRenderer::TinyKaijuPinningPixelArtRenderer;

    std::optional<std::vector<std::string>> sharedLayoutStems(const TinyKaijuPresentation& presentation) const override;

    // The walk's shared layout (frames loaded now).
    static std::optional<PixelArt::SharedBodyLayout> walkLayout(const Frames& frames, const TinyKaijuArt& art);
    // 104 without a walk layout, else the widest walk frame at the layout's body height (at least 104).
    static double walkDesignWidth(const Frames& frames, const TinyKaijuArt& art);
    // The design size of a pose; the action counts only in the action state.
    static DesktopSize designSize(const Frames& frames, TinyKaijuState state, int action, const TinyKaijuArt& art);
};

// A member's renderer on that rule: `Member` names its stems (`static const Stems& memberStems()`),
// takes its actions as `Action` and falls back to `Placeholder` where a frame is missing.
template <class Member, TinyKaijuActionEnum Action, class Placeholder>
class TinyKaijuWalkLayoutRendererOf : public TinyKaijuWalkLayoutRenderer {
public:
    explicit TinyKaijuWalkLayoutRendererOf(const TinyKaijuArt& art = TinyKaijuArt::shared())
        : TinyKaijuWalkLayoutRenderer(Member::memberStems(), std::make_unique<Placeholder>(), art) {}

    static const Frames& frames() {
        static const Frames named(Member::memberStems());
        return named;
    }
    static std::optional<PixelArt::SharedBodyLayout> walkLayout(const TinyKaijuArt& art = TinyKaijuArt::shared()) {
        return TinyKaijuWalkLayoutRenderer::walkLayout(frames(), art);
    }
    static double walkDesignWidth(const TinyKaijuArt& art = TinyKaijuArt::shared()) {
        return TinyKaijuWalkLayoutRenderer::walkDesignWidth(frames(), art);
    }
    static DesktopSize designSize(TinyKaijuState state, Action action, const TinyKaijuArt& art = TinyKaijuArt::shared()) {
        return TinyKaijuWalkLayoutRenderer::designSize(frames(), state, static_cast<int>(action), art);
    }
};

}  // namespace glimmets
