#include "RezorErarovudObjectMenu.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectMenuTarget.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <memory>
#include <string_view>

namespace glimmets::RezorErarovudObjectMenu {

namespace {

using K = GlimmetWorldObjectKind;
using Target = GlimmetWorldObjectMenuTarget;

struct Item {
    K kind;
    std::string_view title;
    Target::Action action;
};

// Every prop that has an item, whether or not a species has it as its signature.
constexpr std::array<Item, 8> items{{
    {K::icePatch, "Place Ice Patch\u2026", &Target::placeIcePatch},
    {K::littleFish, "Place Little Fish\u2026", &Target::placeLittleFish},
    {K::pebble, "Place Pebble\u2026", &Target::placePebble},
    {K::snowball, "Toss Snowball", &Target::tossSnowball},
    {K::snowbank, "Place Snowbank\u2026", &Target::placeSnowbank},
    {K::iglooArch, "Place Igloo Arch\u2026", &Target::placeIglooArch},
    {K::fishBucket, "Place Fish Bucket\u2026", &Target::placeFishBucket},
    {K::iceBlock, "Place Ice Block\u2026", &Target::placeIceBlock},
}};

const Item* itemFor(K kind) {
    for (const Item& item : items) {
        if (item.kind == kind) return &item;
    }
    return nullptr;
}

bool enabled(K kind, GlimmetWindowController& controller) {
    GlimmetWorldObjectPlacing* coordinator = GlimmetRoster::shared().worldObjectCoordinator();
    // A snowball is tossed from beside the creature, never placed at a chosen spot, so its item asks
    // what the toss asks.
    return coordinator && coordinator->canPlace(kind, controller, kind != K::snowball);
}

}  // namespace

void appendRezorErarovudObjectItems(QMenu& menu, GlimmetWindowController& controller) {
    const auto signature = RezorErarovudIdentity::signatureWorldObjectKind(controller.positionStoreId());
    const Item* item = signature ? itemFor(*signature) : nullptr;
    if (!item) return;
    Target::shared()
        .addItem(menu, QString::fromUtf8(item->title.data(), static_cast<qsizetype>(item->title.size())), controller,
                 item->action)
        ->setEnabled(enabled(item->kind, controller));
    GlimmetContextMenu::appendWorldObjectManagementItems(menu, controller);
}

void appendRezorErarovudObjectsMenu(QMenu& menu, GlimmetWindowController& controller) {
    auto objects = std::make_unique<QMenu>(QStringLiteral("Objects"), &menu);
    appendRezorErarovudObjectItems(*objects, controller);
    // A species without a signature prop has nothing to offer here.
    if (objects->isEmpty()) return;
    menu.addMenu(objects.release());
}

}  // namespace glimmets::RezorErarovudObjectMenu
