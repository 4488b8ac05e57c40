#pragma once

#include "Characters/ZuzoroRozav/DizuModel.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberView.h"

namespace glimmets {

// Dizu's placeholder: a brown body, a big white beard, two small dark eyes above it.
class PlaceholderDizuRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderDizuRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Dizu's sprites: the large art first (the core poses, the walk, one large pose per beat and the nap),
// then the small frames, crisp.
class PixelArtDizuRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtDizuRenderer();
};

// Dizu's view: the shared Zuzoro Rozav view over a DizuModel, with "Place Tea…", whose spot the user
// picks.
class DizuView
    : public ZuzoroRozavPoseMemberView<DizuView, DizuModel, DizuAction, PixelArtDizuRenderer, PlaceholderDizuRenderer> {
public:
    static constexpr std::string_view species = ZizodoVozadIdentity::dizuSpeciesID;

    using ZuzoroRozavPoseMemberView::ZuzoroRozavPoseMemberView;

    static MemberSetup setup();

    void placeTeaFromContextMenu() { beginObjectPlacementFromContextMenu(GlimmetWorldObjectKind::tea); }
};

}  // namespace glimmets
