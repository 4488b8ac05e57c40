#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "TinyKaijuPixelArtRenderer.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"

namespace glimmets {

// Rareduzude without its art: a purple oval.
class PlaceholderRareduzudeRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderRareduzudeRenderer() : TinyKaijuPlaceholderRenderer({Shape::oval, 0.28, 0.18, 0, bodyColour()}) {}
    static QColor bodyColour() { return QColor::fromRgbF(0.55f, 0.28f, 0.72f); }
};

// Rareduzude's frames are never pinned: each is cut to its visible pixels and fitted into the art
// rectangle, standing on its bottom edge. The walk frames are its scoot.
class PixelArtRareduzudeRenderer final : public TinyKaijuPinningPixelArtRenderer {
public:
    explicit PixelArtRareduzudeRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

protected:
    Layout layoutFor(const TinyKaijuPresentation&) const override { return Layout::croppedFit; }
};

// Rareduzude's view: always 104 × 104; "Actions" offers the curious reach and the grab and wrap,
// "Objects" its plush mouse.
class RareduzudeView final
    : public TinyKaijuMemberView<RareduzudeView, RareduzudeModel, RareduzudeAction, PixelArtRareduzudeRenderer, PlaceholderRareduzudeRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::rareduzudeSpeciesID;
    static constexpr std::array<std::string_view, 5> requiredPoses{"-idle", "-idle-blink", "-grabbed", "-flying",
                                                                   "-landing"};

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();

    // The "Objects" commands.
    void placeComputerMouseFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::computerMouse); }
    int scootFrame() const { return presentation().walkFrame; }
};

}  // namespace glimmets
