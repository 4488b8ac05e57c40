#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "TinyKaijuPixelArtRenderer.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"

namespace glimmets {

// Zidavivude without its art: a blue oval.
class PlaceholderZidavivudeRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderZidavivudeRenderer() : TinyKaijuPlaceholderRenderer({Shape::oval, 0.18, 0.14, 0, bodyColour()}) {}
    static QColor bodyColour() { return QColor::fromRgbF(0.35f, 0.55f, 0.95f); }
};

// Zidavivude's frames, all pinned by their feet: the walk cycle with one layout for its three frames,
// each action with one layout for its own frames, so nothing jumps from frame to frame.
class PixelArtZidavivudeRenderer final : public TinyKaijuPinningPixelArtRenderer {
public:
    explicit PixelArtZidavivudeRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

    std::optional<std::vector<std::string>> sharedLayoutStems(const TinyKaijuPresentation& presentation) const override;

    // The shared layouts (frames loaded now).
    static std::optional<PixelArt::SharedBodyLayout> walkLayout(const TinyKaijuArt& art = TinyKaijuArt::shared());
    static std::optional<PixelArt::SharedBodyLayout> flutterLayout(const TinyKaijuArt& art = TinyKaijuArt::shared());
    // 104 without a walk layout, else the widest walk frame at the layout's body height (at least 104).
    static double walkDesignWidth(const TinyKaijuArt& art = TinyKaijuArt::shared());
    // The design size of a pose: 104 high, as wide as its art needs (at least 104). The action counts
    // only in the action state.
    static DesktopSize designSize(TinyKaijuState state, ZidavivudeAction action,
                                  const TinyKaijuArt& art = TinyKaijuArt::shared());
};

// Zidavivude's view: sized by the art of the pose shown; "Actions" offers all three actions.
class ZidavivudeView final
    : public TinyKaijuMemberView<ZidavivudeView, ZidavivudeModel, ZidavivudeAction, PixelArtZidavivudeRenderer, PlaceholderZidavivudeRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::zidavivudeSpeciesID;

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();
};

}  // namespace glimmets
