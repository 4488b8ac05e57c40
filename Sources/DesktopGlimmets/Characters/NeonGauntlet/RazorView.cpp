/*
 * Builds Razor's view on the shared fighter view, choosing a renderer from the existing art when
 * none is passed. It fills his menu with the bottle, baton and bin objects.
 */
#include "Characters/NeonGauntlet/RazorView.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <array>

namespace glimmets {

RazorView::RazorView(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<RazorRenderer> renderer)
    : NeonGauntletFighterViewOf(std::move(defaults), renderer ? std::move(renderer) : makeRazorRenderer()) {}

RazorView::~RazorView() = default;

void RazorView::appendMenu(QMenu& menu, GlimmetWindowController& controller) {
    static constexpr std::array kinds{GlimmetWorldObjectKind::beerBottle, GlimmetWorldObjectKind::policeBaton,
                                      GlimmetWorldObjectKind::trashBin};
    appendObjectsMenu(menu, controller, kinds);
}

}  // namespace glimmets
