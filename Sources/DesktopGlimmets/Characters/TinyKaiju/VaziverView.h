#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "TinyKaijuPixelArtRenderer.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"

namespace glimmets {

// Vaziver without its art: a brown oval.
class PlaceholderVaziverRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderVaziverRenderer() : TinyKaijuPlaceholderRenderer({Shape::oval, 0.28, 0.18, 0, bodyColour()}) {}
    static QColor bodyColour() { return QColor::fromRgbF(0.55f, 0.38f, 0.22f); }
};

// Vaziver's frames, all pinned by their feet; the eight walk frames share one layout. A pose whose body
// would reach past the panel's sides shrinks until it fits (3 points off the art rectangle, that is the
// panel's own sides) instead of spilling out.
class PixelArtVaziverRenderer final : public TinyKaijuPinningPixelArtRenderer {
public:
    static constexpr double sideInset = 3;

    explicit PixelArtVaziverRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

    // The walk cycle's layout (frames loaded now).
    static std::optional<PixelArt::SharedBodyLayout> walkLayout(const TinyKaijuArt& art = TinyKaijuArt::shared());
    // Where a frame's body goes: the art rectangle's bottom, sides and width, as high as the body may be
    // drawn without reaching past the sides (widget coordinates).
    static QRectF poseRect(QSizeF canvas, const PixelArt::BodyExtent& extent, double bodyHeight, const QRectF& art);

    std::optional<std::vector<std::string>> sharedLayoutStems(const TinyKaijuPresentation& presentation) const override;

protected:
    // The pose rectangle of the frame's body; none for a frame without a body.
    std::optional<QRectF> pinTarget(const PixelArtImageRef& frame, double bodyHeight, const QRectF& art) const override;
};

// Vaziver's view: always 104 × 104; "Actions" offers the suspicious stare, "Objects" its pencil.
class VaziverView final
    : public TinyKaijuMemberView<VaziverView, VaziverModel, VaziverAction, PixelArtVaziverRenderer, PlaceholderVaziverRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::vaziverSpeciesID;

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();

    // The "Objects" commands.
    void placePencilFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::pencil); }
};

}  // namespace glimmets
