#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "TinyKaijuPixelArtRenderer.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"

namespace glimmets {

// Vodizada without its art: a green rounded body with four orange back spikes and a white eye that
// closes for a blink.
class PlaceholderVodizadaRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderVodizadaRenderer();
    static QColor bodyColour() { return QColor::fromRgbF(0.25f, 0.65f, 0.24f); }
    static QColor spikeColour() { return QColor::fromRgbF(0.93f, 0.44f, 0.12f); }

protected:
    void drawDetails(QPainter& painter, const QRectF& body, const QRectF& rect,
                     const TinyKaijuPresentation& presentation) const override;
};

// Vodizada's frames: action frames pinned by their own body, walk frames fitted whole, every other
// pose cut to its visible pixels and fitted.
class PixelArtVodizadaRenderer final : public TinyKaijuPinningPixelArtRenderer {
public:
    explicit PixelArtVodizadaRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

    // The design size of one frame of an action: 104 high, the frame's width measured once per stem
    // and kept for the life of the art (a missing frame keeps 104).
    static DesktopSize actionSize(VodizadaAction action, int actionFrame, const TinyKaijuArt& art = TinyKaijuArt::shared());

protected:
    Layout layoutFor(const TinyKaijuPresentation& presentation) const override;
    // A cropped frame with nothing visible is fitted into the whole rectangle.
    QRectF croppedFitWholeTarget(const QRectF& rect, const QRectF&) const override { return rect; }
    bool turnsSmoothingOffFirst() const override { return true; }
};

// Vodizada's view: 104 × 104, wider for action frames whose art reaches further; "Actions" offers
// Coffee Chaos, Roar & Stomp and Tiny Kaiju Tantrum, "Objects" his coffee mug.
class VodizadaView final
    : public TinyKaijuMemberView<VodizadaView, VodizadaModel, VodizadaAction, PixelArtVodizadaRenderer, PlaceholderVodizadaRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::vodizadaSpeciesID;
    static constexpr std::array<std::string_view, 5> requiredPoses{"-idle", "-idle-blink", "-grabbed", "-flying",
                                                                   "-landing"};

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();

    // The "Objects" commands.
    void placeCoffeeMugFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::coffeeMug); }

protected:
    DesktopSize designSizeFor(const TinyKaijuPresentation& presentation) const override;
};

}  // namespace glimmets
