/*
 * Builds Vovad's view on the shared fighter view, choosing a renderer from the existing art when
 * none is passed. It lists the bottle and bin in his objects menu.
 */
#include "Characters/NeonGauntlet/VovadView.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <array>

namespace glimmets {

VovadView::VovadView(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<VovadRenderer> renderer)
    : NeonGauntletFighterViewOf(std::move(defaults), renderer ? std::move(renderer) : makeVovadRenderer()) {}

VovadView::~VovadView() = default;

void VovadView::appendMenu(QMenu& menu, GlimmetWindowController& controller) {
    static constexpr std::array kinds{GlimmetWorldObjectKind::beerBottle, GlimmetWorldObjectKind::trashBin};
    appendObjectsMenu(menu, controller, kinds);
}

}  // namespace glimmets
