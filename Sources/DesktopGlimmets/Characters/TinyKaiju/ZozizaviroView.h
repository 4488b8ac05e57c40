#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "TinyKaijuWalkLayoutRenderer.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuMemberView.h"

namespace glimmets {

// Zozizaviro without its art: a blue rounded block.
class PlaceholderZozizaviroRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderZozizaviroRenderer()
        : TinyKaijuPlaceholderRenderer({Shape::roundedRectangle, 0.22, 0.16, 8, bodyColour()}) {}
    static QColor bodyColour() { return QColor::fromRgbF(0.22f, 0.48f, 0.78f); }
};

// Zozizaviro's frames, all pinned by their feet; the eight walk frames share one layout.
class PixelArtZozizaviroRenderer final
    : public TinyKaijuWalkLayoutRendererOf<PixelArtZozizaviroRenderer, ZozizaviroAction, PlaceholderZozizaviroRenderer> {
public:
    using TinyKaijuWalkLayoutRendererOf::TinyKaijuWalkLayoutRendererOf;

    static const Stems& memberStems();
};

// Zozizaviro's view: sized by the art of the pose shown; no "Actions" submenu (its props start its
// actions), "Objects" offers its Esc key and its stapler.
class ZozizaviroView final
    : public TinyKaijuMemberView<ZozizaviroView, ZozizaviroModel, ZozizaviroAction, PixelArtZozizaviroRenderer, PlaceholderZozizaviroRenderer> {
public:
    static constexpr std::string_view species = TinyKaijuIdentity::zozizaviroSpeciesID;

    using TinyKaijuMemberView::TinyKaijuMemberView;

    static MemberSetup setup();

    // The "Objects" commands.
    void placeEscKeyFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::escKey); }
    void placeStaplerFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::stapler); }
};

}  // namespace glimmets
