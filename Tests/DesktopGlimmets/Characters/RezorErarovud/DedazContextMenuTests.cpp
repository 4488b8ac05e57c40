// Dedaz's menu: "Split" only while the truck carries Viraze, disabled while the magnet holds it or the
// user drags it; the command reaches only the roster's ride of this truck.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/RezorErarovud/DedazContextMenu.h"
#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace glimmets {
namespace {

using testsupport::HostFixture;

// A truck controller with a placeholder renderer and no window of its own. `model` points into the
// behaviour the controller owns, so it stays valid as long as `controller` does.
struct TruckHost : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    DedazModel* model = nullptr;

    TruckHost() {
        auto made = std::make_unique<DedazModel>(DedazTuning::catalogue());
        model = made.get();
        controller = GlimmetWindowController::make(
            std::move(made), std::make_unique<DedazView>(std::make_unique<PlaceholderDedazRenderer>()),
            std::string("dedaz"), -140, environment);
    }
};

// The menu rebuilt after each change shows the whole rule. There is no item while empty, and Split
// appears once the truck is carrying. Split is disabled while the magnet holds the truck or the
// user drags it, and each of these is undone before the next is tried.
TEST(DedazContextMenu, SplitOnlyWhileCarryingAndOnlyForAFreeTruck) {
    TruckHost host;
    // Builds a fresh menu on every call and records each item's text and whether it is enabled.
    const auto items = [&] {
        QMenu menu;
        DedazContextMenu::presentDedazMenu(menu, *host.controller);
        std::vector<std::pair<std::string, bool>> found;
        for (QAction* action : menu.actions()) found.emplace_back(action->text().toStdString(), action->isEnabled());
        return found;
    };
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(items(), Items{});
    // Carrying is set on the model directly, with no ride in any coordinator.
    host.model->beginCarrying();
    EXPECT_EQ(items(), (Items{{"Split", true}}));
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(items(), (Items{{"Split", false}}));
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    host.controller->setUserDragging(true);
    EXPECT_EQ(items(), (Items{{"Split", false}}));
    host.controller->setUserDragging(false);

    // The command goes to the roster's ride, which does not hold this truck: nothing happens.
    GlimmetWorldObservationHub hub;
    // A roster with fixed clocks, made only to receive the Split request.
    GlimmetRoster roster({{[] { return DesktopPoint{}; }, [] { return 0.0; }, [] { return std::uint64_t{1}; }},
                          [] { return 0.0; }},
                         hub);
    // This roster has no ride coordinator yet, so the request has nowhere to go.
    DedazContextMenu::requestDedazSplitFromContextMenu(*host.controller, &roster);
    EXPECT_TRUE(host.model->isCarryingPassenger());
    // Once a coordinator is installed, it has no ride holding this truck. The model still carries,
    // because nothing ends carrying that the coordinator never began.
    DedazJoyrideInteractionCoordinator::installIn(roster);
    DedazContextMenu::requestDedazSplitFromContextMenu(*host.controller, &roster);
    EXPECT_TRUE(host.model->isCarryingPassenger());
}

}  // namespace
}  // namespace glimmets
