#pragma once

#include "Characters/ZuzoroRozav/ZireduvModel.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPoseMemberView.h"

namespace glimmets {

// Zireduv's placeholder: a red body, a white mask pushed to one side, dark hair, two brown eyes.
class PlaceholderZireduvRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderZireduvRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Zireduv's sprites: the large art first (the core poses, the walk, one large pose per beat and the
// rest), then the small frames, crisp.
class PixelArtZireduvRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtZireduvRenderer();
};

// Zireduv's view: the shared Zuzoro Rozav view over a ZireduvModel, with "Drop Paper Slip".
class ZireduvView
    : public ZuzoroRozavPoseMemberView<ZireduvView, ZireduvModel, ZireduvAction, PixelArtZireduvRenderer, PlaceholderZireduvRenderer> {
public:
    static constexpr std::string_view species = ZizodoVozadIdentity::zireduvSpeciesID;

    using ZuzoroRozavPoseMemberView::ZuzoroRozavPoseMemberView;

    static MemberSetup setup();

    void dropPaperSlipFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::paperSlip); }
};

}  // namespace glimmets
