#pragma once

#include "Characters/ZuzoroRozav/ZadiModel.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberView.h"

namespace glimmets {

// Zadi's placeholder: a green body, a red band at the waist, dark hair, two small eyes.
class PlaceholderZadiRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderZadiRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Zadi's sprites: the large art first (the core poses, the walk, one large pose per beat and the nap),
// then the small frames, crisp.
class PixelArtZadiRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtZadiRenderer();
};

// Zadi's view: the shared Zuzoro Rozav view over a ZadiModel, with "Place Gyoza".
class ZadiView
    : public ZuzoroRozavPoseMemberView<ZadiView, ZadiModel, ZadiAction, PixelArtZadiRenderer, PlaceholderZadiRenderer> {
public:
    static constexpr std::string_view species = ZizodoVozadIdentity::zadiSpeciesID;

    using ZuzoroRozavPoseMemberView::ZuzoroRozavPoseMemberView;

    static MemberSetup setup();

    void placeGyozaFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::gyoza); }
};

}  // namespace glimmets
