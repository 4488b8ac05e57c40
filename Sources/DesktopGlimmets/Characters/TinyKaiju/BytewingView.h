#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/BytewingModel.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"
#include "TinyKaijuWalkLayoutRenderer.h"

namespace glimmets {

// Bytewing without its art: an orange rounded block.
class PlaceholderBytewingRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderBytewingRenderer()
        : TinyKaijuPlaceholderRenderer({Shape::roundedRectangle, 0.22, 0.16, 8, bodyColour()}) {}
    static QColor bodyColour() { return QColor(0xEB, 0x61, 0x2E); }
};

// Bytewing's frames, all pinned by their feet; the six walk frames share one layout. Its fire breath
// reaches well past its body, so the panel widens for it.
class PixelArtBytewingRenderer final
    : public TinyKaijuWalkLayoutRendererOf<PixelArtBytewingRenderer, BytewingAction, PlaceholderBytewingRenderer> {
public:
    using TinyKaijuWalkLayoutRendererOf::TinyKaijuWalkLayoutRendererOf;

    static const Stems& memberStems();
};

// Bytewing's view: sized by the art of the pose shown (the host refits the panel about its bottom
// centre after every change); "Actions" offers the wing stretch and the fire breath.
class BytewingView final
    : public TinyKaijuMemberView<BytewingView, BytewingModel, BytewingAction, PixelArtBytewingRenderer, PlaceholderBytewingRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::bytewingSpeciesID;

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();
};

}  // namespace glimmets
